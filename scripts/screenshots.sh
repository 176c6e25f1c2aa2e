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

# Sample accounts (users.ini: full name, active flag, class, role, login,
# password, the three permission flags). The plaintext passwords are hashed
# by the program at start-up; the users tab never shows them.
printf '%s\r\n' \
  'Смирнова Елена Викторовна$1$$Директор$smirnova$Dir-2025$Да$Да$Да$' \
  'Иванова Мария Петровна$1$$Учитель$ivanova$Uch-4417$Да$Да$Да$' \
  'Кузнецов Олег Игоревич$1$$Диспетчер$dispatch$Disp-3108$Да$Нет$Нет$' \
  'Петров Илья$1$9Б$Ученик$petrov9b$Pu-7781$Да$Нет$Да$' \
  'Петрова Анна Сергеевна$0$9Б$Родитель$petrova$Ro-5523$Да$Нет$Нет$' \
  'Столовая$1$$Столовая$canteen$St-0909$Нет$Нет$Нет$' \
  | iconv -f UTF-8 -t WINDOWS-1251 > "$data/users.ini"

# A few announcements (news/data.ini): date, time, scrambled login and
# password, the two author fields, the message and the colour, each field
# ended by a vertical tab.
scramble() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr '0-9a-f' 'qwertyuiopasdfgh'; }
record() {
  printf '%s\v%s\v%s\v%s\v%s\v%s\v%s\v%s\v\r\n' "$1" "$2" "$(scramble "$3")" "$(scramble "$4")" "$5" "$6" "$7" "$8"
}
mkdir -p "$data/news"
{
  record 08.12.2026 8:05:12 smirnova Dir-2025 "Смирнова Елена Викторовна" Директор \
    "Родительское собрание 9-х классов в четверг в 18:00, актовый зал." "#ff000080"
  record 09.12.2026 12:41:03 ivanova Uch-4417 "Иванова Мария Петровна" Учитель \
    "Олимпиада по математике переносится на пятницу, 3-й урок." "#ff008000"
  record 10.12.2026 9:17:55 petrov9b Pu-7781 Ученик "Петров Илья 9Б" \
    "Найден синий рюкзак в спортзале, забрать у дежурного." "#ffFF8C00"
  record 11.12.2026 15:30:40 dispatch Disp-3108 "Кузнецов Олег Игоревич" Диспетчер \
    "Обновлено расписание на следующую неделю." "#ff6A5ACD"
  record 14.12.2026 7:58:21 smirnova Dir-2025 "Смирнова Елена Викторовна" Директор \
    "В среду сокращённые уроки по 30 минут." "#ffB22222"
} | iconv -f UTF-8 -t WINDOWS-1251 > "$data/news/data.ini"

mkdir -p docs/screenshots
XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
  build/tervala-server --data-dir "$data" --screenshot docs/screenshots
ls docs/screenshots
