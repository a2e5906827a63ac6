#!/usr/bin/env bash
# compare_qqwing.sh: our classic 9x9 solver and grader next to qqwing's, on puzzles qqwing generates.
# Usage: scripts/compare_qqwing.sh [puzzles per difficulty, default 200] [difficulties, default all four]
#   e.g. scripts/compare_qqwing.sh 2000 expert      (BUILD=dir picks the build)
set -euo pipefail

per_level=${1:-200}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}

"$root/scripts/install-deps.sh"  # qqwing is on the one package list
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset release -B "$build" -S "$root" >/dev/null
fi
cmake --build "$build" --target hexalume-puzzlegen >/dev/null 2>&1
gen="$build/tools/hexalume-puzzlegen"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=${2:-simple easy intermediate expert}
for level in $levels; do
    qqwing --generate "$per_level" --difficulty "$level" --one-line | grep -E '^[0-9.]{81}$' > "$work/$level.txt"
done
cat $(for level in $levels; do echo "$work/$level.txt"; done) > "$work/all.txt"
total=$(wc -l < "$work/all.txt")

echo "== Solving $total classic puzzles (uniqueness check: ours counts to 2, qqwing counts solutions)"
ours_line=$("$gen" --classic-solve < "$work/all.txt")
ours_ms=$(echo "$ours_line" | sed -E 's/.* ([0-9.]+) ms total.*/\1/')
theirs_line=$(qqwing --solve --count-solutions --timer --one-line < "$work/all.txt" | grep 'puzzles solved in')
theirs_ms=$(echo "$theirs_line" | awk '{printf "%.3f", $5 * 1000}')
echo "ours:   $ours_line"
echo "qqwing: $theirs_line"
awk -v a="$ours_ms" -v b="$theirs_ms" 'BEGIN { printf "qqwing time / our time = %.2f\n", b / a }'

echo
echo "== Our grades by qqwing's difficulty"
# Puzzles our techniques cannot finish (qqwing's expert ones often need guessing) rank above every
# rating; the rating columns cover the puzzles we finish.
printf "%-13s %7s %6s %6s %6s %6s   %s\n" qqwing beyond mean min median max "our labels"
for level in $levels; do
    "$gen" --classic-grade < "$work/$level.txt" | sort -n | awk -v level="$level" '
        $2 == "Unsolved" { beyond++; labels[$2]++; next }
        { n++; r[n] = $1; s += $1; labels[$2]++ }
        END {
            out = ""; for (l in labels) out = out l ":" labels[l] " ";
            total = n + beyond
            if (n == 0) { printf "%-13s %6.1f%% %6s %6s %6s %6s   %s\n", level, 100, "-", "-", "-", "-", out; exit }
            printf "%-13s %6.1f%% %6.2f %6.1f %6.1f %6.1f   %s\n", level, 100 * beyond / total, s / n, r[1],
                   r[int((n + 1) / 2)], r[n], out
        }'
done
