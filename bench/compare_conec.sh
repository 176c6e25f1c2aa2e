#!/usr/bin/env bash
# Drives the line service ("conec" for the last of 2000 hashed accounts) and
# the minimal asio echo server with the same load tool in one run, prints the
# figures and their ratios, then the server's resident memory idle and with
# 10,000 idle connections.   bench/compare_conec.sh [BUILD_DIR=build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
requests1="${REQUESTS_ONE:-20000}"
requests64="${REQUESTS_EACH:-500}"
idle="${IDLE_CONNECTIONS:-10000}"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data" "$work/run"

"$build/bench/make_users_tool" "$work/data" 2000 >/dev/null
printf '%s\r\n' 2.0.3 0 5091 5092 "" "" "" "" web pw > "$work/data/setting.ini"
XDG_RUNTIME_DIR="$work/run" "$build/tervala-server" --headless --data-dir "$work/data" \
  >"$work/server.out" 2>"$work/server.err" &
server=$!
pids+=("$server")
"$build/bench/echo_server_tool" 0 4 >"$work/echo.out" &
echo_pid=$!
pids+=("$echo_pid")
for _ in $(seq 100); do
  grep -q "TCP port" "$work/server.err" 2>/dev/null && grep -q "echo port" "$work/echo.out" 2>/dev/null && break
  sleep 0.1
done
server_port=$(grep -o 'TCP port [0-9]*' "$work/server.err" | awk '{print $3}')
echo_port=$(awk '{print $3}' "$work/echo.out")

rss() { awk '/VmRSS/ {print $2 " kB"}' "/proc/$1/status"; }
rate() { sed -n 's/.*: \([0-9]*\) requests\/s.*/\1/p' <<<"$1"; }

echo "server RSS after start-up: $(rss "$server")"
for connections in 1 64; do
  each=$([ "$connections" = 1 ] && echo "$requests1" || echo "$requests64")
  s=$("$build/bench/line_load_tool" "$server_port" "$connections" "$each" "conecUcheuser1999;pass;")
  e=$("$build/bench/line_load_tool" "$echo_port" "$connections" "$each" "conecUcheuser1999;pass;")
  echo "line service: $s"
  echo "echo server : $e"
  awk -v a="$(rate "$s")" -v b="$(rate "$e")" -v c="$connections" \
    'BEGIN { printf "ratio at %d connection(s): service / echo = %.2f\n", c, a / b }'
done

echo "server RSS idle after the load: $(rss "$server"); echo server RSS: $(rss "$echo_pid")"
"$build/bench/idle_connections_tool" "$server_port" "$idle" 30 >"$work/idle.out" &
idle_pid=$!
pids+=("$idle_pid")
for _ in $(seq 300); do grep -q open "$work/idle.out" 2>/dev/null && break; sleep 0.1; done
sleep 2
echo "idle connections: $(cat "$work/idle.out"); server RSS: $(rss "$server")"
kill -TERM "$idle_pid" 2>/dev/null || true
