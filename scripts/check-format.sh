#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format 14 makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$fmt" ]; then
  echo "clang-format not found: install it (scripts/install-deps.sh) to run the format check" >&2
  exit 1
fi
files=$(git ls-files '*.cpp' '*.h')
[ -z "$files" ] && exit 0
# shellcheck disable=SC2086
$fmt --dry-run --Werror $files
