#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs="$(nproc)"

status=0
run_suite() {
  local dir="$1"
  echo "== tests in $dir"
  if ! ctest --test-dir "$dir" --output-on-failure -j"$jobs"; then
    status=1
  fi
}

bash scripts/build.sh
run_suite build
bash scripts/build.sh --sanitize
run_suite build-asan

if [ "$status" -ne 0 ]; then
  echo "== FAILED: see the failing tests above" >&2
else
  echo "== all tests passed"
fi
exit "$status"
