#!/usr/bin/env bash
# lighthouse.sh: builds the browser game, serves it on 127.0.0.1 and audits the page's accessibility with
# Lighthouse (the npm package pinned in tools/lighthouse, mobile defaults) in Debian's Chromium. Prints
# the score and every audit that lost points; the full report goes to build/web/lighthouse.json.
# Exits non-zero below 1.0.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh >/dev/null

if [ ! -d tools/lighthouse/node_modules/lighthouse ] || [ tools/lighthouse/package-lock.json -nt tools/lighthouse/node_modules ]; then
  (cd tools/lighthouse && npm ci --no-audit --no-fund)
  touch tools/lighthouse/node_modules
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory build/web/dist "$port" >build/web/serve-lighthouse.log 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

flags="--headless=new --disable-gpu --use-angle=swiftshader --enable-unsafe-swiftshader --no-first-run"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
report=build/web/lighthouse.json
CHROME_PATH=/usr/bin/chromium tools/lighthouse/node_modules/.bin/lighthouse "http://127.0.0.1:$port/" \
  --only-categories=accessibility --output=json --output-path="$report" --chrome-flags="$flags" --quiet

node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const score = r.categories.accessibility.score;
console.log(`Lighthouse accessibility score: ${score.toFixed(2)} (Lighthouse ${r.lighthouseVersion}, ${r.configSettings.formFactor})`);
for (const ref of r.categories.accessibility.auditRefs) {
  const a = r.audits[ref.id];
  if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`  lost: ${a.id}: ${a.title}`);
}
process.exit(score >= 1 ? 0 : 1);
' "$report"
