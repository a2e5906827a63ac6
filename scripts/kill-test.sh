#!/usr/bin/env bash
# kill-test.sh: the game, playing and saving on the headless host in a child process, killed with SIGKILL at
# random moments of its saves KILLS times (default 1000; ASan + UBSan build). Each time the save file must
# load as a whole game that is the last finished save or the one in flight. Prints the figures.
#   scripts/kill-test.sh [KILLS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

kills=${1:-1000}
seed_option=()
if [ $# -ge 2 ]; then seed_option=(--seed "$2"); fi

scripts/install-deps.sh || echo "kill-test.sh: some packages could not be installed; building anyway" >&2
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target tests_soak
HEXALUME_RESOURCES="$PWD/resources" build/asan/tests/tests_soak --gtest_filter='SaveKill.*' --kills "$kills" "${seed_option[@]}"
