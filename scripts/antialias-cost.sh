#!/usr/bin/env bash
# antialias-cost.sh: what multisampling costs on the desktop: the release game in a window (under Xvfb
# when no display is set) turning the cube for a few hundred frames, with 4 samples per pixel and with
# none, twice each; prints the CPU time per frame of every thread (Mesa's software renderer included).
# The browser's figure: tests/browser/antialias_cost.mjs (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release -j8 --target hexalume >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo "wait-shown NewGameButton"
  echo "wait 3"
  printf 'press NewGameButton\nwait 5\npress StartPuzzleButton\nwait 30\ntry-press InstructionsCloseButton\nwait 10\n'
  echo "hold ArrowLeft 400"
  echo "quit"
} >"$work/turn.txt"

cat >"$work/run.sh" <<RUN
HEXALUME_DATA_DIR="$work/data" "$PWD/build/release/app/hexalume" --size 1280x800 --samples "\$1" --frame-times \\
  --script "$work/turn.txt"
RUN
runner() {
  if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 1920x1200x24" bash "$work/run.sh" "$1"; else bash "$work/run.sh" "$1"; fi
}
for samples in 4 0 4 0; do
  runner "$samples" | grep '^frames'
done
