#!/usr/bin/env bash
# Installs what is missing, builds, and starts the server: with its window
# where there is a display, without one where there is none.
# The data folder is ./data (created if missing) unless given as $1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
data="${1:-data}"
mkdir -p "$data"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/tervala-server --data-dir "$data"
fi
exec build/tervala-server --headless --data-dir "$data"
