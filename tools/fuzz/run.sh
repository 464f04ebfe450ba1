#!/bin/sh
# Runs the s2k reader's fuzz target for the given number of seconds (default 600) on a corpus
# that starts from the reader's test fixtures: run.sh <build folder> [seconds] [runs] [libFuzzer
# options, e.g. -jobs=3 -workers=3]
set -eu
build=${1:?build folder}
seconds=${2:-600}
runs=${3:--1}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
corpus="$build/corpus_s2k"
mkdir -p "$corpus"
cp "$here"/../../tests/gui/files/data/*.s2k "$corpus"/
exec "$build/s2k_reader_fuzz" -max_total_time="$seconds" -runs="$runs" -max_len=4096 \
    -dict="$here/s2k.dict" "$@" "$corpus"
