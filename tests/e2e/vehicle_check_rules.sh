#!/usr/bin/env bash
# vehicle-tool check applies the garage's rules and names the one each problem breaks: a file
# holding the cabin alone, blocks stacked on one spot, a block off the vehicle, too heavy a
# load, and (with --capacity) more blocks than the player's capacity.
set -u
tool="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work" || exit 1
here="$(cd "$(dirname "$0")/../.." && pwd)"
starter="$here/assets/VehicleStart/Vehicle_start.json"
failed=0
# with(name, jq filter on the starter)
with() { jq -c "$2" "$starter" >"$work/$1.json"; }
with stacked '.nameBlock += [range(7)|"Block_x1"] | .posX += [range(7)|-0.5] | .posY += [range(7)|0.23] | .posZ += [range(7)|-1.5] | .rotX += [range(7)|0] | .rotY += [range(7)|0] | .rotZ += [range(7)|-0.7] | .rotW += [range(7)|0.7] | .totalBlock += 7'
with loose '.nameBlock += ["Block_x1"] | .posX += [5] | .posY += [5] | .posZ += [5] | .rotX += [0] | .rotY += [0] | .rotZ += [0] | .rotW += [1] | .totalBlock += 1'
with heavy '.nameBlock += [range(12)|"Block_corner"] | .posX += [range(12)|(. * 3 + 20)] | .posY += [range(12)|0] | .posZ += [range(12)|0] | .rotX += [range(12)|0] | .rotY += [range(12)|0] | .rotZ += [range(12)|0] | .rotW += [range(12)|1] | .totalBlock += 12'
echo '{}' >"$work/empty.json"
expect() {  # file rule [option...]
  local file="$1" rule="$2"; shift 2
  out=$("$tool" check "$@" "$work/$file.json"); rc=$?
  if [ $rc -ne 1 ] || ! grep -q "^  $rule: " <<<"$out"; then
    echo "e2e: $file: expected exit 1 and a \"$rule\" problem, got exit $rc:"; echo "$out" | sed -n '/problems/,$p'
    failed=1
  fi
}
expect empty blocks
expect stacked collision
expect loose connection
expect heavy mass
cp "$starter" "$work/starter.json"
expect starter capacity --capacity 8
"$tool" check --capacity 9 "$starter" | grep -q "problems: none" || { echo "e2e: the starter fits a capacity of 9"; failed=1; }
"$tool" check --capacity x "$starter" 2>/dev/null; [ $? -eq 2 ] || { echo "e2e: a bad --capacity is no usage error"; failed=1; }
exit $failed
