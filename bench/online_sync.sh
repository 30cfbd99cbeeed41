#!/usr/bin/env bash
# Bytes a client receives per remote vehicle for its placement and strength updates, beside a
# naive snapshot of every float of the placement (position and rotation) sent at 60 Hz to
# every client, in the same run: 8 driving bots (computer-driven, shooting) for
# BB_SYNC_SECONDS (default 60) against a fresh server on loopback. The server counts both
# with the net library's encoder: the change messages it hands to the transport, and what the
# same messages would weigh carrying the whole placement every 1/60 s. Prints:
#   sync: B bytes/s per remote vehicle = R of a naive 60 Hz snapshot
# Goal: R <= 0.25.
# usage: bench/online_sync.sh BUILD_DIR [BOTS]
set -euo pipefail
build="${1:?usage: online_sync.sh BUILD_DIR [BOTS]}"
n="${2:-8}"
seconds="${BB_SYNC_SECONDS:-60}"
[ "$n" -ge 2 ] && [ "$n" -le 32 ] || { echo "bot count $n: 2 to 32"; exit 2; }
here="$(cd "$(dirname "$0")/.." && pwd)"
game="$build/game/blockbrawl"
server="$build/servers/game_server/blockbrawl-server"
prefs="$build/tools/prefs-tool"
work="$build/bench-sync"
rm -rf "$work" && mkdir -p "$work"
. "$here/tests/support/listening_port.sh"

listening_start --err "$work/server.log" "$work/server.out" "$server" --bind 127.0.0.1 --port 0 --max-players "$n" \
  --seconds $((seconds + 30)) --report "$work/server.json" || exit 1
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
for p in "${bots[@]}"; do wait "$p" || true; done
listening_stop "$spid" || true
r="$work/server.json"
jq -e '.vehicleUpdates.streamSeconds > 0' "$r" >/dev/null || { echo "no vehicle updates counted"; exit 1; }
jq -r '.vehicleUpdates | "sync: \(.bytes / .streamSeconds | floor) bytes/s per remote vehicle = \((.bytes / .naiveBytes * 1000 | round) / 1000) of a naive 60 Hz snapshot (\(.naiveBytes / .streamSeconds | floor) bytes/s)"' "$r"
built=$(jq -s '[.[] | .remoteVehicles] | add' "$work"/bot*.json)
shots=$(jq -s '[.[] | .remoteCopies[].showShots] | add' "$work"/bot*.json)
echo "sync: bots=$n seconds=$seconds remote copies built=$built turret shots shown on copies=$shots"
