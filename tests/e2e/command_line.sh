#!/usr/bin/env bash
# Command-line refusals of the game executable: each case names its arguments, the exit code
# it wants and a text its output must hold; the data-folder cases also check what is left.
set -u
bin="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0

# expect CODE TEXT ARGS...: runs the game headless with ARGS.
expect() {
  local want="$1" text="$2"; shift 2
  local out code
  out=$("$bin" --headless --frames 2 "$@" 2>&1)
  code=$?
  if [ "$code" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "e2e: '$*' gave exit $code, wanted $want with: $text"
    echo "$out" | tail -n 5
    failed=1
  fi
}

# still FILE: the refusal kept it.
still() {
  if [ ! -e "$1" ]; then
    echo "e2e: $1 was removed"
    failed=1
  fi
}

data="$work/data"
expect 2 "--quality needs 0, 1 or 2" --data-dir "$data" --quality 5
expect 2 "--quality needs 0, 1 or 2" --data-dir "$data" --quality low
expect 2 "--quality needs a value" --data-dir "$data" --quality
# The level --quality names is the one the scenes' options apply, not the stored one.
printf 'scene derby\nwait 0.2\nprint OptionsGame\n' > "$work/quality.txt"
expect 0 '"QualityGraphics":2' --data-dir "$work/quality" --quality 2 --script "$work/quality.txt"
expect 1 "unknown scene: ../../etc/passwd" --data-dir "$data" --scene ../../etc/passwd
expect 1 "not a regular file" --data-dir "$data" --script "$work"
expect 1 "not a regular file" --data-dir "$data" --script /dev/zero
head -c 1048577 /dev/zero | tr '\0' '#' > "$work/big.txt"
expect 1 "larger than 1048576 bytes" --data-dir "$data" --script "$work/big.txt"

# A folder that is not the game's alone is left as it is, however it is named.
mkdir -p "$work/mine/game"
echo "notes" > "$work/mine/notes.txt"
expect 1 "holds" --data-dir "$work/mine/game/.." --fresh-data
still "$work/mine/notes.txt"
still "$work/mine/game"
mkdir -p "$work/icons-foreign/icons"
echo "x" > "$work/icons-foreign/icons/holiday.jpg"
expect 1 "icons/holiday.jpg" --data-dir "$work/icons-foreign" --fresh-data
still "$work/icons-foreign/icons/holiday.jpg"
mkdir -p "$work/textures-foreign/textures"
echo "x" > "$work/textures-foreign/textures/Bricks.png"
expect 1 "textures/Bricks.png" --data-dir "$work/textures-foreign" --fresh-data
still "$work/textures-foreign/textures/Bricks.png"
echo "x" > "$work/a-file"
expect 1 "is not a folder" --data-dir "$work/a-file" --fresh-data

# The game's own files go, the report of this very run among them.
own="$work/own"
mkdir -p "$own/icons" "$own/textures"
for f in prefs.sqlite3 prefs.sqlite3-wal prefs.sqlite3.broken-20260101-000000 log.txt device_id \
         Vehicle0.json Vehicle3.json.tmp4242 Vehicle1.json.broken-20260101-000000 report.json \
         icons/Block_x1.png icons/Block_x1.sha256 icons/Block_x1.png.tmp \
         textures/Bricks.v1.png textures/FloorTiles.v12.png.tmp4242; do
  echo "old" > "$own/$f"
done
expect 0 "frames=2" --data-dir "$own" --fresh-data --report "$own/report.json"
for f in Vehicle3.json.tmp4242 prefs.sqlite3.broken-20260101-000000 icons/Block_x1.png \
         textures/FloorTiles.v12.png.tmp4242; do
  if [ -e "$own/$f" ]; then
    echo "e2e: --fresh-data left $f"
    failed=1
  fi
done
grep -q '"frames": 2' "$own/report.json" || { echo "e2e: no fresh report"; failed=1; }
exit $failed
