#!/usr/bin/env bash
# install-deps.sh: installs every Debian package that building, playing and testing Hexalume needs.
# Idempotent: packages already present are left alone. Runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libstb-dev libpugixml-dev
  libglfw3-dev libgles-dev libegl-dev fonts-dejavu-core
  xvfb xauth xdotool mesa-utils libgl1-mesa-dri
  emscripten fonttools librsvg2-bin chromium python3 gzip brotli qqwing
  dpkg-dev file desktop-file-utils appstream
)
# Node.js and npm come from Debian only when the machine has none: an image with its own Node.js
# (which bundles npm) conflicts with Debian's npm package.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
