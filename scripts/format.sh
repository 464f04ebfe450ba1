#!/usr/bin/env bash
# Formats every C++ source of the tree (.h and .cpp under Src, gui, tests, bench and tools) with
# the style in .clang-format. The include checks' fixtures (tests/floors/fixture,
# tests/gui/floors/fixture) are left as written: their line numbers and odd spellings are what
# their tests check.
# Usage: scripts/format.sh        (needs clang-format 14, as clang-format-14 or clang-format)
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format (version 14) is not installed: apt-get install clang-format-14" >&2
  exit 1
fi
find Src gui tests bench tools \( -name '*.h' -o -name '*.cpp' \) -not -path 'tests/floors/fixture/*' \
  -not -path 'tests/gui/floors/fixture/*' -print0 |
  xargs -0 -n 40 -P 3 "$format" -i --style=file
