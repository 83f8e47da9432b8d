#!/usr/bin/env bash
# Checks that every C++ file of the project is as clang-format writes it by the .clang-format at
# the root; run by `make test` (ctest's `format`). `clang-format -i FILE` puts a file right.
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (scripts/setup.sh installs it): the format is not checked"
  exit 77
fi
find . \( -path './build*' -o -path './.git' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
  -print0 | sort -z | xargs -0 clang-format --dry-run --Werror
