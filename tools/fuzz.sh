#!/usr/bin/env bash
# Builds the file-reader fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded time from the
# seed files in fuzz/corpus. A crash, a leak, a report, a slow input or memory beyond the
# limit fails the run. Usage: tools/fuzz.sh [seconds per target, default 45] [target...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZK_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${1:-45}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(sheet_file_fuzz tab_file_fuzz csv_file_fuzz recordset_file_fuzz dbf_file_fuzz punch_file_fuzz
  docx_file_fuzz)

# Objects keyed on paths relative to the checkout, as in tools/setup.sh.
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$build" -j"${ZK_JOBS:-4}" --target "${targets[@]}"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  work=$(mktemp -d)
  corpus="$top/fuzz/corpus/${t%_fuzz}"
  echo "== $t for ${seconds}s"
  # New inputs go to a scratch folder; the seeds in the repository stay as they are.
  status=0
  "$build/bin/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work" "$corpus" >"$work/log" 2>&1 || status=$?
  grep -E "^(stat::(number_of_executed_units|peak_rss_mb|slowest)|==[0-9]+==|SUMMARY|artifact)" "$work/log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/log" >&2
    echo "$t failed (status $status); the input and the log are in $work" >&2
    exit 1
  fi
  rm -rf "$work"
done
