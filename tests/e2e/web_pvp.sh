#!/usr/bin/env bash
# "Player vs player" finds the opponent service through the web service ("getServerPvp") with
# the real programs on loopback, as scripts/play starts them: neither game names the opponent
# service. Alice leaves her garage for the derby, which uploads her vehicle; Bob chooses
# "Player vs player" in his garage and fights her vehicle on auto-battle.
# usage: web_pvp.sh WEB OPPONENTS GAME PREFS_TOOL WORKDIR
set -u
web="$1"; service="$2"; game="$3"; prefs="$4"; work="$5"
here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work" && mkdir -p "$work/alice" "$work/bob" || exit 1
failed=0
fail() { echo "e2e: $*"; failed=1; }
. "$here/tests/support/listening_port.sh"

"$here/scripts/local-services" "$work/local" >/dev/null || exit 1
ca="$work/local/localhost.crt"

listening_start "$work/opponents.out" "$service" --port 0 --bind 127.0.0.1 --db "sqlite:$work/opponents.sqlite3" \
  --report "$work/opponents.json" || exit 1
opponents_pid=$listening_pid
opponents_port=$listening_port
listening_start "$work/web.log" "$web" --port 0 --bind 127.0.0.1 --db "sqlite:$work/web.sqlite3" --cert "$ca" \
  --key "$work/local/localhost.key" --directory-token "$work/local/directory.token" \
  --opponents "127.0.0.1:$opponents_port" || exit 1
web_url="https://127.0.0.1:$listening_port"

for who in alice bob; do
  cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/$who/Vehicle0.json" || exit 1
done
# garage NAME MODE_BUTTON: the way from a fresh garage to a mode, by the UI.
garage() {
  cat <<SCRIPT
scene garage
wait 1
type InputFieldName $1
click ButtonSaveName
wait 0.1
click ButtonCloseRewardEveryDay
wait 0.2
click ButtonAcceptAds
wait 0.1
click ButtonAcceptPolicy
wait-real 1
click ButtonPlay
wait 1.2
click $2
SCRIPT
}
{ garage Alice ButtonDerby; echo "wait-real 2"; } >"$work/alice.txt"
"$game" --headless --data-dir "$work/alice" --script "$work/alice.txt" "--web-url=$web_url" "--ca=$ca" \
  >"$work/alice.out" 2>&1 || { fail "Alice's run failed"; tail -n 20 "$work/alice.out"; }
grep -q "opponent service at 127.0.0.1:$opponents_port" "$work/alice.out" ||
  fail "Alice's game was not told where the opponent service is"
grep -q "uploaded for" "$work/opponents.out" || fail "Alice's vehicle did not go up"

{ garage Bob ButtonPvp; cat <<'SCRIPT'
wait-active buttonOnAI 20
wait-real 2
click buttonOnAI
wait 90
SCRIPT
} >"$work/bob.txt"
"$game" --headless --data-dir "$work/bob" --script "$work/bob.txt" "--web-url=$web_url" "--ca=$ca" \
  >"$work/bob.out" 2>&1 || { fail "Bob's run failed"; tail -n 20 "$work/bob.out"; }
grep -q "opponent service at 127.0.0.1:$opponents_port" "$work/bob.out" ||
  fail "Bob's game was not told where the opponent service is"
grep -q "pvp: the opponent Alice arrives" "$work/bob.out" || fail "Bob did not meet Alice's vehicle"
# The battle is decided and recorded against her vehicle.
replay=$(ls "$work"/bob/replays/replay-*.json 2>/dev/null | head -n 1)
if [ -z "$replay" ]; then
  fail "Bob's battle left no replay"
else
  [ "$(jq -r .opponentName "$replay")" = Alice ] || fail "the battle was not against Alice: $(jq -c .opponentName "$replay")"
  case "$(jq -r .outcome "$replay")" in won | lost | draw) ;; *) fail "the battle was not decided: $(jq -r .outcome "$replay")" ;; esac
fi

listening_stop "$opponents_pid" || fail "the opponent service did not stop cleanly"
for field in uploads requests; do
  [ "$(jq ".$field" "$work/opponents.json")" -ge 1 ] || fail "the opponent service counted no $field"
done
[ "$failed" -eq 0 ] && echo "e2e: both games found the opponent service through the web service; Bob fought Alice's vehicle: $(jq -r .outcome "$replay")"
exit "$failed"
