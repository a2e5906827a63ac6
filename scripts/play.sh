#!/usr/bin/env bash
# play.sh: installs what is needed, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

# play.sh --web [PORT]: builds the browser game instead and serves it at http://127.0.0.1:PORT/
# (default 8080) for a browser on this machine.
if [ "${1:-}" = "--web" ]; then
  scripts/build-web.sh
  exec scripts/serve-web.sh "${2:-8080}"
fi

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -x build/release/app/hexalume ]; then
  exec build/release/app/hexalume "$@"
fi
echo "The playable desktop game is not built yet. What exists today is the engine core and the cube model;"
echo "the test command (scripts/test.sh) exercises them headless."
exit 1
