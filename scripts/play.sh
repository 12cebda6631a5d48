#!/usr/bin/env bash
# Builds and runs the player on the game's data: scripts/play.sh [player options] [SCRIPT]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/setup.sh" >&2
bash "$root/scripts/build.sh" player >&2
exec "$root/build/player" --data "$root" "$@"
