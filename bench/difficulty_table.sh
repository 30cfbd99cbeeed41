#!/usr/bin/env bash
# The derby's difficulty table: the starter vehicle and the starter with its first 920 $ of
# purchases (a rocket turret on a second frame block, a machine gun on the cabin, a battery)
# fight autoplay derbies, SEEDS seeds a level for levels FROM to TO, and the table prints the
# share won at each level (won/lost/draw, mean game seconds, mean pay).
# Usage: [ONLY="starter|920"] [BB_JOBS=3] difficulty_table.sh BUILD_DIR [SEEDS] [FROM] [TO]
set -u
build="$1"; seeds="${2:-20}"; from="${3:-0}"; to="${4:-5}"
bin="$build/game/blockbrawl"; tools="$build/tools"
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${BB_JOBS:-3}"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
declare -A vehicles=([starter]="$here/assets/VehicleStart/Vehicle_start.json"
                     [920]="$here/bench/vehicles/starter_plus_920.json")
for name in starter 920; do
  "$tools/vehicle-tool" check "${vehicles[$name]}" >/dev/null || { echo "difficulty: $name fails the check"; exit 1; }
done

one() {  # name vehicle-file level seed
  local data="$work/$1-$3-$4"
  mkdir -p "$data" && cp "$2" "$data/Vehicle0.json"
  "$tools/prefs-tool" --data-dir "$data" set levelAI "$3" >/dev/null
  "$bin" --headless --scene derby --autoplay --seed "$4" --data-dir "$data" --report "$data/r.json" >/dev/null 2>&1
  echo "$1 $3 $4 $(jq -r '[.outcome, .simSeconds, .moneyPaid] | @tsv' "$data/r.json" 2>/dev/null || echo failed)"
}
export -f one
export work bin tools
for name in ${ONLY:-starter 920}; do
  for ((level = from; level <= to; ++level)); do
    for ((seed = 1; seed <= seeds; ++seed)); do echo "$name ${vehicles[$name]} $level $seed"; done
  done
done | xargs -P "$jobs" -L 1 bash -c 'one "$@"' _ >"$work/results.txt"

printf 'level  %-28s  %-28s\n' "starter: won/lost/draw, s, \$" "starter+920\$: won/lost/draw, s, \$"
for ((level = from; level <= to; ++level)); do
  row="$(printf '%5d' "$level")"
  for name in starter 920; do
    cell=$(awk -v n="$name" -v l="$level" '$1 == n && $2 == l {
        if ($4 == "won") w++; else if ($4 == "lost") lo++; else if ($4 == "draw") d++; else u++
        s += $5; m += $6; c++ }
      END { printf "%2d/%2d/%2d%s %3.0f%% %5.1fs %4.0f$", w, lo, d, (u ? " ?" u : ""), 100 * w / c, s / c, m / c }' \
      "$work/results.txt")
    row="$row  $(printf '%-28s' "$cell")"
  done
  echo "$row"
done
