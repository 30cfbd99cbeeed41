#!/usr/bin/env bash
# Load of the game server: 8 bots, then 32, each for BB_ONLINE_SECONDS (default 300) against a
# fresh server on loopback. The server's CPU time is read by this script from /proc (outside
# the server), against the wall clock of this script. Prints, per run: the server's CPU seconds
# per wall second, bytes per second per client, and the bots' mean framesPerWallSecond (60
# when they kept real time). Goal: at 32 bots at most 0.05 of a core.
# usage: bench/online_load.sh BUILD_DIR [BOT_COUNTS...]
set -euo pipefail
build="${1:?usage: online_load.sh BUILD_DIR [BOT_COUNTS...]}"; shift
counts=("$@")
[ $# -eq 0 ] && counts=(8 32)
seconds="${BB_ONLINE_SECONDS:-300}"
here="$(cd "$(dirname "$0")/.." && pwd)"
game="$build/game/blockbrawl"
server="$build/servers/game_server/blockbrawl-server"
prefs="$build/tools/prefs-tool"
work="$build/bench-online"
tick=$(getconf CLK_TCK)
. "$here/tests/support/listening_port.sh"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

for n in "${counts[@]}"; do
  [ "$n" -ge 1 ] && [ "$n" -le 64 ] || { echo "bot count $n: 1 to 64"; exit 2; }
  rm -rf "$work" && mkdir -p "$work"
  listening_start --err "$work/server.log" "$work/server.out" "$server" --bind 127.0.0.1 --port 0 \
    --max-players "$n" --report "$work/server.json" || exit 1
  spid=$listening_pid
  port=$listening_port
  bots=()
  for i in $(seq "$n"); do
    d="$work/bot$i"
    mkdir -p "$d"
    cp "$here/assets/VehicleStart/Vehicle_start.json" "$d/Vehicle0.json"
    "$prefs" --data-dir "$d" set playerName "Bot$i" --text >/dev/null
    "$game" --headless --connect "127.0.0.1:$port" --autoplay --seconds "$seconds" --data-dir "$d" \
      --report "$work/bot$i.json" >"$d/log" 2>&1 &
    bots+=($!)
  done
  # Measure once every bot is in, for the set time.
  for _ in $(seq 300); do
    [ "$(grep -c 'joined as player' "$work/server.log")" -ge "$n" ] && break
    sleep 0.1
  done
  c0=$(cpu_ticks "$spid"); t0=$(date +%s.%N)
  sleep $((seconds > 10 ? seconds - 5 : seconds / 2))
  c1=$(cpu_ticks "$spid"); t1=$(date +%s.%N)
  for p in "${bots[@]}"; do wait "$p" || true; done
  listening_stop "$spid" || true
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')
  cpu=$(awk -v a="$c0" -v b="$c1" -v t="$tick" 'BEGIN {print (b - a) / t}')
  sent=$(jq .bytesSent "$work/server.json")
  received=$(jq .bytesReceived "$work/server.json")
  server_wall=$(jq .wallSeconds "$work/server.json")
  fps=$(jq -s '[.[].framesPerWallSecond] | add / length' "$work"/bot*.json)
  joined=$(jq -s '[.[] | select(.connected)] | length' "$work"/bot*.json)
  awk -v n="$n" -v j="$joined" -v c="$cpu" -v w="$wall" -v s="$sent" -v r="$received" -v sw="$server_wall" -v f="$fps" \
    'BEGIN {printf "online_load bots=%d joined=%d cpu_per_wall=%.4f bytes_per_s_per_client_out=%.0f in=%.0f bot_fps=%.1f\n", n, j, c / w, s / sw / n, r / sw / n, f}'
done
