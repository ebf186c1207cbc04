#!/usr/bin/env bash
# Build, start a private PostgreSQL server, and run every test offscreen.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/setup.sh"
build=${ZK_BUILD_DIR:-$top/build}

source "$top/tools/pg_start.sh"
trap zk_pg_stop EXIT

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
