#!/bin/sh
# Runs a fuzz target for the given number of seconds (default 600) on a corpus that starts from
# the reader's test fixtures: run.sh <build folder> [seconds] [runs] [libFuzzer options, e.g.
# -jobs=3 -workers=3]. KORVAL_FUZZ_TARGET picks the target: s2k (the s2k import, the default) or
# model (the model file's open, save, open and save; its corpus starts from the examples and the
# model files of the tests).
set -eu
build=${1:?build folder}
seconds=${2:-600}
runs=${3:--1}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
root="$here/../.."
case "${KORVAL_FUZZ_TARGET:-s2k}" in
s2k)
    corpus="$build/corpus_s2k"
    mkdir -p "$corpus"
    cp "$root"/tests/gui/files/data/*.s2k "$corpus"/
    exec "$build/s2k_reader_fuzz" -max_total_time="$seconds" -runs="$runs" -max_len=4096 \
        -dict="$here/s2k.dict" "$@" "$corpus"
    ;;
model)
    corpus="$build/corpus_model"
    mkdir -p "$corpus"
    cp "$root"/examples/*.ipt "$corpus"/
    find "$root/tests" -name '*.ipt' -exec cp {} "$corpus"/ \;
    exec "$build/model_file_fuzz" -max_total_time="$seconds" -runs="$runs" -max_len=8192 \
        -dict="$here/model.dict" "$@" "$corpus"
    ;;
*)
    echo "KORVAL_FUZZ_TARGET is s2k or model" >&2
    exit 2
    ;;
esac
