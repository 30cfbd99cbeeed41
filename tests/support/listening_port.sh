# shellcheck shell=bash
# Sourced by scripts that start servers on a free loopback port (--port 0). Each such server
# prints "listening on PORT" once it is bound; every server started here is stopped when the
# script exits, so a failed check never leaves one running.
#
#   listening_start [--err FILE] OUT COMMAND...
#       Starts COMMAND in the background, its stdout in OUT and its stderr in FILE (default: OUT
#       too), and waits until OUT names the port. Sets $listening_port and $listening_pid.
#       Returns 1, showing the log, when the server exits first or the wait runs out
#       (BB_LISTEN_SECONDS, default 60: a loaded machine can take long to start one).
#   listening_stop PID [SECONDS]
#       SIGTERM, then SIGKILL if it has not stopped within SECONDS (default 20); returns the
#       server's exit status, so a caller can check that it stopped cleanly.
#   listening_stop_all
#       Stops every server started here that still runs. It is the EXIT trap; a script with
#       cleanup of its own calls it from its own trap.

listening_pids=()
listening_port=""
listening_pid=""

listening_start() {
  local err=""
  if [ "${1:-}" = "--err" ]; then
    err="$2"
    shift 2
  fi
  local out="$1"
  shift
  if [ -z "$err" ] || [ "$err" = "$out" ]; then
    err="$out"
    "$@" >"$out" 2>&1 &
  else
    "$@" >"$out" 2>"$err" &
  fi
  listening_pid=$!
  listening_pids+=("$listening_pid")
  listening_port=""
  local limit="${BB_LISTEN_SECONDS:-60}"
  local deadline=$((${EPOCHREALTIME/./} + limit * 1000000))
  while [ "${EPOCHREALTIME/./}" -lt "$deadline" ]; do
    listening_port=$(sed -n 's/.*listening on \([0-9][0-9]*\).*/\1/p' "$out" | head -n 1)
    [ -n "$listening_port" ] && return 0
    kill -0 "$listening_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$listening_pid" 2>/dev/null; then
    echo "$(basename "$1") printed no 'listening on PORT' within $limit s; its log:" >&2
  else
    echo "$(basename "$1") exited before it listened; its log:" >&2
  fi
  tail -n 30 "$out" >&2
  [ "$err" = "$out" ] || tail -n 30 "$err" >&2
  return 1
}

listening_stop() {
  local pid="$1" limit="${2:-20}" status=0
  kill -TERM "$pid" 2>/dev/null || true
  local deadline=$((${EPOCHREALTIME/./} + limit * 1000000))
  while kill -0 "$pid" 2>/dev/null && [ "${EPOCHREALTIME/./}" -lt "$deadline" ]; do sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "process $pid did not stop within $limit s of SIGTERM; killing it" >&2
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || status=$?
  return "$status"
}

listening_stop_all() {
  # Only the shell's own running jobs: a pid the script has already waited for may be reused.
  local running p
  running=" $(jobs -pr | tr '\n' ' ') "
  for p in "${listening_pids[@]}"; do
    [[ "$running" == *" $p "* ]] && kill -TERM "$p" 2>/dev/null
  done
  for p in "${listening_pids[@]}"; do
    [[ "$running" == *" $p "* ]] && { listening_stop "$p" 10 || true; }
  done
  return 0
}

trap listening_stop_all EXIT
