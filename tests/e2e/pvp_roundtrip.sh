#!/usr/bin/env bash
# The asynchronous mode with the real executables on loopback: the opponent service; Alice's
# game leaves its garage for the derby, which uploads her vehicle; Bob's game asks for an
# opponent in "pvp" on autoplay, fights Alice's vehicle and is paid once; then, with the
# service stopped, Bob's battle replays to the bit.
set -u
bin="$1"; service="$2"; prefs="$3"; work="$4"
rm -rf "$work" && mkdir -p "$work/alice" "$work/bob" || exit 1
here="$(cd "$(dirname "$0")/../.." && pwd)"
for who in alice bob; do
  cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/$who/Vehicle0.json" || exit 1
done
failed=0

. "$here/tests/support/listening_port.sh"
listening_start "$work/service.out" "$service" --port 0 --db "sqlite:$work/opponents.sqlite3" \
  --report "$work/service.json" || { echo "e2e: the service did not start"; exit 1; }
service_pid=$listening_pid
port=$listening_port

cat >"$work/alice.txt" <<'SCRIPT'
scene garage
wait 1
type InputFieldName Alice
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
click ButtonDerby
wait-field ClientManager ClientManager.uploadsConfirmed 1 60
SCRIPT
"$bin" --headless --script "$work/alice.txt" --data-dir "$work/alice" --opponents=127.0.0.1:"$port" \
  >"$work/alice.out" 2>&1 || { echo "e2e: Alice's run failed"; tail -n 20 "$work/alice.out"; exit 1; }
grep -q "uploaded for" "$work/service.out" || { echo "e2e: Alice's vehicle did not go up"; cat "$work/service.out"; exit 1; }

"$prefs" --data-dir "$work/bob" set-protected plmSelf 500 >/dev/null || exit 1
# Bob writes the address with a space, Alice with "=": both forms are taken.
"$bin" --headless --scene pvp --autoplay --seed 4 --seconds 150 --data-dir "$work/bob" \
  --opponents 127.0.0.1:"$port" --report "$work/bob.json" >"$work/bob.out" 2>&1 ||
  { echo "e2e: Bob's run failed"; tail -n 20 "$work/bob.out"; exit 1; }
listening_stop "$service_pid"

outcome=$(jq -r .outcome "$work/bob.json")
destroyed=$(jq .destroyed "$work/bob.json")
paid=$(jq .moneyPaid "$work/bob.json")
if [ "$outcome" = "unfinished" ]; then echo "e2e: the pvp battle was not decided within 150 s"; failed=1; fi
# The uploaded vehicle is the only enemy there is: a win destroyed it.
if ! grep -q "pvp: the opponent Alice arrives" "$work/bob.out" ||
    { [ "$outcome" = "won" ] && [ "$destroyed" -ne 1 ]; }; then
  echo "e2e: Alice's vehicle was not fought"; failed=1
fi
money=$("$prefs" --data-dir "$work/bob" get-protected plmSelf)
if [ "$paid" -le 0 ] || [ "$money" -ne $((500 + paid)) ]; then
  echo "e2e: the battle paid $paid and the wallet holds $money, wanted 500 + $paid"; failed=1
fi
for field in connections registered uploads requests; do
  [ "$(jq ".$field" "$work/service.json")" -ge 1 ] || { echo "e2e: the service counted no $field"; failed=1; }
done

replay=$(ls "$work"/bob/replays/replay-*.json 2>/dev/null | head -n 1)
[ -n "$replay" ] || { echo "e2e: no replay was written"; exit 1; }
"$bin" --headless --replay "$replay" --data-dir "$work/bob" --report "$work/replayed.json" \
  >"$work/replay.out" 2>&1 || { echo "e2e: the replay run failed"; tail -n 20 "$work/replay.out"; exit 1; }
fields='{outcome, damage, destroyed, blocksShotDown, frames, vehicles: [.vehicles[] | {name, bits}]}'
a=$(jq -S "$fields" "$work/bob.json") && b=$(jq -S "$fields" "$work/replayed.json") || exit 1
if [ "$a" != "$b" ]; then
  echo "e2e: the replay ended differently"; diff <(echo "$a") <(echo "$b"); failed=1
fi
[ "$failed" -eq 0 ] && echo "e2e: pvp against an uploaded vehicle: $outcome, paid $paid once; replayed alike"
exit "$failed"
