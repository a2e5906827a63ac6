#!/usr/bin/env bash
# build-web.sh: builds the browser game (Emscripten, WebGL 2) into build/web and gathers the files to
# serve in build/web/dist: the page, the module (.js, .wasm, .data), the offline worker, the app manifest
# and icons, and the puzzle library in range-coded parts (made from resources/tarnwickpuzzles.xml by a
# native hexalume-puzzlegen built in build/web-tools). Every file the server sends as it is also gets a
# gzip and a brotli copy beside it for a server that sends
# precompressed files (README, "Serving the browser game"). The whole folder is also packed into one
# archive to host, build/web/hexalume-web-VERSION.tar.gz (the game's version, from the top CMakeLists.txt
# through the manifest the web preset writes). Prints the download sizes. Installs what it needs
# (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/web
dist=$build/dist

scripts/install-deps.sh

# The preset sets the Emscripten toolchain, -fexceptions and the cut-down fonts (web/web_fonts.cmake).
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"

# The compact library comes from the XML at every build, so the two never disagree.
tools=build/web-tools
cmake -S . -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXALUME_TESTS=OFF -DHEXALUME_BENCHMARKS=OFF \
  -DHEXALUME_DESKTOP=OFF >/dev/null
cmake --build "$tools" --target hexalume-puzzlegen -j "$(nproc)" >/dev/null

rm -rf "$dist"
mkdir -p "$dist"
# The manifest carries the game's version; the web preset's configure wrote it.
cp web/index.html web/access_mirror.js "$build"/manifest.webmanifest "$dist"/
release=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' "$build"/manifest.webmanifest)
cp "$build"/app/hexalume.js "$build"/app/hexalume.wasm "$build"/app/hexalume.data "$dist"/
cp "$build"/app/hexalume_puzzle_worker.js "$build"/app/hexalume_puzzle_worker.wasm "$dist"/  # makes new puzzles
"$tools"/tools/hexalume-puzzlegen --parts resources/tarnwickpuzzles.xml --out "$dist" >/dev/null
# The earlier wire form (one compact file the page unpacked whole), kept beside dist for the size figures.
"$tools"/tools/hexalume-puzzlegen --compact resources/tarnwickpuzzles.xml --out "$build"/tarnwickpuzzles.hxlc >/dev/null
gzip -9 -n -k -f "$build"/tarnwickpuzzles.hxlc
python3 web/make_icons.py "$dist"
# Precompressed copies. The page fetches the library's .gz itself and unpacks it (any server will do);
# the rest is for servers that answer Accept-Encoding with a stored copy.
for f in "$dist"/*; do
  case "$f" in *.png | *.hxlp) continue ;; esac  # the parts are coded tight: nothing to compress
  gzip -9 -n -k "$f"
  brotli -q 11 -k "$f"
done
# A new build gets a new offline cache: the worker's version is a digest of everything it serves.
version=$(cat "$dist"/* | sha256sum | cut -c1-16)
parts=$(cd "$dist" && ls tarnwickpuzzles-*.hxlp | sed "s/.*/'&'/" | paste -sd, -)
sed -e "s/__BUILD_VERSION__/$version/" -e "s/'__LIBRARY_PARTS__'/$parts/" web/sw.js >"$dist"/sw.js
gzip -9 -n -k "$dist"/sw.js
brotli -q 11 -k "$dist"/sw.js

echo "Browser game in $dist (build $version). Download sizes, raw, gzip and brotli:"
total_raw=0
total_gz=0
total_br=0
for f in index.html hexalume.js hexalume.wasm hexalume.data hexalume_puzzle_worker.js hexalume_puzzle_worker.wasm; do
  raw=$(stat -c %s "$dist/$f")
  gz=$(stat -c %s "$dist/$f.gz")
  br=$(stat -c %s "$dist/$f.br")
  printf '  %-28s %9d bytes  %9d gzip  %9d br\n' "$f" "$raw" "$gz" "$br"
  # The library and the puzzle worker are fetched after start, the worker when a puzzle is first made.
  case "$f" in tarnwickpuzzles.* | hexalume_puzzle_worker.*) continue ;; esac
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  total_br=$((total_br + br))
done
printf '  %-28s %9d bytes  %9d gzip  %9d br  (page + js + wasm + data, before the puzzle library)\n' \
  "start download" "$total_raw" "$total_gz" "$total_br"
# The library, old form and new: what the first puzzle waits for and what offline play keeps.
first_part=$(stat -c %s "$dist"/tarnwickpuzzles-00.hxlp)
parts_total=$(cat "$dist"/tarnwickpuzzles-*.hxlp | wc -c)
old_library=$(stat -c %s "$build"/tarnwickpuzzles.hxlc.gz)
printf '  %-28s %9d bytes old (tarnwickpuzzles.hxlc.gz, whole before any puzzle), %d new (tarnwickpuzzles-00.hxlp)\n' \
  "library for the first puzzle" "$old_library" "$first_part"
printf '  %-28s %9d bytes old, %d new (%d parts)\n' "library for offline" "$old_library" "$parts_total" \
  "$(ls "$dist"/tarnwickpuzzles-*.hxlp | wc -l)"
printf '  %-28s %9d bytes old, %d new (start download br + the library the first puzzle needs)\n' \
  "before the first puzzle" "$((total_br + old_library))" "$((total_br + first_part))"

# The release to host: the served folder with its precompressed copies, in one folder of the archive.
archive=$build/hexalume-web-$release.tar.gz
rm -f "$build"/hexalume-web-*.tar.gz
tar -C "$build" --sort=name --owner=0 --group=0 --numeric-owner --transform "s,^dist,hexalume-web-$release," \
  -cf - dist | gzip -9 -n >"$archive"
echo "Web release $release: $archive ($(stat -c %s "$archive") bytes, $(tar -tzf "$archive" | grep -vc '/$') files)"
