#!/usr/bin/env bash
# Serves the same 4 KB store with this server and with nginx (auth_basic) on
# loopback and drives both with wrk at 64 keep-alive connections; then drives
# the change-record request against 2000 Argon2id-hashed accounts (one shared
# hash, written by make_users_tool; the last account is asked for, so every
# lookup scans the whole table).
#   bench/compare.sh [BUILD_DIR=build] [SECONDS=10]
set -euo pipefail

BUILD=${1:-build}
SECONDS_PER_RUN=${2:-10}
CONNECTIONS=64
THREADS=2
SERVER=$BUILD/tervala-server
LOAD=$BUILD/bench/http_load_tool
USERS=$BUILD/bench/make_users_tool
for tool in "$SERVER" "$LOAD" "$USERS"; do
  [[ -x $tool ]] || { echo "missing $tool: cmake --build $BUILD" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 1; }
if ! command -v nginx >/dev/null; then
  apt-get install -y nginx-light >/dev/null
fi

WORK=$(mktemp -d)
SERVER_PID=
NGINX_PID=
cleanup() {
  [[ -n $SERVER_PID ]] && kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null || true
  [[ -n $NGINX_PID ]] && kill "$NGINX_PID" 2>/dev/null && wait "$NGINX_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_for() { for _ in $(seq 200); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done; echo "timeout waiting for $2 in $1" >&2; return 1; }
rps() { awk '/Requests\/sec:/ {print $2}'; }

LOGIN=bench
PASSWORD=benchpw
AUTH=$(printf '%s:%s' "$LOGIN" "$PASSWORD" | base64)
DATA=$WORK/data
mkdir -p "$DATA/news" "$DATA/raspisanie" "$WORK/runtime"

# setting.ini: ports 0 (the system picks), the credentials, every log flag off.
{
  printf '2.0.3\r\n0\r\n0\r\n5092\r\n\r\n\r\n\r\n\r\n%s\r\n%s\r\n' "$LOGIN" "$PASSWORD"
  for _ in $(seq 13); do printf '0\r\n'; done
  printf '0;-1;\r\n0;-1;\r\n0;-1;\r\n0\r\n0\r\n'
} > "$DATA/setting.ini"
# A 4096-byte announcement store.
python3 -c 'import sys; rec=b"\xc8\xe2\xe0\xed\xee\xe2 \xc8.\xc8.\x0b" + b"x"*50 + b"\x0b\r\n"; d=(rec*100)[:4096]; sys.stdout.buffer.write(d)' > "$DATA/news/data.ini"
printf '01.09.2025$9:00:00$9:00:00: x$$$$$$$\r\n' > "$DATA/raspisanie/info.ini"
"$USERS" "$DATA" 2000 >/dev/null

XDG_RUNTIME_DIR=$WORK/runtime "$SERVER" --headless --data-dir "$DATA" >"$WORK/server.out" 2>"$WORK/server.err" &
SERVER_PID=$!
wait_for "$WORK/server.err" "HTTP port"
OUR_PORT=$(sed -n 's/.*HTTP port \([0-9]*\).*/\1/p' "$WORK/server.err")

NGINX_PORT=$(free_port)
printf '%s:{PLAIN}%s\n' "$LOGIN" "$PASSWORD" > "$WORK/htpasswd"
cat > "$WORK/nginx.conf" <<CONF
user root;
worker_processes $(nproc);
pid $WORK/nginx.pid;
error_log $WORK/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_requests 100000000;
  client_body_temp_path $WORK/nginx-body;
  server {
    listen 127.0.0.1:$NGINX_PORT;
    root $DATA;
    location / {
      auth_basic "tervala";
      auth_basic_user_file $WORK/htpasswd;
      types { }
      default_type "text/html; charset=windows-1251";
      add_header Cache-Control no-cache;
    }
  }
}
CONF
nginx -c "$WORK/nginx.conf" -p "$WORK" -g 'daemon off;' &
NGINX_PID=$!
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$NGINX_PORT/" && break; sleep 0.05; done

# Both must serve the same bytes before they are compared.
curl -sf -H "Authorization: Basic $AUTH" "http://127.0.0.1:$OUR_PORT/news/data.ini" > "$WORK/ours.body"
curl -sf -H "Authorization: Basic $AUTH" "http://127.0.0.1:$NGINX_PORT/news/data.ini" > "$WORK/nginx.body"
cmp -s "$WORK/ours.body" "$DATA/news/data.ini" && cmp -s "$WORK/nginx.body" "$DATA/news/data.ini" ||
  { echo "the servers do not serve the store as stored" >&2; exit 1; }

drive() { wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_PER_RUN}s" -H "Authorization: Basic $AUTH" "$1"; }

echo "== (a) tervala-server: /news/data.ini (4096 bytes), $CONNECTIONS connections, keep-alive"
drive "http://127.0.0.1:$OUR_PORT/news/data.ini" | tee "$WORK/a.txt"
echo "== (b) nginx $(nginx -v 2>&1 | sed 's/.*\///'), auth_basic: the same file"
drive "http://127.0.0.1:$NGINX_PORT/news/data.ini" | tee "$WORK/b.txt"

RECORD="/xuser1999&pass&Uche&/raspisanie/info.ini"
echo "== (c) tervala-server: change-record request, 2000 hashed accounts, the last one asked for"
COLD=$(curl -sf -o "$WORK/record.body" -w '%{time_total}' -H "Authorization: Basic $AUTH" "http://127.0.0.1:$OUR_PORT$RECORD")
cmp -s "$WORK/record.body" "$DATA/raspisanie/info.ini" || { echo "change record not served" >&2; exit 1; }
echo "first request (one Argon2id check): ${COLD} s"
drive "http://127.0.0.1:$OUR_PORT$RECORD" | tee "$WORK/c.txt"

echo "== latency of (a) and (c) by the load tool, $CONNECTIONS connections"
"$LOAD" "$OUR_PORT" /news/data.ini "$LOGIN" "$PASSWORD" --connections $CONNECTIONS --seconds 5
"$LOAD" "$OUR_PORT" "$RECORD" "$LOGIN" "$PASSWORD" --connections $CONNECTIONS --seconds 5

A=$(rps < "$WORK/a.txt"); B=$(rps < "$WORK/b.txt"); C=$(rps < "$WORK/c.txt")
echo "== summary (requests/s)"
printf '(a) tervala store file   %10.0f   ratio to nginx %.2f\n' "$A" "$(echo "$A / $B" | bc -l)"
printf '(b) nginx store file     %10.0f\n' "$B"
printf '(c) tervala change record %9.0f   ratio to nginx %.2f\n' "$C" "$(echo "$C / $B" | bc -l)"
