#!/usr/bin/env bash
# Runs the services' database tests against a throw-away PostgreSQL cluster: initdb into a
# temporary folder, a free loopback port, the tests, then the cluster stopped and removed.
# As root (CI) the cluster runs as the "postgres" user, since initdb refuses root.
# Usage: postgres_suite.sh TEST_BINARY [GTEST_FILTER]     exits 77 when PostgreSQL is missing.
#        postgres_suite.sh --run COMMAND [ARGS...]        any command (a benchmark) instead
set -euo pipefail
binary="$1"
filter="${2:-*/Postgres}"
pgbin=/usr/lib/postgresql/15/bin
if [ ! -x "$pgbin/initdb" ] || [ ! -x "$pgbin/pg_ctl" ]; then
  echo "postgres_suite: SKIPPED: $pgbin/initdb not installed (Debian package postgresql; scripts/setup installs it)"
  exit 77
fi

run_as=()
if [ "$(id -u)" -eq 0 ]; then run_as=(runuser -u postgres --); fi
work=$(mktemp -d /tmp/bb-postgres-XXXXXX)
chmod 755 "$work"
[ "$(id -u)" -eq 0 ] && chown postgres "$work"
cleanup() {
  "${run_as[@]}" "$pgbin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

"${run_as[@]}" "$pgbin/initdb" -D "$work/data" -U postgres --auth=trust -E UTF8 >"$work/initdb.log" 2>&1 ||
  { cat "$work/initdb.log"; exit 1; }

# A free port: try a few at random, the cluster itself tells whether the port was taken.
started=""
for attempt in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 40000))
  if "${run_as[@]}" "$pgbin/pg_ctl" -D "$work/data" -w -t 30 -l "$work/server.log" \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $work -c fsync=off" start >/dev/null 2>&1; then
    started=$port
    break
  fi
done
if [ -z "$started" ]; then
  echo "postgres_suite: the cluster did not start:"
  cat "$work/server.log"
  exit 1
fi
echo "postgres_suite: PostgreSQL on 127.0.0.1:$started"
export BB_TEST_POSTGRES_URL="postgresql://postgres@127.0.0.1:$started/postgres"
if [ "$binary" = "--run" ]; then
  shift
  "$@"
else
  "$binary" --gtest_filter="$filter"
fi
