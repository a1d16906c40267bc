#!/usr/bin/env bash
# Builds and runs every benchmark of bench/ with its peer measurements and
# prints one line per goal: the measured ratio and the goal.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --bench
export VELMORA_BUILD_DIR="${VELMORA_BUILD_DIR:-$root/build-bench}"
"$root/scripts/build.sh" -DVELMORA_BUILD_BENCH=ON -DVELMORA_BUILD_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
status=0
for b in "$VELMORA_BUILD_DIR"/bench/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
shopt -s nullglob
for s in "$root"/bench/*.sh; do
  echo "== $(basename "$s")"
  bash "$s" "$VELMORA_BUILD_DIR" || status=1
done
exit $status
