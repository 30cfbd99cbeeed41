#!/usr/bin/env bash
# Runs one automation script headless. A "# expect-exit: N" line sets the wanted exit code
# (default 0); "# expect-output: TEXT" lines must each appear in the output.
set -u
bin="$1"; script="$2"; data="$3"
want=$(sed -n 's/^# expect-exit: *//p' "$script" | head -n1)
want="${want:-0}"
out=$("$bin" --headless --data-dir "$data" --fresh-data --seed 1 --script "$script" 2>&1)
code=$?
echo "$out"
if [ "$code" -ne "$want" ]; then
  echo "e2e: exit code $code, wanted $want"
  exit 1
fi
while IFS= read -r text; do
  [ -z "$text" ] && continue
  if ! grep -qF -- "$text" <<<"$out"; then
    echo "e2e: output lacks: $text"
    exit 1
  fi
done < <(sed -n 's/^# expect-output: *//p' "$script")
exit 0
