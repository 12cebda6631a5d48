#!/usr/bin/env bash
# Builds into build/ (Release, -O2), or with --sanitize into build-asan/ (ASan + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: scripts/build.sh [--sanitize]" >&2; exit 2 ;;
  esac
done

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

if [ "$sanitize" -eq 1 ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DBUILD_BENCH=OFF)
else
  dir=build
  flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
fi

cmake -S . -B "$dir" -G Ninja -DWARNINGS_AS_ERRORS="$werror" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
