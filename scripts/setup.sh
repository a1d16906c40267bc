#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need; only
# those missing. With --bench also the benchmark peers (Python packages).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev libgl-dev libzip-dev zlib1g-dev libdw-dev libpng-dev
  qt6-declarative-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev
  fonts-dejavu-core
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev python3 python3-numpy python3-skimage valgrind)
fi
if [[ "${1:-}" == "--fuzz" || "${1:-}" == "--bench" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
