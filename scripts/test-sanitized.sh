#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UBSan, in a build folder
# of its own (build-sanitize/). Any finding fails its test. Extra arguments go
# to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
export VELMORA_BUILD_DIR="${VELMORA_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
# -O1 keeps the checked build quick to compile and its stack traces readable.
"$root/scripts/build.sh" -DVELMORA_BUILD_TESTS=ON -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
export QT_QPA_PLATFORM=offscreen
# Qt's own caches are never freed before exit: leak reports would be its, not ours.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$VELMORA_BUILD_DIR"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
