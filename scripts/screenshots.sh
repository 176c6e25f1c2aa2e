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

mkdir -p docs/screenshots
XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
  build/tervala-server --data-dir "$data" --screenshot docs/screenshots
ls docs/screenshots
