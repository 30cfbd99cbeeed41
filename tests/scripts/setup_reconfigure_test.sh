#!/usr/bin/env bash
# scripts/setup applies a changed preset to an existing build folder, and drops a cache
# variable the preset no longer sets.
source "$(dirname "$0")/mini_project.sh" setup local-services
cat > "$mini/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(mini LANGUAGES NONE)
message(STATUS "flavour=${FLAVOUR} extra=${EXTRA}")
CMAKE
cache="$mini/build/release/CMakeCache.txt"

write_presets '"FLAVOUR": "plain", "EXTRA": "yes"'
"$mini/scripts/setup" release >/dev/null
grep -q '^FLAVOUR:.*=plain$' "$cache" || fail "first configure did not set FLAVOUR"

write_presets '"FLAVOUR": "spicy"'
"$mini/scripts/setup" release >/dev/null
grep -q '^FLAVOUR:.*=spicy$' "$cache" || fail "changed FLAVOUR was not applied"
if grep -q '^EXTRA:' "$cache"; then fail "EXTRA stayed in the cache after the preset dropped it"; fi

# Unchanged settings leave the configured build alone.
touch -d '2000-01-01' "$cache"
"$mini/scripts/setup" release >/dev/null
[ "$(stat -c %Y "$cache")" -eq "$(date -d '2000-01-01' +%s)" ] || fail "unchanged preset reconfigured"
echo "setup reconfigure: ok"
