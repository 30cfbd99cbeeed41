# Sourced by the script tests: copies the named scripts of this repository into a throw-away
# project with no compiler work (LANGUAGES NONE), so each test runs in a second.
# Sets $mini to its folder; the caller writes CMakeLists.txt and CMakePresets.json.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
mini="$(mktemp -d "${TMPDIR:-/tmp}/bb-script-test.XXXXXX")"
trap 'rm -rf "$mini"' EXIT
mkdir -p "$mini/scripts"
for s in "$@"; do cp "$repo/scripts/$s" "$mini/scripts/$s"; done
echo cmake > "$mini/scripts/packages.txt"
export CCACHE_DISABLE=1

# Writes a preset file whose "release" preset sets the given cache variables (JSON members).
write_presets() {
  cat > "$mini/CMakePresets.json" <<JSON
{
  "version": 6,
  "configurePresets": [
    {"name": "release", "generator": "Ninja", "binaryDir": "\${sourceDir}/build/release",
     "cacheVariables": {$1}}
  ],
  "buildPresets": [{"name": "release", "configurePreset": "release"}]
}
JSON
}

fail() {
  echo "FAIL: $*"
  exit 1
}
