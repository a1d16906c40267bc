#!/usr/bin/env bash
# Setup, configure, build, then the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DVELMORA_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
cd "${VELMORA_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
