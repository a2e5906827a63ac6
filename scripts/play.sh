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

# Otherwise the desktop game: a window on this machine's display. Options after play.sh go to the game
# (build/release/app/hexalume --help lists them).
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target hexalume
exec build/release/app/hexalume "$@"
