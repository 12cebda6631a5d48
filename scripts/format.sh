#!/usr/bin/env bash
# Formats the C++ sources with .clang-format: scripts/format.sh [--check]
# --check changes nothing: it lists the files whose formatting differs and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
  esac
done

cf="${CLANG_FORMAT:-clang-format}"
if ! command -v "$cf" >/dev/null; then
  echo "format: $cf not found (Debian package clang-format)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$cf" -i
  exit 0
fi

export cf
unformatted="$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" sh -c '"$cf" "$1" | cmp -s - "$1" || echo "$1"' sh | sort)"
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "format: $(echo "$unformatted" | wc -l) files differ from .clang-format; run scripts/format.sh" >&2
  exit 1
fi
echo "format: every file matches .clang-format"
