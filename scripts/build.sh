#!/usr/bin/env bash
# Builds into build/ (the "default" preset: Release, -O2), or with --sanitize into build-asan/ (the
# "sanitize" preset: ASan + UBSan): scripts/build.sh [--sanitize] [TARGET...]
# Named targets build alone (scripts/play.sh builds only the player). JOBS=N sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=default
targets=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) preset=sanitize ;;
    -*) echo "usage: scripts/build.sh [--sanitize] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$arg") ;;
  esac
done

# CI turns warnings into errors; elsewhere a build tree keeps the setting it was made with.
flags=()
[ "${CI:-}" = "true" ] && flags+=(-DWARNINGS_AS_ERRORS=ON)

cmake --preset "$preset" "${flags[@]}" >/dev/null
cmake --build --preset "$preset" -j"${JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
