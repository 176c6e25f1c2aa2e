#!/usr/bin/env bash
# Installs what is missing, builds, and starts the server without a window.
# The data folder is ./data (created if missing) unless given as $1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
data="${1:-data}"
mkdir -p "$data"
exec build/tervala-server --headless --data-dir "$data"
