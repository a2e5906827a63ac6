#!/usr/bin/env bash
# fuzz.sh: builds the libFuzzer targets (clang, ASan + UBSan) and fuzzes each for SECONDS (default 60).
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 300 puzzle_string
# Targets are the folders of fuzz/ (all by default). New inputs go to <build>/corpus/<target>; the seed
# corpus in fuzz/<target>/corpus is only read, and fuzz/<target>/<target>.dict, where there is one, is the
# fuzzer's dictionary. Crashing inputs land in <build>/crashes/<target>/.
# The build folder is build/fuzz unless HEXALUME_FUZZ_BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only clang, its fuzzer runtime and the header libraries matter here; a package elsewhere on the list that
# cannot be installed must not stop fuzzing.
scripts/install-deps.sh || echo "fuzz.sh: some packages could not be installed; building anyway" >&2

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/*/; do
    if [ -f "$dir/CMakeLists.txt" ]; then targets+=("$(basename "$dir")"); fi
  done
fi
build=${HEXALUME_FUZZ_BUILD:-build/fuzz}
# The store's targets write, move aside and sync real files for every input: on a memory file system that
# costs nothing, on a disk it slows them twentyfold.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzz}"

for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  echo "== fuzzing $t for ${seconds}s"
  dict=()
  if [ -f "fuzz/$t/$t.dict" ]; then dict=(-dict="fuzz/$t/$t.dict"); fi
  "$build/fuzz/$t/${t}_fuzz" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "fuzz/$t/corpus"
done
