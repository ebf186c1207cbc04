#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer in its
# own folder (build-asan) and runs the whole suite there; any report fails the test that
# made it. Slow: not part of CI. Arguments go to ctest (e.g. -R grid).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZK_ASAN_BUILD_DIR:-$top/build-asan}
jobs=${ZK_JOBS:-4}

# Objects keyed on paths relative to the checkout, as in tools/setup.sh (tests find their
# data through paths the build defines, not beside __FILE__).
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# An hour per test program: the largest run several times longer than in the plain build.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DZK_TEST_TIMEOUT=3600 >/dev/null
cmake --build "$build" -j"$jobs"

source "$top/tools/pg_start.sh"
trap zk_pg_stop EXIT

export QT_QPA_PLATFORM=offscreen
# Qt's libraries keep no frame pointers: the quick unwinder stops at the first Qt frame, so a
# block allocated under a Qt call (every event handler) would name neither the Qt function
# nor our frame that called it. Full stacks cost two to four times the time.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
