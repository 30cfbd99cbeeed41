#!/usr/bin/env bash
# The opponent service under load: 200 concurrent clients asking for opponents among 10 000
# stored vehicles, over SQLite and over PostgreSQL (a throw-away cluster), each beside a raw
# loopback echo server driven by the same load generator with the same frame sizes and
# concurrency in the same run. Prints one line per database:
#   opponents(sqlite): R req/s p99 P ms = X of raw echo
# and the same with --memory-mb 0, where every answer's vehicle is read from the database by
# the service's workers instead of its index.
# Usage: bench/opponents_load.sh BUILD_DIR      (BB_LOAD_SECONDS, default 5, per measurement)
# The service and the echo server take turns on the machine: the generator never shares it
# with both. Each runs pinned to the same cores (BB_LOAD_SERVER_CPUS, default 3,4; the
# PostgreSQL cluster too), the generator to its own (BB_LOAD_GENERATOR_CPUS, default 2), so
# the reference and the service see the same conditions.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
load="$build/bench/opponents-load"
service="$build/servers/blockbrawl-opponents"
seconds="${BB_LOAD_SECONDS:-5}"
server_cpus="${BB_LOAD_SERVER_CPUS:-3,4}"
generator_cpus="${BB_LOAD_GENERATOR_CPUS:-2}"
clients=200
vehicles=10000
work=$(mktemp -d /tmp/bb-opponents-load-XXXXXX)
. "$here/tests/support/listening_port.sh"
cleanup() {
  listening_stop_all
  rm -rf "$work"
}
trap cleanup EXIT

# start LOG COMMAND...: a server that prints "listening on PORT"; sets $port.
start() {
  local log="$1"; shift
  listening_start "$log" "$@" || { echo "opponents_load: $* did not start"; exit 1; }
  port=$listening_port
}
stop_last() { listening_stop "$listening_pid" || true; }
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" <<<"$2"; }

measure() {
  local name="$1" url="$2"
  shift 2
  "$load" seed "$url" "$vehicles" "$here/assets" >/dev/null
  start "$work/$name.service.log" taskset -c "$server_cpus" "$service" --port 0 --bind 127.0.0.1 --db "$url" --assets "$here/assets" \
    --max-connections 1000 --max-packets-per-second 1000000 "$@"
  local svc
  svc=$(taskset -c "$generator_cpus" "$load" run "$port" "$clients" "$seconds")
  stop_last
  local bytes
  bytes=$(field replyBytes "$svc")
  start "$work/$name.echo.log" taskset -c "$server_cpus" "$load" echo "$bytes"
  local echo
  echo=$(taskset -c "$generator_cpus" "$load" run "$port" "$clients" "$seconds")
  stop_last
  local r p e
  r=$(field rps "$svc"); p=$(field p99ms "$svc"); e=$(field rps "$echo")
  echo "opponents($name): $r req/s p99 $p ms = $(awk -v a="$r" -v b="$e" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }') of raw echo" \
    "(echo: $e req/s p99 $(field p99ms "$echo") ms; $clients clients, $vehicles vehicles, replies of $bytes bytes;" \
    "server on cpus $server_cpus, generator on $generator_cpus; load average $(cut -d' ' -f1-3 /proc/loadavg))"
}

# The PostgreSQL half runs inside the test script's throw-away cluster.
if [ "${2:-}" = "--postgresql-only" ]; then
  measure postgresql "$BB_TEST_POSTGRES_URL"
  measure "postgresql, --memory-mb 0" "$BB_TEST_POSTGRES_URL" --memory-mb 0
  exit 0
fi
measure sqlite "sqlite:$work/opponents.sqlite3"
measure "sqlite, --memory-mb 0" "sqlite:$work/opponents.sqlite3" --memory-mb 0
taskset -c "$server_cpus" "$here/tests/servers/postgres_suite.sh" --run "$0" "$build" --postgresql-only |
  grep '^opponents('
