#!/usr/bin/env bash
# serve-web.sh: serves the built browser game (build/web/dist) on this machine only, sending the build's
# precompressed copies where the browser accepts them (scripts/serve_dist.py).
# Usage: serve-web.sh [PORT]   (default 8080; build first with scripts/build-web.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-8080}
dist=build/web/dist
if [ ! -f "$dist/index.html" ]; then
  echo "Nothing to serve in $dist: run scripts/build-web.sh first." >&2
  exit 1
fi
echo "Hexalume is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 scripts/serve_dist.py "$dist" "$port"
