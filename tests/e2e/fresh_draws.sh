#!/usr/bin/env bash
# Launches without --seed draw anew: four fresh installations do not all draw the same three
# daily tasks (all the same by chance: about one in ten million), while two launches with the
# same --seed draw the same.
set -u
bin="$1"; tool="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work" || exit 1

# draw DIR [ARGS...]: a fresh installation's first garage; prints its three task kinds.
draw() {
  local dir="$1"; shift
  "$bin" --headless --frames 30 --data-dir "$dir" --fresh-data "$@" >/dev/null 2>&1 || return 1
  local kinds=""
  for slot in 0 1 2; do
    kinds+="$("$tool" --data-dir "$dir" get-protected "curTask_$slot")," || return 1
  done
  echo "$kinds"
}

declare -A seen=()
for run in 1 2 3 4; do
  kinds=$(draw "$work/unseeded$run") || { echo "e2e: launch $run drew no tasks"; exit 1; }
  echo "launch $run: $kinds"
  seen["$kinds"]=1
done
if [ "${#seen[@]}" -lt 2 ]; then
  echo "e2e: four launches without --seed drew the same tasks"
  exit 1
fi
a=$(draw "$work/seeded1" --seed 7) && b=$(draw "$work/seeded2" --seed 7) || exit 1
if [ "$a" != "$b" ]; then
  echo "e2e: the same --seed drew $a and $b"
  exit 1
fi
exit 0
