#!/usr/bin/env bash
# lighthouse.sh: scores the served browser game with Lighthouse (npm package, in tests/browser), its
# default mobile settings (a mid-range phone on a throttled network and CPU), in Debian's Chromium.
# Prints the category scores, the performance metrics and any accessibility audit that lost points; keeps
# the report in build/web/lighthouse.json.
# Usage: lighthouse.sh [DIST]   (default build/web/dist; build first with scripts/build-web.sh)
# Scores move a few hundredths from run to run.
set -euo pipefail
cd "$(dirname "$0")/.."

dist=${1:-build/web/dist}
if [ ! -f "$dist/index.html" ]; then
  echo "Nothing to score in $dist: run scripts/build-web.sh first." >&2
  exit 1
fi
if [ ! -x tests/browser/node_modules/.bin/lighthouse ] || [ tests/browser/package-lock.json -nt tests/browser/node_modules ]; then
  (cd tests/browser && npm ci --no-audit --no-fund)
  touch tests/browser/node_modules
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 scripts/serve_dist.py "$dist" "$port" >build/web/lighthouse-serve.log 2>&1 &
server=$!
profile=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$profile"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

sandbox=""
if [ "$(id -u)" -eq 0 ]; then sandbox="--no-sandbox"; fi
report=build/web/lighthouse.json
CHROME_PATH="$(command -v chromium)" tests/browser/node_modules/.bin/lighthouse "http://127.0.0.1:$port/" \
  --quiet --output=json --output-path="$report" \
  --chrome-flags="--headless=new $sandbox --use-angle=swiftshader --enable-unsafe-swiftshader --disable-gpu \
--disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync \
--user-data-dir=$profile"

node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const cats = Object.values(r.categories).map((c) => `${c.title} ${c.score === null ? "n/a" : c.score.toFixed(2)}`);
console.log("Lighthouse (mobile): " + cats.join(", "));
for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
                  "cumulative-layout-shift", "interactive", "bootup-time", "mainthread-work-breakdown",
                  "total-byte-weight"]) {
  const a = r.audits[id];
  if (a) console.log(`  ${a.title}: ${a.displayValue || a.numericValue}`);
}
const boot = r.audits["bootup-time"];
for (const item of (boot && boot.details && boot.details.items) || []) {
  console.log(`    ${item.url}: script evaluation ${Math.round(item.scripting)} ms, parse and compile ${Math.round(item.scriptParseCompile)} ms`);
}
// Whatever cost the page accessibility points.
for (const ref of r.categories.accessibility ? r.categories.accessibility.auditRefs : []) {
  const a = r.audits[ref.id];
  if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`  accessibility lost on ${a.id}: ${a.title}`);
}
const lcp = r.audits["largest-contentful-paint-element"];
const node = lcp && lcp.details && lcp.details.items && lcp.details.items[0] && lcp.details.items[0].items &&
  lcp.details.items[0].items[0] && lcp.details.items[0].items[0].node;
if (node) console.log(`  Largest contentful paint element: ${node.snippet}`);
' "$report"
