#!/bin/sh
# Runs a fuzz target for the given number of seconds (default 600) on a corpus that starts from
# the reader's test fixtures: run.sh <build folder> [seconds] [runs] [libFuzzer options, e.g.
# -jobs=3 -workers=3]. KORVAL_FUZZ_TARGET picks the target: s2k (the s2k import, the default) or
# model (the model file's open, save, open and save, then the engine on the input and on the save;
# its corpus starts from the examples and the model files of the tests). The engine program is
# KORVAL_FUZZ_ENGINE when set, else the first built one of build/release, build/test and build/*;
# KORVAL_FUZZ_ENGINE_SECONDS bounds each engine run (default 10). To tell what a crash file is, run
# the target on it alone with KORVAL_FUZZ_NOTES set: it prints the open's notes.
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
    if [ -z "${KORVAL_FUZZ_ENGINE:-}" ]; then
        for candidate in "$root"/build/release "$root"/build/test "$root"/build/*; do
            if [ -x "$candidate/KORVAL_R3_2_SE_2011_05_24" ]; then
                KORVAL_FUZZ_ENGINE="$candidate/KORVAL_R3_2_SE_2011_05_24"
                break
            fi
        done
    fi
    if [ -n "${KORVAL_FUZZ_ENGINE:-}" ]; then
        KORVAL_FUZZ_ENGINE=$(cd "$(dirname "$KORVAL_FUZZ_ENGINE")" && pwd)/$(basename "$KORVAL_FUZZ_ENGINE")
        export KORVAL_FUZZ_ENGINE
        echo "run.sh: the engine runs the input and the save: $KORVAL_FUZZ_ENGINE" >&2
    else
        echo "run.sh: no engine program found (set KORVAL_FUZZ_ENGINE): the engine runs are left out" >&2
    fi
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
