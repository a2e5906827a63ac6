#!/usr/bin/env python3
"""made_puzzles_test.py: tests/browser/made_puzzles.txt is what the native tool makes today.

The browser test makes the same 100 daily puzzles in the page and compares them with that file, so the
file must be the native build's own output. Usage: made_puzzles_test.py PUZZLEGEN REPOSITORY_ROOT
"""
import subprocess
import sys
from pathlib import Path

COMMAND = ["--made", "daily=2026-12-24", "--days", "100"]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    tool, root = sys.argv[1], Path(sys.argv[2])
    recorded = (root / "tests" / "browser" / "made_puzzles.txt").read_text(encoding="ascii").splitlines()
    made = subprocess.run([tool, *COMMAND], check=True, capture_output=True, text=True).stdout.splitlines()
    differing = [i for i in range(max(len(recorded), len(made)))
                 if i >= len(recorded) or i >= len(made) or recorded[i] != made[i]]
    for i in differing[:10]:
        print(f"line {i + 1}: recorded {recorded[i][:40] if i < len(recorded) else '(none)'}... "
              f"tool {made[i][:40] if i < len(made) else '(none)'}...")
    if differing or len(made) != 100:
        sys.exit(f"{len(differing)} of {len(made)} lines differ: if the generator changed on purpose, run "
                 f"hexalume-puzzlegen {' '.join(COMMAND)} > tests/browser/made_puzzles.txt")
    print(f"hexalume-puzzlegen {' '.join(COMMAND)} makes the {len(made)} recorded puzzles")


if __name__ == "__main__":
    main()
