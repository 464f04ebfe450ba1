#!/usr/bin/env bash
# Formats every C++ source of the tree (.h and .cpp under Src, gui, tests, bench and tools) with
# the style in .clang-format. The include checks' fixtures (tests/floors/fixture,
# tests/gui/floors/fixture) are left as written: their line numbers and odd spellings are what
# their tests check.
# Usage: scripts/format.sh          (needs clang-format 14, as clang-format-14 or clang-format)
#        scripts/format.sh --check  changes nothing: names every source that differs from its
#                                   formatted text and fails when there is one (scripts/test.sh
#                                   runs it before the builds)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-format}
if [ "$mode" != format ] && [ "$mode" != --check ]; then
  echo "usage: scripts/format.sh [--check]" >&2
  exit 2
fi
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format (version 14) is not installed: apt-get install clang-format-14" >&2
  exit 1
fi
sources() {
  find Src gui tests bench tools \( -name '*.h' -o -name '*.cpp' \) -not -path 'tests/floors/fixture/*' \
    -not -path 'tests/gui/floors/fixture/*' -print0
}
if [ "$mode" = format ]; then
  sources | xargs -0 -n 40 -P 3 "$format" -i --style=file
  exit 0
fi
# clang-format's dry run names each place where a source differs from its formatted text.
if ! report=$(sources | xargs -0 -n 40 -P 3 "$format" --dry-run --style=file 2>&1); then
  printf '%s\n' "$report" >&2
  echo "clang-format could not check every C++ source" >&2
  exit 1
fi
drifted=$(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$drifted" ]; then
  {
    echo "$(printf '%s\n' "$drifted" | wc -l) C++ source(s) differ from the style in .clang-format:"
    printf '%s\n' "$drifted" | sed 's/^/  /'
    echo "Format them with: bash scripts/format.sh"
  } >&2
  exit 1
fi
