#!/usr/bin/env python3
"""scene_data_test.py: resources/scene.json is what tools/scene/make_scene.py writes today.

The generator writes into the resources folder of the tree it sits in, so it runs from a copy of it and of
what it reads in a scratch tree and the committed file is left alone. Usage: scene_data_test.py REPOSITORY_ROOT
"""
import difflib
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# The generator and the files it reads, relative to the repository root.
GENERATOR = Path("tools", "scene", "make_scene.py")
INPUTS = [GENERATOR, Path("game", "aids", "theme_colours.inc")]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = Path(sys.argv[1])
    committed = (root / "resources" / "scene.json").read_text(encoding="utf-8")
    with tempfile.TemporaryDirectory(prefix="hexalume-scene-") as scratch:
        for source in INPUTS:
            (Path(scratch) / source).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(root / source, Path(scratch) / source)
        (Path(scratch) / "resources").mkdir()
        subprocess.run([sys.executable, str(Path(scratch) / GENERATOR)], check=True)
        generated = (Path(scratch) / "resources" / "scene.json").read_text(encoding="utf-8")
    if generated == committed:
        print("resources/scene.json matches tools/scene/make_scene.py")
        return
    diff = difflib.unified_diff(committed.splitlines(), generated.splitlines(), "resources/scene.json (committed)",
                                "make_scene.py output", lineterm="", n=2)
    lines = list(diff)
    print("\n".join(lines[:60]))
    if len(lines) > 60:
        print(f"... {len(lines) - 60} more diff lines")
    sys.exit("resources/scene.json differs from what tools/scene/make_scene.py writes: "
             "run python3 tools/scene/make_scene.py and commit the result")


if __name__ == "__main__":
    main()
