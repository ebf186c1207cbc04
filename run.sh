#!/usr/bin/env bash
# Build, then start the suite on the demo account set: zkkh, or the program named first
# (./run.sh zkhost starts zkhost, the stand-in host of the modules zkkh does not host).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
program=zkkh
case "${1:-}" in
  zkkh | zkhost) program=$1; shift ;;
esac
# Only the programs and the files they read at run time; ./test.sh builds the tests and benchmarks.
"$top/tools/setup.sh" zkkh zkhost template
build=${ZK_BUILD_DIR:-$top/build}

# The program keeps its system database and account sets in its own folder; the build's
# copies stay pristine for the tests. The template and the shipped texts are refreshed,
# the data a user made is never overwritten.
export ZK_APP_PATH=${ZK_APP_PATH:-$build/app}
mkdir -p "$ZK_APP_PATH/data"
if [ ! -e "$ZK_APP_PATH/zkSet.mdb" ]; then
  cp "$build/pristine/zkSet.mdb" "$ZK_APP_PATH/" && chmod u+w "$ZK_APP_PATH/zkSet.mdb"
fi
cp -u "$build/pristine/data/Sample_B.mdb" "$ZK_APP_PATH/data/"
# The calendar's notes live in its fallback database: copied once, never replaced.
for f in "$build/pristine/data/"*; do
  case "$(basename "$f")" in Sample_B.mdb) ;; *) [ -e "$ZK_APP_PATH/data/$(basename "$f")" ] || cp "$f" "$ZK_APP_PATH/data/" ;; esac
done
for f in "$build/pristine/"design*.mdb; do
  [ -e "$f" ] && [ ! -e "$ZK_APP_PATH/$(basename "$f")" ] && cp "$f" "$ZK_APP_PATH/" && chmod u+w "$ZK_APP_PATH/$(basename "$f")"
done
chmod u+w "$ZK_APP_PATH/data/"*
cp -u "$build/pristine/"*.txt "$ZK_APP_PATH/" 2>/dev/null || true
exec "$build/bin/$program" "$@"
