#!/usr/bin/env bash
# build-web.sh: builds the browser game (Emscripten, WebGL 2) into build/web and gathers the files to
# serve in build/web/dist: the page, the module (.js, .wasm, .data), the offline worker, the app manifest
# and icons, and the puzzle library. Prints the download sizes. Installs what it needs
# (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/web
dist=$build/dist

scripts/install-deps.sh

# The preset sets the Emscripten toolchain, -fexceptions and the cut-down fonts (web/web_fonts.cmake).
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"

rm -rf "$dist"
mkdir -p "$dist"
cp web/index.html web/manifest.webmanifest "$dist"/
cp "$build"/app/hexalume.js "$build"/app/hexalume.wasm "$build"/app/hexalume.data "$dist"/
cp "$build"/app/hexalume_puzzle_worker.js "$build"/app/hexalume_puzzle_worker.wasm "$dist"/  # makes new puzzles
cp resources/tarnwickpuzzles.xml "$dist"/
gzip -9 -n -c resources/tarnwickpuzzles.xml >"$dist"/tarnwickpuzzles.xml.gz  # what the page fetches
python3 web/make_icons.py "$dist"
# A new build gets a new offline cache: the worker's version is a digest of everything it serves.
version=$(cat "$dist"/* | sha256sum | cut -c1-16)
sed "s/__BUILD_VERSION__/$version/" web/sw.js >"$dist"/sw.js

echo "Browser game in $dist (build $version). Download sizes, raw and gzip:"
total_raw=0
total_gz=0
for f in hexalume.wasm hexalume.js hexalume.data hexalume_puzzle_worker.wasm hexalume_puzzle_worker.js tarnwickpuzzles.xml; do
  raw=$(stat -c %s "$dist/$f")
  gz=$(gzip -9 -c "$dist/$f" | wc -c)
  printf '  %-22s %9d bytes  %9d gzip\n' "$f" "$raw" "$gz"
  # The library and the puzzle worker are fetched after start, the worker when a puzzle is first made.
  if [ "$f" != tarnwickpuzzles.xml ] && [ "${f#hexalume_puzzle_worker}" = "$f" ]; then
    total_raw=$((total_raw + raw))
    total_gz=$((total_gz + gz))
  fi
done
printf '  %-22s %9d bytes  %9d gzip  (wasm + js + data, before the puzzle library)\n' "start download" "$total_raw" "$total_gz"
printf '  %-22s %9d bytes  (the library as fetched after start, unpacked by the browser)\n' "tarnwickpuzzles.xml.gz" \
  "$(stat -c %s "$dist/tarnwickpuzzles.xml.gz")"
