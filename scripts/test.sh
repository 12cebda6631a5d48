#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the sanitizer build. JOBS=N sets the parallel
# jobs of both the builds and CTest (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
export JOBS="${JOBS:-$(nproc)}"

status=0
echo "== formatting"
if ! bash scripts/format.sh --check; then
  status=1
fi

run_suite() {
  local preset="$1"
  echo "== tests of the $preset build"
  if ! ctest --preset "$preset" -j"$JOBS"; then
    status=1
  fi
}

bash scripts/build.sh
run_suite default
bash scripts/build.sh --sanitize
run_suite sanitize

if [ "$status" -ne 0 ]; then
  echo "== FAILED: see the failing tests above" >&2
else
  echo "== all tests passed"
fi
exit "$status"
