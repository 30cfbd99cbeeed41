#!/usr/bin/env bash
# The garage's server list fed by the web service's directory, with the real programs on
# loopback: three game servers register; the garage lists them with their live player counts
# (a bot fills one); the full one and the one that needs a newer game say so and cannot be
# joined; the third is joined by the UI.
# usage: web_server_list.sh WEB SERVER GAME PREFS_TOOL WORKDIR
set -u
web="$1"; server="$2"; game="$3"; prefs="$4"; work="$5"
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work" && mkdir -p "$work/bot" "$work/player" || exit 1
failed=0
fail() { echo "e2e: $*"; failed=1; }
. "$here/tests/support/listening_port.sh"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  listening_stop_all
}
trap cleanup EXIT

"$here/scripts/local-services" "$work/local" >/dev/null || exit 1
ca="$work/local/localhost.crt"
token="$work/local/directory.token"

listening_start "$work/web.log" "$web" --port 0 --bind 127.0.0.1 --db "sqlite:$work/web.sqlite3" --cert "$ca" \
  --key "$work/local/localhost.key" --directory-token "$token" || exit 1
directory="https://127.0.0.1:$listening_port"
list() {
  curl -s --cacert "$ca" --data "command=getServersOnline" "$directory/Torvanell/TorvanellBD.php"
}
# listed PATTERN: waits at most 8 s for a record matching the pattern.
listed() {
  for _ in $(seq 80); do
    list | tr '~' '\n' | grep -q "$1" && return 0
    sleep 0.1
  done
  return 1
}

# game_server NAME MAX [ARGS...]: sets $port.
game_server() {
  local name="$1" max="$2"; shift 2
  listening_start --err "$work/$name.log" "$work/$name.out" "$server" --bind 127.0.0.1 --port 0 \
    --max-players "$max" --name "$name" --directory "$directory" --directory-token "$token" --ca "$ca" "$@" || exit 1
  port=$listening_port
  listed "^$name|" || fail "$name is not listed"
}
game_server "Open" 4; open_port=$port
game_server "Crowded" 1; crowded_port=$port
game_server "Newer" 4 --game-version 1.9

# A bot fills Crowded; the directory shows it within a heartbeat.
cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/bot/Vehicle0.json"
"$prefs" --data-dir "$work/bot" set playerName Bot1 --text >/dev/null
"$game" --headless --connect "127.0.0.1:$crowded_port" --autoplay --seconds 60 --data-dir "$work/bot" \
  >"$work/bot.log" 2>&1 &
pids+=("$!")
listed "^Crowded|127.0.0.1|$crowded_port|1|1|" || fail "Crowded's count did not reach 1/1: $(list)"

# The buttons come in the directory's order.
index() { list | tr '~' '\n' | grep -n "^$1|" | cut -d: -f1 | awk '{print $1 - 1}'; }
open=$(index Open); crowded=$(index Crowded); newer=$(index Newer)

cat >"$work/join.txt" <<SCRIPT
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
wait-active ButtonServer2 10
print ButtonServer$open
print ButtonServer$crowded
print ButtonServer$newer
print textServersInfo
click ButtonServer$crowded
expect-active ButtonConnect 0
expect-text textOnlineStatus This server is full
click ButtonServer$newer
expect-active ButtonConnect 0
expect-active PanelUpdateGame 1
print TextUpdateInfo
click ButtonServer$open
expect-active PanelUpdateGame 0
expect-active ButtonConnect 1
click ButtonConnect
wait-active textChatGame 15
wait-real 1
SCRIPT
"$game" --headless --data-dir "$work/player" --fresh-data --seed 1 "--web-url=$directory" "--ca=$ca" \
  --script "$work/join.txt" >"$work/player.out" 2>&1 || { fail "the player's run failed"; tail -n 20 "$work/player.out"; }
out="$work/player.out"
grep -q "server list: 3 servers" "$out" || fail "the garage did not show the directory's three servers"
# Each button holds its record: players / maximum are what its label shows.
button() { grep -F "\"ipServer\":\"127.0.0.1\",\"maxPlayer\":$2,\"portServer\":$3}" "$out" | grep -qF "\"curentPlayer\":$1,"; }
button 1 1 "$crowded_port" || fail "the crowded server's live count 1/1 is not shown"
button 0 4 "$open_port" || fail "the open server's 0/4 is not shown"
grep -qF '"text":"Players: 1\nServers: 3"' "$out" || fail "the list's totals are not shown"
grep -qF ' 1.9 (1.7)"' "$out" || fail "the newer server does not ask for an update"
grep -q "joined as player" "$work/Open.log" || fail "the player did not join the open server"
[ "$failed" -eq 0 ] && echo "e2e: the garage lists the directory's servers and joins one"
exit "$failed"
