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
  # A process still running well past its time is stuck in the game: it is stopped and reported as dead.
  timeout -k 30 $((seconds + 600)) \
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
died=0
for i in $(seq 0 $((processes - 1))); do
  log="$logs/process-$i.log"
  total=$(grep -m1 '^soak total:' "$log" || true)
  first=$(grep -m1 '^soak run seed' "$log" | awk '{print $4}')
  last=$(grep '^soak run seed' "$log" | tail -1 | awk '{print $4}')
  if [ -z "$total" ]; then
    # The process died (a sanitizer report, a hang): its last seed started is the one to replay.
    echo "process $i died in $(grep '^soak run seed' "$log" | tail -1 | sed 's/^soak run //')"
    tail -30 "$log"
    died=$((died + 1))
    continue
  fi
  process_frames=$(echo "$total" | awk '{print $3}')
  process_runs=$(echo "$total" | awk '{print $6}')
  echo "process $i: seeds $first to $last, $process_frames frames in $process_runs runs (${total#*failing; })"
  frames=$((frames + process_frames))
  runs=$((runs + process_runs))
done
echo "soak: $frames frames in $runs seeded runs on $processes processes over ${seconds}s"
if grep -h -A1 '^FAILING SEED' "$logs"/*.log; then
  status=1
elif [ $died -gt 0 ]; then
  echo "soak: $died processes died (their seeds above)"
  status=1
else
  echo "soak: no failing seed"
fi
exit $status
