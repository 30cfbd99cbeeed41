#!/usr/bin/env bash
# Autoplay without --seconds runs until the battle's result is in, on the starter vehicle:
# battles that once hung (an opponent killed by its own shot, a lone survivor) end too.
set -u
bin="$1"; tools="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work" || exit 1
here="$(cd "$(dirname "$0")/../.." && pwd)"
failed=0
for run in "derby 1 0" "derby 14 1" "mirror 1 0" "mirror 16 0"; do
  set -- $run
  scene=$1; seed=$2; level=$3
  data="$work/$scene-$seed"
  mkdir -p "$data" && cp "$here/assets/VehicleStart/Vehicle_start.json" "$data/Vehicle0.json" || exit 1
  "$tools/prefs-tool" --data-dir "$data" set levelAI "$level" >/dev/null || exit 1
  "$bin" --headless --scene "$scene" --autoplay --seed "$seed" --data-dir "$data" \
    --report "$data/report.json" >"$data/out.txt" 2>&1 || { echo "e2e: $run: the run failed"; failed=1; continue; }
  outcome=$(jq -r .outcome "$data/report.json")
  case "$outcome" in
    won|lost|draw) ;;
    *) echo "e2e: $scene seed $seed level $level ended \"$outcome\""; failed=1 ;;
  esac
done
exit $failed
