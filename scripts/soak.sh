#!/usr/bin/env bash
# soak.sh: the random-input soak of the whole game for SECONDS on every core (ASan + UBSan build): one
# process per core, each with its own seeds and data folders, playing seeded runs one after another.
# Prints the frames run and every failing seed with the command that replays it; exits non-zero on any
# failure. Logs are kept in build/asan/soak-logs/.
#   scripts/soak.sh SECONDS [PROCESSES]        e.g. nice -n 19 scripts/soak.sh 1800
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/soak.sh SECONDS [PROCESSES]}
processes=${2:-$(nproc)}

scripts/install-deps.sh || echo "soak.sh: some packages could not be installed; building anyway" >&2
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target tests_soak

logs=build/asan/soak-logs
rm -rf "$logs"
mkdir -p "$logs"
# Seeds: a fresh base per soak, a million apart per process, so that no two processes play the same game.
base=$(( $(od -An -N3 -tu4 /dev/urandom | tr -d ' ') * 1000000000 ))
export HEXALUME_RESOURCES="$PWD/resources"
echo "soak: $processes processes for ${seconds}s, first seeds $base + 1000000 * i"
pids=()
for i in $(seq 0 $((processes - 1))); do
  build/asan/tests/tests_soak --gtest_filter=Soak.RandomInput --seconds "$seconds" --seed $((base + 1000000 * i)) \
    >"$logs/process-$i.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done

frames=0
runs=0
for i in $(seq 0 $((processes - 1))); do
  log="$logs/process-$i.log"
  total=$(grep -m1 '^soak total:' "$log" || true)
  if [ -z "$total" ]; then
    # The process died (a sanitizer report, say): its last seed started is the one to replay.
    echo "process $i died; last seed it started: $(grep '^soak run seed' "$log" | tail -1)"
    tail -30 "$log"
    status=1
    continue
  fi
  frames=$((frames + $(echo "$total" | awk '{print $3}')))
  runs=$((runs + $(echo "$total" | awk '{print $6}')))
done
echo "soak: $frames frames in $runs seeded runs on $processes processes over ${seconds}s"
if grep -h -A1 '^FAILING SEED' "$logs"/*.log; then
  status=1
else
  echo "soak: no failing seed"
fi
exit $status
