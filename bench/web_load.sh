#!/usr/bin/env bash
# The web service under load: "getServersOnline" with 100 registered game servers under 50
# concurrent keep-alive HTTPS clients, beside /health on the same server in the same run
# (the same generator, connections and TLS, without the directory's work). Prints:
#   web: list R req/s p99 P ms = X of /health
# Usage: bench/web_load.sh BUILD_DIR      (BB_LOAD_SECONDS, default 5, per measurement)
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
load="$build/bench/web-load"
web="$build/servers/blockbrawl-web"
seconds="${BB_LOAD_SECONDS:-5}"
clients=50
servers=100
work=$(mktemp -d /tmp/bb-web-load-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$here/scripts/local-services" "$work/local" >/dev/null
"$web" --port 0 --bind 127.0.0.1 --db "sqlite:$work/web.sqlite3" --cert "$work/local/localhost.crt" \
  --key "$work/local/localhost.key" --directory-token "$work/local/directory.token" --threads 64 \
  >"$work/web.log" 2>&1 &
pid=$!
port=""
for _ in $(seq 200); do
  port=$(sed -n 's/.*listening on \([0-9]*\).*/\1/p' "$work/web.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "web_load: the web service did not start:"; cat "$work/web.log"; exit 1; }
base="https://127.0.0.1:$port"
ca="$work/local/localhost.crt"

"$load" seed "$base" "$ca" "$work/local/directory.token" "$servers"
list=$("$load" run "$base" "$ca" /Torvanell/TorvanellBD.php "command=getServersOnline" "$clients" "$seconds")
health=$("$load" run "$base" "$ca" /health - "$clients" "$seconds")
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" <<<"$2"; }
r=$(field rps "$list"); p=$(field p99ms "$list"); h=$(field rps "$health")
echo "web: list $r req/s p99 $p ms = $(awk -v a="$r" -v b="$h" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }') of /health" \
  "(/health: $h req/s p99 $(field p99ms "$health") ms; $clients clients, $servers servers," \
  "failures $(field failures "$list")+$(field failures "$health"))"
