#!/usr/bin/env bash
# package.sh: builds the Debian package of the desktop game (the `package` presets: a release build for
# /usr, installed into the package by CPack) and prints its path. Installs what it needs
# (scripts/install-deps.sh). Install the package with: sudo apt install ./build/package/hexalume_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --workflow --preset package >/dev/null
ls -t build/package/hexalume_*.deb | head -1
