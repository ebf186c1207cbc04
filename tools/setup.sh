#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what is missing, then configure and build.
#   tools/setup.sh [target...]   builds the named targets, or everything when none is named
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=("$@")

packages=(cmake g++ ninja-build ccache pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-serialport-dev qt6-image-formats-plugins libgl-dev
  qt6-translations-l10n
  libsqlite3-dev sqlite3 libpq-dev postgresql libgtest-dev mdbtools-dev
  fonts-noto-cjk poppler-utils zlib1g-dev antiword
  libegl-dev libglu1-mesa-dev
  clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ccache keys on paths relative to the checkout, so a fresh clone elsewhere reuses the
# objects an earlier clone compiled.
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1

build=${ZK_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZK_BUILD_TYPE:-RelWithDebInfo} >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
else
  cmake --build "$build" -j"$(nproc)"
fi
