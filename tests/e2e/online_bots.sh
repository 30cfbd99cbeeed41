#!/usr/bin/env bash
# A game server and computer-driven players on loopback, with the real programs.
# First run (--max-players 3): three bots join and stay while 2 000 garbage datagrams and 200
# ENet packets of garbage hit the port; a fourth bot is refused as the server is full, a bot of
# a newer protocol with a message of its own; SIGTERM stops the server, which reports the three
# players and their vehicles. Second run: forged commands from a player change nothing of the
# bot's vehicle and are each counted, and a chat line goes out under its sender's own name.
# usage: online_bots.sh GAME SERVER NET_PROBE PREFS_TOOL WORKDIR
set -u
game="$1"; server="$2"; probe="$3"; prefs="$4"; work="$5"
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0
fail() { echo "e2e: $*"; failed=1; }
. "$here/tests/support/listening_port.sh"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  listening_stop_all
}
trap cleanup EXIT

# start_server NAME MAX SECONDS: runs a server on a free loopback port, sets $port and $server_pid.
start_server() {
  listening_start --err "$work/$1.log" "$work/$1.out" "$server" --bind 127.0.0.1 --port 0 --max-players "$2" \
    --seconds "$3" --report "$work/$1.json" || { echo "e2e: server $1 did not listen"; exit 1; }
  server_pid=$listening_pid
  port=$listening_port
}

# bot NAME SECONDS [ARGS...]: a computer-driven player with the starter vehicle, in the background.
bot() {
  local name="$1" seconds="$2"; shift 2
  mkdir -p "$work/$name"
  cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/$name/Vehicle0.json"
  "$prefs" --data-dir "$work/$name" set playerName "$name" --text >/dev/null
  "$game" --headless --connect "127.0.0.1:$port" --autoplay --seconds "$seconds" --data-dir "$work/$name" \
    --report "$work/$name.json" "$@" >"$work/$name.log" 2>&1 &
  bot_pid=$!
  pids+=("$bot_pid")
}

# joined LOG N: waits (at most 10 s) until N players joined the server of that log.
joined() {
  for _ in $(seq 100); do
    [ "$(grep -c 'joined as player' "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# --- first run ---
start_server full 3 60
bots=()
for i in 1 2 3; do bot "Bot$i" 10; bots+=("$bot_pid"); done
joined "$work/full.log" 3 || fail "three bots did not join"
"$probe" garbage "127.0.0.1:$port" 2000 >"$work/garbage.out" || fail "garbage probe failed"
"$probe" junk "127.0.0.1:$port" 200 >"$work/junk.out" || fail "junk probe failed"
bot Bot4 3; extra=$bot_pid
bot Newer 3 --net-protocol 999; newer=$bot_pid
wait "$extra"; wait "$newer"
for p in "${bots[@]}"; do wait "$p" || fail "a bot exited with an error"; done
listening_stop "$server_pid" || fail "the server did not stop cleanly on SIGTERM"

for i in 1 2 3; do
  r="$work/Bot$i.json"
  [ "$(jq -r .connected "$r")" = true ] || fail "Bot$i was not connected"
  [ "$(jq -r '.refusal' "$r")" = "" ] || fail "Bot$i was refused: $(jq -r .refusal "$r")"
  # It stayed to the end: no hostile traffic dropped it.
  jq -e '.framesPerWallSecond > 30' "$r" >/dev/null || fail "Bot$i did not keep real time"
  grep -q "disconnected" "$work/Bot$i.log" && fail "Bot$i lost its connection"
done
# Each bot built the other two as remote copies.
jq -s -e '[.[] | .remoteVehicles == 2] | all' "$work"/Bot[123].json >/dev/null ||
  fail "a bot did not build the other two: $(jq -s -c '[.[].remoteVehicles]' "$work"/Bot[123].json)"
[ "$(jq -r .connected "$work/Bot4.json")" = false ] || fail "the fourth bot got in"
jq -r .refusal "$work/Bot4.json" | grep -q "full" || fail "the fourth bot got no refusal"
jq -r .refusal "$work/Newer.json" | grep -q "protocol version 999" || fail "the newer protocol was not refused"
grep -q "protocol version 999" "$work/Newer.log" || fail "the newer bot logged no message"
r="$work/full.json"
[ "$(jq -r .playersSeen "$r")" = 3 ] || fail "playersSeen is not 3: $(jq -c . "$r")"
[ "$(jq '[.vehicles[] | select(.blocks == 8)] | length' "$r")" = 3 ] || fail "the report lacks the bots' vehicles"
for i in 1 2 3; do
  jq -e --arg n "Bot$i" '.vehicles[] | select(.playerName == $n)' "$r" >/dev/null || fail "no vehicle of Bot$i"
done
grep -q "no handshake first" "$work/full.log" || fail "the junk peer was not dropped"
grep -q "listening on" "$work/full.out" || fail "no listening line"

# --- second run: forged commands ---
start_server forge 30 30
bot Target 6; target=$bot_pid
joined "$work/forge.log" 1 || fail "the target bot did not join"
sleep 1.5  # its uploads are in
"$probe" forge "127.0.0.1:$port" >"$work/forge-probe.out" || fail "forge probe failed"
wait "$target"
listening_stop "$server_pid"
r="$work/forge.json"
jq -e '.commandsRejected >= 4' "$r" >/dev/null || fail "forged commands were not all refused: $(jq -c . "$r")"
v=$(jq -c '.vehicles[] | select(.playerName == "Target")' "$r")
[ "$(echo "$v" | jq .blocks)" = 8 ] || fail "the target's vehicle changed: $v"
jq -e '.vehicles[] | select(.playerName == "Target") | .strength > 0' "$r" >/dev/null ||
  fail "the forged shot took strength: $v"
for reason in "another player's object" "more damage than one hit" "unknown serial number" "CmdSendNamePlayer unreadable"; do
  grep -q "$reason" "$work/forge.log" || fail "no refusal logged: $reason"
done
[ "$(jq -r .connected "$work/Target.json")" = true ] || fail "the target bot was not connected"
grep -qx "chat relayed as: Probe" "$work/forge-probe.out" || fail "a chat line went out under a borrowed name"

[ "$failed" = 0 ] && echo "e2e: online bots fine"
exit "$failed"
