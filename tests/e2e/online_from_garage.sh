#!/usr/bin/env bash
# A player joins an online battle from the garage, by the UI as a player would, against a real
# game server and a bot on loopback. The server list (a --servers file) shows three servers: a
# full one and one of a newer version cannot be joined, the third can. In the battle the player
# list names both players and a chat line comes back highlighted; the exit button leads back to
# the garage. The pause menu's exit destroys the vehicle (the bot sees it fall apart) before
# the garage; the join after it stays until the server shuts down, and the garage says why.
# usage: online_from_garage.sh GAME SERVER PREFS_TOOL WORKDIR
set -u
game="$1"; server="$2"; prefs="$3"; work="$4"
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work" && mkdir -p "$work/bot" || exit 1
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
  --seconds 25 --report "$work/server.json" || { echo "e2e: the server did not listen"; exit 1; }
server_pid=$listening_pid
port=$listening_port

cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/bot/Vehicle0.json"
"$prefs" --data-dir "$work/bot" set playerName Bot1 --text >/dev/null
"$game" --headless --connect "127.0.0.1:$port" --autoplay --seconds 22 --data-dir "$work/bot" \
  --report "$work/bot.json" >"$work/bot.log" 2>&1 &
bot_pid=$!
pids+=("$bot_pid")

cat >"$work/servers.txt" <<LIST
Full|127.0.0.1|$port|4|4|1.7|31.12 06:00~
Newer|127.0.0.1|$port|1|4|1.9|31.12 06:00~
Loopback|127.0.0.1|$port|1|4|1.7|31.12 06:00~
LIST

# The way into the battle, shared by both runs.
cat >"$work/join.txt" <<'SCRIPT'
scene garage
wait 1
type InputFieldName Rider
click ButtonSaveName
wait 0.1
click ButtonCloseRewardEveryDay
wait 0.2
click ButtonAcceptAds
wait 0.1
click ButtonAcceptPolicy
wait 0.2
click ButtonPlay
wait 1.2
click ButtonOnline
wait 0.2
expect-active PanelSelectServer 1
click ButtonServer0
expect-active ButtonConnect 0
expect-text textOnlineStatus This server is full
click ButtonServer1
expect-active ButtonConnect 0
expect-active PanelUpdateGame 1
click ButtonServer2
expect-active PanelUpdateGame 0
expect-active ButtonConnect 1
click ButtonConnect
wait-active textChatGame 15
wait-real 2
SCRIPT

# First run: the player list, a chat line, the exit button.
{ cat "$work/join.txt"; cat <<'SCRIPT'
click ButtonListPlayer
wait-real 0.2
print TextListPlayer0
print TextListPlayer1
click ButtonChat
type InputFieldChat hello <b>all</b>
click ButtonSend
wait-real 1
print TextChat
print textChatGame
click ButtonExit
wait-real 0.5
wait 1.5
expect-active PanelSelectServer 0
print NetManager
SCRIPT
} >"$work/exit.txt"
mkdir -p "$work/player"
"$game" --headless --data-dir "$work/player" --fresh-data --seed 1 --servers "$work/servers.txt" \
  --script "$work/exit.txt" >"$work/exit.out" 2>&1 || { fail "the first run failed"; tail -n 20 "$work/exit.out"; }
out="$work/exit.out"
grep -q '"text":"Bot1"' "$out" || fail "the player list does not name the bot"
grep -q '"text":"Rider"' "$out" || fail "the player list does not name the player"
grep -qF '<color=yellow> Rider: </color>hello <' "$out" || fail "the own chat line is not highlighted in the history"
grep -qF '"text":"Rider: hello <' "$out" || fail "the chat line is not in the overlay"
grep -q '"menuScene":true' "$out" || fail "the exit button did not lead back to the garage"
grep -q 'left the server' "$out" || fail "the player did not leave the server"

# Second run: the pause menu's exit destroys the vehicle and then leads to the garage; joined
# again, in the battle until the server shuts down.
{ cat "$work/join.txt"; cat <<'SCRIPT'
click ButtonMenu
wait-real 0.1
click ButtonExitMenu
wait-real 0.3
print NetManager
wait-real 1.5
wait 1
expect-active PanelSelectServer 0
click ButtonCloseRewardEveryDay
wait 0.2
expect-active PanelRateUs 0
click ButtonPlay
wait 1.2
click ButtonOnline
wait 0.2
click ButtonServer2
click ButtonConnect
wait-active textChatGame 15
wait-active textOnlineStatus 40
print textOnlineStatus
expect-active PanelSelectServer 0
SCRIPT
} >"$work/lost.txt"
rm -rf "$work/player"
mkdir -p "$work/player"
"$game" --headless --data-dir "$work/player" --fresh-data --seed 1 --servers "$work/servers.txt" \
  --script "$work/lost.txt" >"$work/lost.out" 2>&1 || { fail "the second run failed"; tail -n 20 "$work/lost.out"; }
grep -q '"leaving":true,"mapScene":true' "$work/lost.out" || fail "the pause menu's exit did not wait in the battle"
grep -qF '"text":"The connection to the server was lost (the server is shutting down)"' "$work/lost.out" ||
  fail "the garage does not say why the battle ended"
# The bot saw the player's vehicle fall apart once: when it left by the pause menu.
wait "$bot_pid"
fell=$(jq '[.remoteCopies[] | select(.playerName == "Rider" and .fellApart)] | length' "$work/bot.json" 2>/dev/null)
[ "${fell:-0}" -eq 1 ] || fail "the bot saw ${fell:-no} copies of the player fall apart, wanted 1: $(jq -c .remoteCopies "$work/bot.json")"

wait "$server_pid"
seen=$(jq .playersSeen "$work/server.json" 2>/dev/null)
[ "${seen:-0}" -eq 4 ] || fail "the server saw ${seen:-no} players, wanted 4 (the bot and three joins)"
[ "$failed" -eq 0 ] && echo "e2e: joined from the garage twice; list, chat, exit and a lost server all shown"
exit "$failed"
