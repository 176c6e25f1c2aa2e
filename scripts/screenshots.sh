#!/usr/bin/env bash
# Starts the program on Qt's offscreen platform with a sample data folder and
# saves a picture of each tab into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tervala-server >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data" "$work/run"
chmod 700 "$work/run"

# setting.ini: the template with sample ports, credentials, contacts, purge
# options and the calendar switched on (lines as the settings file orders them).
printf '%s\r\n' 2.0.3 5190 5191 5192 "+7 (000) 123-45-67" school.example "office@school.example" \
  vk.com/school tervala secret 1 1 1 1 0 0 1 0 0 0 0 0 1 '1;1;' '0;-1;' '1;5;' 0 1 \
  | iconv -f UTF-8 -t WINDOWS-1251 > "$data/setting.ini"

# The academic calendar, written the way a rich-text editor would.
cat > "$data/kalendgraf.rtf" <<'RTF'
{\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0 Arial;}}
\pard\qc\b \'d3\'f7\'e5\'e1\'ed\'fb\'e9 \'e3\'ee\'e4 2025/2026\b0\par
\pard\ql\i I \'f7\'e5\'f2\'e2\'e5\'f0\'f2\'fc\i0 : 01.09 \endash  24.10 (8 \'ed\'e5\'e4\'e5\'eb\'fc)\par
\i II \'f7\'e5\'f2\'e2\'e5\'f0\'f2\'fc\i0 : 05.11 \endash  26.12 (8 \'ed\'e5\'e4\'e5\'eb\'fc)\par
\i III \'f7\'e5\'f2\'e2\'e5\'f0\'f2\'fc\i0 : 12.01 \endash  20.03 (10 \'ed\'e5\'e4\'e5\'eb\'fc)\par
\i IV \'f7\'e5\'f2\'e2\'e5\'f0\'f2\'fc\i0 : 30.03 \endash  \ul 26.05\ulnone  (8 \'ed\'e5\'e4\'e5\'eb\'fc)\par
}
RTF
printf '\r\n' > "$data/kalendgraf.ini"

# Bell schemes: a main one with six lessons on weekdays and four on Saturday
# (lessons of 45 minutes from 8:30, breaks of 10 and 20 minutes), and the
# classroom list.
mkdir -p "$data/zvonok" "$data/raspisanie"
printf '%s\r\n' "Уроки закончились." "Уроки закончились." --- "Уроки еще не начались. Ожидайте." \
  "Уроки еще не начались. Ожидайте." --- "Основная" "Сокращённая" "Субботняя" \
  | iconv -f UTF-8 -t WINDOWS-1251 > "$data/zvonok/spisok.ini"
awk 'BEGIN {
  split("10 20 20 10 10 10", brk, " ");
  t = 8 * 60 + 30;
  for (i = 1; i <= 10; i++) {
    line = "";
    for (d = 1; d <= 7; d++) {
      n = d <= 5 ? 6 : (d == 6 ? 4 : 0);
      if (i <= n) {
        s = t; for (j = 1; j < i; j++) s += 45 + brk[j];
        e = s + 45;
        b = i < n ? brk[i] : " ";
        line = line sprintf("%d:%02d:%d:%02d:45:%s:", s / 60, s % 60, e / 60, e % 60, b);
      } else {
        line = line " : : : : :" (i == 10 ? "" : " ") ":";
      }
    }
    printf "%s\r\n", line;
  }
}' > "$data/zvonok/Основная.ini"
cp "$data/zvonok/Основная.ini" "$data/zvonok/Сокращённая.ini"
cp "$data/zvonok/Основная.ini" "$data/zvonok/Субботняя.ini"
printf '%s\r\n' "101/102/103/201/202/203/Спортзал/Актовый зал/" \
  | iconv -f UTF-8 -t WINDOWS-1251 > "$data/raspisanie/kab.ini"

mkdir -p docs/screenshots
XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
  build/tervala-server --data-dir "$data" --screenshot docs/screenshots
ls docs/screenshots
