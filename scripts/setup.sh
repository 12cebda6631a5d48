#!/usr/bin/env bash
# Makes sure the build tools and libraries are installed (Debian packages).
set -euo pipefail

packages=(cmake ninja-build g++ nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev libcli11-dev libpugixml-dev libicu-dev libmimalloc-dev clang-format)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: install them as root: apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y "${missing[@]}"
