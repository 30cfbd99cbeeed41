#!/usr/bin/env bash
# The web service and two game servers with the real programs on loopback: both servers are
# listed with their player counts, a bot joining raises its server's count within one
# heartbeat, a server that stops reporting drops out, a game server that does not trust the
# directory's certificate says so once, and SIGTERM stops everything cleanly.
# usage: web_directory.sh WEB SERVER GAME PREFS_TOOL WORKDIR
set -u
web="$1"; server="$2"; game="$3"; prefs="$4"; work="$5"
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0
fail() { echo "e2e: $*"; failed=1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

"$here/scripts/local-services" "$work/local" >/dev/null || exit 1
"$here/scripts/local-services" "$work/stranger" >/dev/null || exit 1
ca="$work/local/localhost.crt"
token="$work/local/directory.token"

# listening LOG: the port a program printed, waiting at most 10 s.
listening() {
  for _ in $(seq 100); do
    local p
    p=$(sed -n 's/.*listening on \([0-9]*\).*/\1/p' "$1" | head -n 1)
    [ -n "$p" ] && { echo "$p"; return 0; }
    sleep 0.1
  done
  return 1
}

"$web" --port 0 --bind 127.0.0.1 --db "sqlite:$work/web.sqlite3" --cert "$ca" --key "$work/local/localhost.key" \
  --directory-token "$token" --drop-out-seconds 8 >"$work/web.log" 2>&1 &
web_pid=$!; pids+=("$web_pid")
web_port=$(listening "$work/web.log") || { cat "$work/web.log"; exit 1; }
directory="https://127.0.0.1:$web_port"

# game_server NAME MAX [ARGS...]: sets $port and $server_pid.
game_server() {
  local name="$1" max="$2"; shift 2
  "$server" --bind 127.0.0.1 --port 0 --max-players "$max" --name "$name" --directory "$directory" \
    --directory-token "$token" "$@" >"$work/$name.out" 2>"$work/$name.log" &
  server_pid=$!; pids+=("$server_pid")
  port=$(listening "$work/$name.out") || { cat "$work/$name.log"; exit 1; }
}
list() {
  curl -s --cacert "$ca" --data "command=getServersOnline" "$directory/Torvanell/TorvanellBD.php"
}
# record NAME: the list record of that server, waiting at most 3 s for it.
record() {
  for _ in $(seq 30); do
    local r
    r=$(list | tr '~' '\n' | grep "^$1|")
    [ -n "$r" ] && { echo "$r"; return 0; }
    sleep 0.1
  done
  return 1
}

game_server "EU-1" 16 --ca "$ca"; eu1_port=$port; eu1_pid=$server_pid
game_server "EU-2" 2 --ca "$ca" --game-version 1.9; eu2_port=$port; eu2_pid=$server_pid
r1=$(record "EU-1") || fail "EU-1 is not listed"
r2=$(record "EU-2") || fail "EU-2 is not listed"
case "$r1" in "EU-1|127.0.0.1|$eu1_port|0|16|1.7|"*) ;; *) fail "EU-1's record: $r1" ;; esac
case "$r2" in "EU-2|127.0.0.1|$eu2_port|0|2|1.9|"*) ;; *) fail "EU-2's record: $r2" ;; esac

# A bot joins EU-1: its count is 1 at the latest one heartbeat (5 s) after the join.
mkdir -p "$work/bot"
cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/bot/Vehicle0.json"
"$prefs" --data-dir "$work/bot" set playerName "Bot" --text >/dev/null
port=$eu1_port
"$game" --headless --connect "127.0.0.1:$eu1_port" --autoplay --seconds 20 --data-dir "$work/bot" \
  >"$work/bot.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do grep -q "joined as player" "$work/EU-1.log" && break; sleep 0.1; done
grep -q "joined as player" "$work/EU-1.log" || fail "the bot did not join EU-1"
counted=""
for _ in $(seq 55); do
  case "$(list | tr '~' '\n' | grep '^EU-1|')" in "EU-1|127.0.0.1|$eu1_port|1|16|"*) counted=1; break ;; esac
  sleep 0.1
done
[ -n "$counted" ] || fail "EU-1's count did not reach 1 within a heartbeat: $(list)"

# A server that trusts another certificate refuses the directory, with one line for many beats.
# A wrong token is refused by the directory, logged once there and once by the server.
game_server "Wary" 4 --ca "$work/stranger/localhost.crt"
game_server "Forger" 4 --ca "$ca" --directory-token "$work/stranger/directory.token"
sleep 11
[ "$(grep -c 'certificate not trusted' "$work/Wary.log")" -eq 1 ] ||
  fail "the wary server logged its refusal $(grep -c 'certificate not trusted' "$work/Wary.log") times"
list | grep -q "Wary" && fail "a server that could not report is listed"
[ "$(grep -c 'refused the heartbeat: 403' "$work/Forger.log")" -eq 1 ] || fail "the forger's refusal was not logged once"
grep -q "refused POST /directory/heartbeat 403" "$work/web.log" || fail "the web service did not log the refusal"
grep -qF "$(cat "$token")" "$work/web.log" "$work"/*.log && fail "a token reached a log"

# EU-2 stops (SIGTERM, exit 0) and drops out after the drop-out time.
kill -TERM "$eu2_pid"; wait "$eu2_pid" || fail "EU-2 did not exit cleanly"
sleep 9
list | grep -q "EU-2" && fail "EU-2 is still listed after it stopped"
list | grep -q "EU-1" || fail "EU-1 vanished"

kill -TERM "$eu1_pid"; wait "$eu1_pid" || fail "EU-1 did not exit cleanly"
kill -TERM "$web_pid"; wait "$web_pid" || fail "the web service did not exit cleanly"
grep -q "stopping: SIGTERM" "$work/web.log" || fail "the web service did not log its stop"
[ $failed -eq 0 ] && echo "e2e: web directory ok"
exit $failed
