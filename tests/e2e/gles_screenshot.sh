#!/usr/bin/env bash
# The phone path from the command line: --gles --quality 0 screenshots of the derby and the
# garage log an OpenGL ES context and write a picture of the asked size; without --gles, where
# desktop GL 3.3 is missing (Mesa told to offer 3.0 only), the game falls back to ES by itself.
# Exit 77 (skipped) when this machine makes no GL context at all.
set -u
bin="$1"; work="$2"
# Under AddressSanitizer the leak check at exit stops every thread, and Mesa's ES driver threads
# sometimes crash its tracer ("Tracer caught signal 11") after the picture is written. Memory
# errors are still caught; only the exit-time leak scan is off for this driver path.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0
for scene in derby garage; do
  out=$("$bin" --gles --quality 0 --scene "$scene" --screenshot "$work/$scene.png" --size 320x180 \
        --frames 5 --data-dir "$work/data" 2>&1)
  code=$?
  if grep -qF "no OpenGL context could be made" <<<"$out"; then
    echo "e2e: no GL context on this machine"
    exit 77
  fi
  if [ "$code" -ne 0 ] || ! grep -q "GL: OpenGL ES 3\." <<<"$out" || [ ! -s "$work/$scene.png" ]; then
    echo "e2e: --gles screenshot of $scene gave exit $code"
    echo "$out" | tail -n 5
    failed=1
  fi
  # PNG header: width and height as big-endian words at bytes 16..23.
  size=$(od -An -tu1 -j16 -N8 "$work/$scene.png" 2>/dev/null | tr -s ' ')
  if [ "$size" != " 0 0 1 64 0 0 0 180" ]; then
    echo "e2e: $scene.png is not 320x180 (header bytes:$size)"
    failed=1
  fi
done
# Mesa's override makes a 3.3 core context fail; other drivers ignore it (then nothing to check).
out=$(MESA_GL_VERSION_OVERRIDE=3.0 "$bin" --scene derby --screenshot "$work/fallback.png" --size 320x180 \
      --frames 2 --data-dir "$work/data" 2>&1)
code=$?
if grep -qF "no OpenGL 3.3 context" <<<"$out"; then
  if [ "$code" -ne 0 ] || ! grep -q "GL: OpenGL ES 3\." <<<"$out"; then
    echo "e2e: no fallback to OpenGL ES without desktop GL 3.3 (exit $code)"
    echo "$out" | tail -n 5
    failed=1
  fi
fi
exit $failed
