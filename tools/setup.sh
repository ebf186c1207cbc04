#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what is missing, then configure and build.
#   tools/setup.sh [target...]   builds the named targets, or everything when none is named
# Environment: ZK_BUILD_DIR (build folder, default build/), ZK_BUILD_TYPE (default
# RelWithDebInfo), ZK_DEBUG_INFO=OFF (no debug information), ZK_OPTIMIZE (a -O level in
# place of the build type's), ZK_NINJA_JOBS (parallel
# compiles, default the number of cores), CCACHE_BASEDIR (default the checkout).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=("$@")

packages=(cmake g++ ninja-build ccache pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-serialport-dev qt6-image-formats-plugins libgl-dev
  qt6-translations-l10n
  libsqlite3-dev sqlite3 libpq-dev postgresql libgtest-dev mdbtools-dev
  fonts-noto-cjk poppler-utils zlib1g-dev antiword libsodium-dev libzip-dev
  libegl-dev libglu1-mesa-dev
  clang libclang-rt-14-dev mold)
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
# objects an earlier clone compiled. A caller whose build folder lies outside the checkout
# sets CCACHE_BASEDIR to a folder holding both. The precompiled headers need the
# sloppiness (their build time and the macros they define are checked by the compiler).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

build=${ZK_BUILD_DIR:-$top/build}
jobs=${ZK_NINJA_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZK_BUILD_TYPE:-RelWithDebInfo} \
  ${ZK_DEBUG_INFO:+-DZK_DEBUG_INFO=$ZK_DEBUG_INFO} ${ZK_OPTIMIZE:+-DZK_OPTIMIZE=$ZK_OPTIMIZE} >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j"$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j"$jobs"
fi
