#!/usr/bin/env bash
# Three players on a game server over loopback, with the real programs: each builds the other
# two as remote copies with their owners' blocks; the owners drive for 2 s and stand, and every
# copy then stands within 0.5 units of its owner's report; one player's hits lower the same
# block by the same amount on all three and a block shot off (with the turret on it) is gone
# everywhere; a chat line reaches all three; the player who leaves first leaves no copy behind
# and the others' chat tells of it; a player who joins after the hits builds the hit vehicle
# with its strengths of that moment, and the hits that arrive while it builds land on their
# blocks once they stand.
# usage: online_remote.sh GAME SERVER PREFS_TOOL WORKDIR
set -u
game="$1"; server="$2"; prefs="$3"; work="$4"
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

listening_start --err "$work/server.log" "$work/server.out" "$server" --bind 127.0.0.1 --port 0 --max-players 4 \
  --seconds 40 --report "$work/server.json" || { echo "e2e: the server did not listen"; exit 1; }
server_pid=$listening_pid
port=$listening_port

# player NAME SECONDS [ARGS...]: drives 2 s, stands with its weapons silent, acts at 4.5 s.
player() {
  local name="$1" seconds="$2"; shift 2
  mkdir -p "$work/$name"
  cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/$name/Vehicle0.json"
  "$prefs" --data-dir "$work/$name" set playerName "$name" --text >/dev/null
  "$game" --headless --connect "127.0.0.1:$port" --seconds "$seconds" --data-dir "$work/$name" \
    --drive-seconds=2 --act-at=4.5 --report "$work/$name.json" "$@" >"$work/$name.log" 2>&1 &
  pids+=("$!")
  players+=("$!")
}
players=()
player A 12 --chat=hello-from-A --shoot=B:3:20 --shoot=B:7:90 --shoot=B:7:10
player B 12 --shoot=A:4:1 --shoot-at=8 --shoot-for=1.5
player C 7
c_pid=$!
# D comes once C has gone, however late the players started on a loaded machine.
wait "$c_pid" || fail "C exited with an error"
players=("${players[@]:0:2}")
sleep 0.5
# D stays until A and B have left, so its copies end with every hit B sent, however slowly
# the players start on a loaded machine; a copy keeps the strengths it had when its owner left.
player D 9 --drive-seconds=0
for p in "${players[@]}"; do wait "$p" || fail "a player exited with an error"; done
listening_stop "$server_pid" || fail "the server did not stop cleanly"

# Copies each player built: A and B saw everyone, C left before D came.
declare -A others=([A]=3 [B]=3 [C]=2)
for n in A B C; do
  r="$work/$n.json"
  [ -f "$r" ] || { fail "$n wrote no report"; continue; }
  [ "$(jq -r .connected "$r")" = true ] || fail "$n was not connected"
  [ "$(jq .remoteVehicles "$r")" = "${others[$n]}" ] ||
    fail "$n built $(jq .remoteVehicles "$r") remote copies, not ${others[$n]}"
  [ "$(jq .ownVehicle.blocks "$r")" = 8 ] || fail "$n's own vehicle has $(jq .ownVehicle.blocks "$r") blocks"
  # Every copy has its owner's blocks, as the owner's own report counts them.
  for o in $(jq -r '.remoteCopies[].playerName' "$r"); do
    want=$(jq .ownVehicle.blocks "$work/$o.json")
    got=$(jq --arg o "$o" '.remoteCopies[] | select(.playerName == $o) | .blocks' "$r")
    [ "$got" = "$want" ] || fail "$n's copy of $o has $got blocks, its owner $want"
  done
  jq -e '[.remoteCopies[] | select(.present) | .stillSeconds >= 1] | all' "$r" >/dev/null ||
    fail "$n: an owner had not stood for 1 s: $(jq -c .remoteCopies "$r")"
  jq -e '.remotePlacementError <= 0.5' "$r" >/dev/null ||
    fail "$n: a copy stands $(jq .remotePlacementError "$r") units from its owner's report"
  jq -e '.chatLines >= 1' "$r" >/dev/null || fail "$n received no chat line"
done

# B's blocks after A's hits, on B itself and on both copies.
owner=$(jq -c '.ownVehicle.strengths' "$work/B.json")
for n in A C; do
  copy=$(jq -c '.remoteCopies[] | select(.playerName == "B") | .strengths' "$work/$n.json")
  [ "$copy" = "$owner" ] || fail "$n's copy of B has strengths $copy, B itself $owner"
done
[ "$(echo "$owner" | jq '."3"')" = 180 ] || fail "block 3 of B is not 200 - 20: $owner"
[ "$(echo "$owner" | jq 'has("7") or has("8")')" = false ] ||
  fail "the block shot off B (7) or the turret on it (8) is still there: $owner"
[ "$(echo "$owner" | jq 'length')" = 7 ] || fail "B lost other blocks too: $owner"

# D joined after the hits and C's leaving: it built A and B as they stand now.
r="$work/D.json"
[ "$(jq -c '[.remoteCopies[].playerName] | sort' "$r")" = '["A","B"]' ] ||
  fail "the late joiner did not build A and B: $(jq -c .remoteCopies "$r")"
copy=$(jq -c '.remoteCopies[] | select(.playerName == "B") | .strengths' "$r")
[ "$copy" = "$owner" ] || fail "the late joiner's copy of B has strengths $copy, B itself $owner"

# B kept hitting A's block 4 while D built its copy of A: every copy ends where A itself is.
owner=$(jq -c '.ownVehicle.strengths' "$work/A.json")
[ "$(echo "$owner" | jq '."4" < 200')" = true ] || fail "B's hits did not reach A: $owner"
for n in B D; do
  copy=$(jq -c '.remoteCopies[] | select(.playerName == "A") | .strengths' "$work/$n.json")
  [ "$copy" = "$owner" ] || fail "$n's copy of A has strengths $copy, A itself $owner"
done

# C left first: its copy went from A and B, and their chat said so.
for n in A B; do
  [ "$(jq '.remoteCopies[] | select(.playerName == "C") | .present' "$work/$n.json")" = false ] ||
    fail "$n still shows the copy of C, who left"
  jq -e 'any(.chatShown[]; . == "Info: Player C disconnected.")' "$work/$n.json" >/dev/null ||
    fail "$n's chat did not tell of C leaving: $(jq -c .chatShown "$work/$n.json")"
done
[ "$(jq '[.vehicles[] | select(.blocks == 8)] | length' "$work/server.json")" = 4 ] ||
  fail "the server did not take four vehicles: $(jq -c .vehicles "$work/server.json")"

[ "$failed" = 0 ] && echo "e2e: remote copies fine"
exit "$failed"
