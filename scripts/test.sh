#!/usr/bin/env bash
# The whole test suite, in two passes. It starts by checking that every C++ source is formatted with
# the style in .clang-format (scripts/format.sh --check). First pass: the engine, the graphical
# program and every test program built with AddressSanitizer and UndefinedBehaviorSanitizer (the
# test programs' own files without them, see tests/CMakeLists.txt), every test run through CTest
# (one entry per few test suites, cmake/KorvalTests.cmake, spread over the cores, one entry more at
# a time than there are cores; the OpenGL entries each under an X server of their own). Second pass: the engine and the graphical
# program built as users get them (optimised, assertions compiled out, no sanitizers: the flags of
# scripts/start-gui.sh), every test program linked against them, and every test run once more. The
# test files compile to the same commands in both passes, so the second pass takes them from the
# compiler cache and compiles only the optimised programs. Both passes stop at any compiler warning
# in the project's code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Before the builds: every C++ source as clang-format makes it (the check alone:
# bash scripts/format.sh --check); it names the sources that differ.
bash scripts/format.sh --check
jobs=$(nproc)
# CTest runs one entry more than there are cores: the suites of the laboratory database wait most
# of their run (the engine signs off five seconds after each test and polls for the laboratory's
# answers), and the extra entry takes their core meanwhile.
suites=$((jobs + 1))

# Line tables only (-g1): the sanitizers' reports name file and line, and the build stays lighter.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKORVAL_SANITIZE=ON \
      -DKORVAL_BUILD_TESTS=ON -DKORVAL_BUILD_GUI=ON \
      -DKORVAL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/test -j "$jobs"
# A freed block waits in a quarantine of 16 MB (not 256) before it is reused: a late use of it is
# still caught, and the tests that draw, which free many large pictures, run a fifth faster.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test -j "$suites" --output-on-failure

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAL_SANITIZE=OFF -DKORVAL_BUILD_TESTS=ON \
      -DKORVAL_BUILD_GUI=ON -DKORVAL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release -j "$suites" --output-on-failure
