#!/usr/bin/env bash
# Build, then start the suite on the demo account set.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/setup.sh"
build=${ZK_BUILD_DIR:-$top/build}
exec "$build/bin/zkkh" "$@"
