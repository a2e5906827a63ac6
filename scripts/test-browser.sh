#!/usr/bin/env bash
# test-browser.sh: builds the browser game, serves it on 127.0.0.1 and plays it in headless Chromium
# (playwright-core): a phone in portrait with touch and a desktop in landscape with mouse and keys.
# Served as a production host would, precompressed copies included (scripts/serve_dist.py). Prints the
# download sizes, the page-load-to-main-menu and Start-to-puzzle times, the wasm heap and the loop and CPU
# figures at rest; keeps the screenshots in build/web/screenshots. Runs every tests/browser/*_test.mjs.
# Installs what it needs
# (scripts/install-deps.sh, through build-web.sh, and the test's npm packages).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh

if [ ! -d tests/browser/node_modules/playwright-core ] || [ tests/browser/package-lock.json -nt tests/browser/node_modules ]; then
  (cd tests/browser && npm ci --no-audit --no-fund)
  touch tests/browser/node_modules
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 scripts/serve_dist.py build/web/dist "$port" >build/web/serve.log 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

rm -rf build/web/screenshots
# Each test file drives Chromiums of its own on a software GPU: a few at a time, so that a many-core
# machine does not starve them into timeouts (the runner's default is one file per core).
concurrency=$(( $(nproc) > 5 ? 4 : ($(nproc) > 1 ? $(nproc) - 1 : 1) ))
HEXALUME_URL="http://127.0.0.1:$port/" CHROMIUM="$(command -v chromium)" \
  HEXALUME_SCREENSHOTS="$PWD/build/web/screenshots" \
  node --test --test-concurrency="$concurrency" --test-reporter=spec tests/browser/*_test.mjs
echo "Screenshots: $(ls build/web/screenshots/*.png | tr '\n' ' ')"
