#!/usr/bin/env bash
# bench-compare.sh: the puzzle benchmarks (bench/puzzles) of an earlier revision and of the working tree,
# run by turns in one session on one core, each figure with its ratio before / after.
#
#   scripts/bench-compare.sh REVISION [FILTER] [ROUNDS]
#
# FILTER is a benchmark regex (default: the per-grade generator runs and the grading of shipped puzzles);
# each side runs ROUNDS times (default 2) and keeps its best figures. The earlier revision is built in
# build/compare-REV with the working tree's benchmark source, so both measure the same cases (it must
# be a revision that has solver/generator.h).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rev=${1:?usage: scripts/bench-compare.sh REVISION [FILTER] [ROUNDS]}
filter=${2:-'BM_CubeGenerateTier|BM_CubeGradeShipped'}
rounds=${3:-2}
core=$(($(nproc) - 1))

old="$root/build/compare-$(git -C "$root" rev-parse --short "$rev")"
if [ ! -x "$old/build/release/bench/puzzles/bench_puzzles" ]; then
  rm -rf "$old"
  mkdir -p "$old"
  git -C "$root" archive "$rev" | tar -x -C "$old"
  cp "$root/bench/puzzles/puzzles_bench.cpp" "$root/bench/puzzles/CMakeLists.txt" "$old/bench/puzzles/"
  (cd "$old" && cmake --preset release >/dev/null && cmake --build --preset release --target bench_puzzles >/dev/null)
fi
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target bench_puzzles >/dev/null)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq 1 "$rounds"); do
  for side in before after; do
    dir=$([ "$side" = before ] && echo "$old" || echo "$root")
    taskset -c "$core" "$dir/build/release/bench/puzzles/bench_puzzles" --benchmark_filter="$filter" \
      --benchmark_format=json >"$out/$side-$round.json" 2>/dev/null
  done
done

python3 - "$out" "$rounds" "$rev" "$core" <<'EOF'
import json, sys
out, rounds, rev, core = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
best = {}
for side in ("before", "after"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{out}/{side}-{r}.json"))["benchmarks"]:
            for figure in ("median_us", "worst_us"):
                if figure in b:
                    key = (b["name"], figure, side)
                    best[key] = min(best.get(key, float("inf")), b[figure])
names = sorted({k[0] for k in best}, key=lambda n: [k[0] for k in best].index(n))
print(f"before: {rev}, after: working tree; one core ({core}), best of {rounds} runs each, taken by turns")
print(f"{'benchmark':44} {'figure':10} {'before ms':>10} {'after ms':>10} {'ratio':>7}")
for n in names:
    for figure in ("median_us", "worst_us"):
        if (n, figure, "before") in best and (n, figure, "after") in best:
            b, a = best[(n, figure, "before")] / 1000, best[(n, figure, "after")] / 1000
            print(f"{n:44} {figure[:-3]:10} {b:10.2f} {a:10.2f} {b / a:6.2f}x")
EOF
