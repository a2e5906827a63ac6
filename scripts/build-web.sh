#!/usr/bin/env bash
# build-web.sh: builds the browser game (Emscripten, WebGL 2) into build/web and gathers the files to
# serve in build/web/dist: the page, the module (.js, .wasm, .data), the offline worker, the app manifest
# and icons, and the puzzle library. Prints the download sizes. Installs what it needs with apt.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/web
dist=$build/dist
export NODE_PATH=/usr/share/nodejs  # em++ loads Debian's acorn from there

# Debian packages, by the command each provides.
need=()
command -v em++ >/dev/null || need+=(emscripten)
command -v pyftsubset >/dev/null || need+=(fonttools)
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v gzip >/dev/null || need+=(gzip)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need+=(fonts-dejavu-core)
[ -d /usr/include/glm ] || need+=(libglm-dev)
[ -d /usr/include/nlohmann ] || need+=(nlohmann-json3-dev)
[ -d /usr/include/stb ] || need+=(libstb-dev)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${need[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# The fonts carry only the characters the game can show (Latin text, punctuation, arrows and the symbols
# the on-screen buttons are drawn from): a tenth of the download of the whole fonts.
fonts=$build/fonts
mkdir -p "$fonts"
for face in DejaVuSans DejaVuSans-Bold; do
  source_font=/usr/share/fonts/truetype/dejavu/$face.ttf
  if [ ! -f "$fonts/$face.ttf" ] || [ "$source_font" -nt "$fonts/$face.ttf" ] || [ "$0" -nt "$fonts/$face.ttf" ]; then
    pyftsubset "$source_font" --output-file="$fonts/$face.ttf" --no-hinting \
      --unicodes="U+0020-007E,U+00A0-00FF,U+2000-206F,U+2190-21FF,U+25A0-25FF,U+2600-26FF,U+2700-27BF" 2>/dev/null
  fi
done

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-fexceptions \
  -DHEXALUME_WEB_FONT_DIR="$PWD/$fonts" >/dev/null
cmake --build "$build" --target hexalume -j "$(nproc)"

rm -rf "$dist"
mkdir -p "$dist"
cp web/index.html web/manifest.webmanifest "$dist"/
cp "$build"/app/hexalume.js "$build"/app/hexalume.wasm "$build"/app/hexalume.data "$dist"/
cp resources/tarnwickpuzzles.xml "$dist"/
gzip -9 -n -c resources/tarnwickpuzzles.xml >"$dist"/tarnwickpuzzles.xml.gz  # what the page fetches
python3 web/make_icons.py "$dist"
# A new build gets a new offline cache: the worker's version is a digest of everything it serves.
version=$(cat "$dist"/* | sha256sum | cut -c1-16)
sed "s/__BUILD_VERSION__/$version/" web/sw.js >"$dist"/sw.js

echo "Browser game in $dist (build $version). Download sizes, raw and gzip:"
total_raw=0
total_gz=0
for f in hexalume.wasm hexalume.js hexalume.data tarnwickpuzzles.xml; do
  raw=$(stat -c %s "$dist/$f")
  gz=$(gzip -9 -c "$dist/$f" | wc -c)
  printf '  %-22s %9d bytes  %9d gzip\n' "$f" "$raw" "$gz"
  if [ "$f" != tarnwickpuzzles.xml ]; then
    total_raw=$((total_raw + raw))
    total_gz=$((total_gz + gz))
  fi
done
printf '  %-22s %9d bytes  %9d gzip  (wasm + js + data, before the puzzle library)\n' "start download" "$total_raw" "$total_gz"
printf '  %-22s %9d bytes  (the library as fetched after start, unpacked by the browser)\n' "tarnwickpuzzles.xml.gz" \
  "$(stat -c %s "$dist/tarnwickpuzzles.xml.gz")"
