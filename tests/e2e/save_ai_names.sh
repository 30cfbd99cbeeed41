#!/usr/bin/env bash
# vehicle-tool save-ai takes plain names only: no device names in any case, no leading '-',
# and a built-in's name (in any case) only with --replace, which keeps one file per name.
set -u
tool="$1"; work="$2"; here="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$work" && mkdir -p "$work/assets" || exit 1
cp -r "$here/assets/blocks" "$work/assets/" || exit 1
mkdir -p "$work/assets/VehicleAI" && cp "$here/assets/VehicleStart/Vehicle_start.json" "$work/assets/VehicleAI/AI_0.json" || exit 1
vehicle="$here/assets/VehicleStart/Vehicle_start.json"
failed=0
save() { "$tool" --assets "$work/assets" save-ai "$@" "$vehicle" >/dev/null 2>&1; }
for name in con CON nul aux Com1 lpt9 -x --replace "a b" ../up; do
  if save "$name"; then echo "e2e: save-ai took the name '$name'"; failed=1; fi
done
save AI_0 && { echo "e2e: save-ai replaced a built-in without --replace"; failed=1; }
save ai_0 && { echo "e2e: save-ai took a built-in's name in another case"; failed=1; }
save --replace ai_0 || { echo "e2e: save-ai --replace refused a built-in's name"; failed=1; }
save AI_new || { echo "e2e: save-ai refused a new plain name"; failed=1; }
files=$(ls "$work/assets/VehicleAI")
[ "$files" = "$(printf 'AI_0.json\nAI_new.json')" ] || { echo "e2e: the folder holds: $files"; failed=1; }
exit $failed
