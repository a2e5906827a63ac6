#!/usr/bin/env python3
"""compact_json.py: writes a JSON file again without its layout whitespace (same members, same order).

Usage: compact_json.py IN OUT

The browser build ships the scene data this way: a third of the bytes, and less text to read at start.
A member named twice in one object is refused, since the copy would keep only one of them.
"""
import json
import sys


def no_repeats(pairs):
    keys = [key for key, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("a member is named twice in one object")
    return dict(pairs)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        data = json.load(f, object_pairs_hook=no_repeats)
    with open(target, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, separators=(",", ":"))


if __name__ == "__main__":
    main()
