#!/bin/sh
# Runs a fuzz target for the given number of seconds (default 600) on a corpus that starts from
# the reader's test fixtures: run.sh <build folder> [seconds] [runs] [libFuzzer options, e.g.
# -jobs=2 -workers=2]. KORVAL_FUZZ_TARGET picks the target: s2k (the s2k import, the default) or
# model (the model file's open, save, open and save, then the engine on the input and on the save;
# its corpus starts from the examples, the model files of the tests and, with
# KORVAL_FUZZ_SEEDS=<folder>, the model files there: those the test programs write, kept by running
# them with KORVAL_KEEP_INPUTS=<folder> (tests/support/EngineRun.h)). The engine program is
# KORVAL_FUZZ_ENGINE when set, else the first built one of build/release, build/test and build/*;
# KORVAL_FUZZ_ENGINE_SECONDS bounds each engine run (default 10); each run's folder holds a copy of
# the examples' ground-motion records (also as eq.txt, the name the tests' models give theirs), or
# of the files of KORVAL_FUZZ_ENGINE_FILES when set. With runs 0 the model target replays its seeds,
# each once and whole, and stops; else the seeds that add coverage are merged into its corpus
# first (each seed run once), and the fuzzing starts from that corpus. KORVAL_FUZZ_REPORT=<file>
# lists every breach in that file and goes on (ModelFileFuzz.cpp). To tell what a crash file is,
# run the target on it alone with KORVAL_FUZZ_NOTES set: it prints the open's notes. Seeds and a
# replay:
#   KORVAL_KEEP_INPUTS=/tmp/seeds KORVAL_SOURCE_DIR=$PWD KORVAL_ENGINE_DIR=$PWD/build/test \
#       build/test/tests/engine_tests
#   KORVAL_FUZZ_TARGET=model KORVAL_FUZZ_SEEDS=/tmp/seeds KORVAL_FUZZ_REPORT=/tmp/replay.txt \
#       tools/fuzz/run.sh build/fuzz 0 0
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
    records="$build/engine_files"
    mkdir -p "$records"
    cp "$root"/examples/*.txt "$records"/
    cp "$root"/examples/frame_timehistory_eq.txt "$records"/eq.txt
    KORVAL_FUZZ_ENGINE_FILES=${KORVAL_FUZZ_ENGINE_FILES:-$(cd "$records" && pwd)}
    export KORVAL_FUZZ_ENGINE_FILES
    seeds="$build/seeds_model"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    cp "$root"/examples/*.ipt "$seeds"/
    find "$root/tests" -name '*.ipt' -exec cp {} "$seeds"/ \;
    if [ -n "${KORVAL_FUZZ_SEEDS:-}" ]; then
        find "$KORVAL_FUZZ_SEEDS" -maxdepth 1 -name '*.ipt' -exec cp {} "$seeds"/ \;
    fi
    echo "run.sh: $(find "$seeds" -type f | wc -l) seeds in $seeds" >&2
    # Crash files and slow inputs go into the build folder.
    if [ "$runs" = 0 ]; then
        # Every seed once, whole (no length limit).
        exec "$build/model_file_fuzz" -runs=0 -artifact_prefix="$build/" "$@" "$seeds"
    fi
    # The seeds that add coverage join the corpus (a merge runs each seed once), so that each job
    # starts from the smaller corpus.
    corpus="$build/corpus_model"
    mkdir -p "$corpus"
    "$build/model_file_fuzz" -merge=1 -artifact_prefix="$build/" "$corpus" "$seeds"
    exec "$build/model_file_fuzz" -max_total_time="$seconds" -runs="$runs" -max_len=8192 \
        -dict="$here/model.dict" -artifact_prefix="$build/" "$@" "$corpus"
    ;;
*)
    echo "KORVAL_FUZZ_TARGET is s2k or model" >&2
    exit 2
    ;;
esac
