#!/usr/bin/env bash
# scripts/bench exits non-zero when a slow test fails.
source "$(dirname "$0")/mini_project.sh" setup local-services bench
cat > "$mini/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(mini LANGUAGES NONE)
enable_testing()
add_test(NAME quick COMMAND true)
add_test(NAME load_Slow COMMAND sh -c [[exit "${SLOW_RESULT:-0}"]])
set_tests_properties(load_Slow PROPERTIES LABELS slow)
CMAKE
write_presets ''

SLOW_RESULT=0 "$mini/scripts/bench" >/dev/null 2>&1 || fail "bench failed with a passing slow test"
if SLOW_RESULT=1 "$mini/scripts/bench" >/dev/null 2>&1; then fail "bench hid a failing slow test"; fi
echo "bench slow failure: ok"
