#!/usr/bin/env bash
# The operator's status page in a real browser: headless Chromium opens /status of a running
# web service (trusting exactly the service's certificate by its key, never every
# certificate), shows the registered game server, and leaves a phone-sized screenshot.
# usage: web_status_chromium.sh WEB WORKDIR [SCREENSHOT]      exits 77 without chromium
set -u
web="$1"; work="$2"; shot="${3:-$2/status.png}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
browser=$(command -v chromium || true)
[ -n "$browser" ] || { echo "web_status_chromium: SKIPPED: chromium not installed (scripts/setup installs it)"; exit 77; }
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0
fail() { echo "e2e: $*"; failed=1; }
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; }
trap cleanup EXIT

"$here/scripts/local-services" "$work/local" >/dev/null || exit 1
ca="$work/local/localhost.crt"
"$web" --port 0 --bind 127.0.0.1 --db "sqlite:$work/web.sqlite3" --cert "$ca" --key "$work/local/localhost.key" \
  --directory-token "$work/local/directory.token" >"$work/web.log" 2>&1 &
pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on \([0-9]*\).*/\1/p' "$work/web.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/web.log"; exit 1; }
base="https://127.0.0.1:$port"

# One game server reports, two installs and a day of activity come in.
post() { curl -s --cacert "$ca" "$@"; }
post -H "X-Directory-Token: $(cat "$work/local/directory.token")" \
  --data "name=EU Arena 1&address=127.0.0.1&port=7777&players=3&max=15&version=1.7" "$base/directory/heartbeat" >/dev/null
post -H "X-Directory-Token: $(cat "$work/local/directory.token")" \
  --data "name=Full House&address=127.0.0.1&port=7778&players=15&max=15&version=1.7" "$base/directory/heartbeat" >/dev/null
for day in 29.12.26 30.12.26 30.12.26; do
  post --data "command=regInstal&nameGame=Blockbrawl&dateInst=$day" "$base/myScripts/GameInstal.php" >/dev/null
  post --data "command=dailyActivity&nameGame=Blockbrawl&dateActivity=$day" "$base/myScripts/GameInstal.php" >/dev/null
done

# The browser trusts this one key only.
spki=$(openssl x509 -in "$ca" -pubkey -noout | openssl pkey -pubin -outform der | openssl dgst -sha256 -binary | base64)
chrome() {
  timeout 60 "$browser" --headless=new --no-sandbox --disable-gpu --no-first-run --disable-extensions \
    --disable-background-networking --disable-component-update --disable-sync --user-data-dir="$work/profile" \
    --ignore-certificate-errors-spki-list="$spki" "$@" 2>>"$work/chromium.log"
}
chrome --dump-dom "$base/status" >"$work/status.html"
grep -q "EU Arena 1" "$work/status.html" || fail "the page does not show the registered server"
grep -q "<td class=\"full\">15/15</td>" "$work/status.html" || fail "the full server is not marked full"
grep -q "<svg" "$work/status.html" || fail "the page has no chart"
mkdir -p "$(dirname "$shot")"
chrome --window-size=412,915 --hide-scrollbars --screenshot="$shot" "$base/status" >/dev/null
[ -s "$shot" ] || fail "no screenshot"
# Without the key's pin the browser refuses the page.
timeout 60 "$browser" --headless=new --no-sandbox --disable-gpu --user-data-dir="$work/profile2" --dump-dom \
  "$base/status" >"$work/refused.html" 2>>"$work/chromium.log"
grep -q "EU Arena 1" "$work/refused.html" && fail "a browser without the certificate was shown the page"
kill -TERM "$pid"; wait "$pid"; pid=""
[ $failed -eq 0 ] && echo "e2e: status page ok ($shot)"
exit $failed
