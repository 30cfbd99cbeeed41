#!/usr/bin/env bash
# Records a short autoplay derby with the real executable, plays the recording back headless and
# compares the two reports: outcome, damage, destroyed count and every vehicle's placement bits.
# Then damaged, foreign-build, non-battle and broken-vehicle copies are each refused with exit 1
# and one log line, and write nothing.
set -u
bin="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work/data" || exit 1
here="$(cd "$(dirname "$0")/../.." && pwd)"
cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/data/Vehicle0.json" || exit 1
failed=0

"$bin" --headless --scene derby --autoplay --seed 3 --seconds 120 --data-dir "$work/data" \
  --report "$work/recorded.json" >"$work/record.out" 2>&1 || { echo "e2e: the recorded run failed"; exit 1; }
replay=$(ls "$work"/data/replays/replay-*.json 2>/dev/null | head -n 1)
[ -n "$replay" ] || { echo "e2e: no replay was written"; cat "$work/record.out"; exit 1; }
cp "$work/data/prefs.sqlite3" "$work/prefs.before" 2>/dev/null

"$bin" --headless --replay "$replay" --data-dir "$work/data" --report "$work/replayed.json" \
  >"$work/replay.out" 2>&1 || { echo "e2e: the replay run failed"; cat "$work/replay.out"; exit 1; }

fields='{outcome, damage, destroyed, blocksShotDown, frames, vehicles: [.vehicles[] | {name, bits}]}'
a=$(jq -S "$fields" "$work/recorded.json") && b=$(jq -S "$fields" "$work/replayed.json") || exit 1
if [ "$a" != "$b" ]; then
  echo "e2e: the replay ended differently"; diff <(echo "$a") <(echo "$b"); failed=1
fi
if [ "$(jq -r .outcome "$work/recorded.json")" = "unfinished" ]; then
  echo "e2e: the derby was not decided within 120 s"; failed=1
fi
if [ "$(ls "$work"/data/replays | wc -l)" -ne 1 ]; then
  echo "e2e: the replay recorded itself"; failed=1
fi
if [ -f "$work/prefs.before" ] && ! cmp -s "$work/prefs.before" "$work/data/prefs.sqlite3"; then
  echo "e2e: the replay changed the store"; failed=1
fi

# refused CASE FILE TEXT: exit 1, and the one error line names the file and the reason.
refused() {
  local out code
  out=$("$bin" --headless --replay "$2" --data-dir "$work/data" 2>&1)
  code=$?
  if [ "$code" -ne 1 ] || [ "$(grep -c "replay $2: " <<<"$out")" -ne 1 ] || ! grep -qF -- "$3" <<<"$out"; then
    echo "e2e: $1 gave exit $code, wanted 1 with one line holding: $3"; echo "$out" | tail -n 5; failed=1
  fi
}
sed 's/"levelAI":0/"levelAI":7/' "$replay" >"$work/damaged.json"
refused "a changed replay" "$work/damaged.json" "checksum"
head -c 100 "$replay" >"$work/cut.json"
refused "a cut replay" "$work/cut.json" "damaged"
refused "a missing replay" "$work/none.json" "cannot be read"
# sealed FILTER OUT: the replay changed by a jq filter, sealed with a checksum of its own.
sealed() {
  jq -c "del(.checksum) | $1" "$replay" | tr -d '\n' >"$work/body.json"
  local sum
  sum=$(python3 - "$work/body.json" <<'PY'
import sys
h = 0xcbf29ce484222325
for c in open(sys.argv[1], 'rb').read():
    h = ((h ^ c) * 0x100000001b3) & 0xffffffffffffffff
print('%016x' % h)
PY
)
  jq -c --arg s "$sum" '.checksum = $s' "$work/body.json" >"$2"
}
sealed '.build = "0.0.1"' "$work/foreign.json"
refused "another build's replay" "$work/foreign.json" "recorded by build 0.0.1"
# A replay writes nothing: not even one that names the garage as its scene.
cp "$work/data/Vehicle0.json" "$work/vehicle.before"
sealed '.scene = "garage"' "$work/garage.json"
refused "a replay of the garage" "$work/garage.json" "no battle"
sealed '.vehicleFile = "{\"totalBlock\":2}"' "$work/broken_vehicle.json"
refused "a replay with a broken vehicle" "$work/broken_vehicle.json" "vehicle"
cmp -s "$work/vehicle.before" "$work/data/Vehicle0.json" || { echo "e2e: a refused replay wrote the vehicle"; failed=1; }
exit $failed
