#!/usr/bin/env bash
# test.sh: installs what is needed, then runs every test: the browser game played in headless Chromium,
# and the native suite built with AddressSanitizer and UndefinedBehaviorSanitizer (unit, whole-game, window
# and fuzz-corpus tests, the scene data check, and each benchmark run once on a tiny workload).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

scripts/test-browser.sh

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
