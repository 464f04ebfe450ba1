#!/usr/bin/env bash
# Formats every C++ source of the tree (.h and .cpp under Src, gui, tests, bench and tools) with
# the style in .clang-format. The include checks' fixtures (tests/floors/fixture,
# tests/gui/floors/fixture) are left as written: their line numbers and odd spellings are what
# their tests check.
# Usage: scripts/format.sh          formats every source in place
#        scripts/format.sh --check  changes nothing: names every source that differs from its
#                                   formatted text and fails when there is one (scripts/test.sh
#                                   runs it before the builds)
# The style is clang-format 14's reading of .clang-format (the version scripts/setup.sh installs
# on Debian 12; clang-format-14 is taken before clang-format). Another major version formats some
# lines otherwise, so with one the check is skipped with a warning naming it (the test command
# goes on) and the formatting refuses to run (no file is rewritten in another style).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-format}
if [ "$mode" != format ] && [ "$mode" != --check ]; then
  echo "usage: scripts/format.sh [--check]" >&2
  exit 2
fi
wanted=14
format=$(command -v clang-format-$wanted || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format (version $wanted) is not installed: apt-get install clang-format-$wanted" >&2
  exit 1
fi
# "Debian clang-format version 14.0.6", "clang-format version 16.0.6 (https://...)", ...
version=$("$format" --version 2>/dev/null |
  sed -n 's/.*clang-format version \([0-9][0-9]*\(\.[0-9][0-9]*\)*\).*/\1/p' | head -n 1 || true)
if [ "${version%%.*}" != "$wanted" ]; then
  found="$format is clang-format ${version:-of a version it does not tell}"
  if [ "$mode" = --check ]; then
    echo "warning: $found, not $wanted: the sources' formatting is not checked" \
      "(install clang-format-$wanted to check it)" >&2
    exit 0
  fi
  echo "$found, not $wanted, which formats some lines otherwise: no source was formatted" \
    "(install clang-format-$wanted: apt-get install clang-format-$wanted)" >&2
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
