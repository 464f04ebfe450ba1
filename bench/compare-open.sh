#!/usr/bin/env bash
# Compares the open of a model file of this tree with the open of another tree (another commit's
# worktree), path by path, on the same file and the same core.
#
# Both trees need a Release bench build folder with the model-file library built, e.g. in each:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAL_BUILD_BENCH=ON -DKORVAL_BUILD_TESTS=OFF
#   cmake --build build-bench --target model_file_bench
# The script compiles bench/model_file_open.cpp of this tree once against each tree's headers and
# libraries (with the compile and link commands of that tree's model_file_bench), writes the frame
# file once with this tree's model_file_bench (or takes --file), and then runs the two programs in
# turn (this, other, this, other, ...) on one core, RUNS + 1 pairs per path, the first pair left
# out. For each path it prints the medians of each program's seconds, minor page faults and peak
# resident set, and the median of the pairs' this / other ratios with their range and their middle half (the 25th
# to 75th percentile of the sorted ratios).
#
# Usage: bench/compare-open.sh OTHER_TREE [--core N] [--runs 21] [--paths first,emptied,held]
#                              [--storeys 120] [--bays 10] [--file FILE] [--out DIR]
#   OTHER_TREE  the other worktree (its build folder OTHER_TREE/build-bench; --other-build to change)
#   --core N    the core both programs run on (taskset -c N; default 5): pick one the load leaves free
#   --build DIR this tree's build folder (default build-bench beside this script's folder)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
other=""
core=5
runs=21
paths=first,emptied,held
storeys=120
bays=10
file=""
out=""
build="$here/build-bench"
otherBuild=""
while [ $# -gt 0 ]; do
  case "$1" in
    --core) core=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --paths) paths=$2; shift 2 ;;
    --storeys) storeys=$2; shift 2 ;;
    --bays) bays=$2; shift 2 ;;
    --file) file=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --other-build) otherBuild=$2; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) other=$(cd "$1" && pwd); shift ;;
  esac
done
if [ -z "$other" ]; then
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
fi
[ -n "$otherBuild" ] || otherBuild="$other/build-bench"
[ -n "$out" ] || out="$build/compare-open"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The driver built against one tree: that tree's compile command of model_file_bench.cpp with the
# driver's source, then its link command with the driver's object.
buildDriver() {
  local tree=$1 folder=$2 name=$3
  cmake --build "$folder" --target model_file_bench >/dev/null
  local object=bench/CMakeFiles/model_file_bench.dir/model_file_bench.cpp.o
  local compile link
  compile=$(ninja -C "$folder" -t commands "$object" | tail -1)
  link=$(ninja -C "$folder" -t commands model_file_bench | tail -1)
  compile=${compile/ -MD -MT $object -MF $object.d/}
  compile=${compile/-o $object/-o $out/$name.o}
  compile=${compile/$tree\/bench\/model_file_bench.cpp/$here/bench/model_file_open.cpp}
  link=${link/$object/$out/$name.o}
  link=${link/-o bench\/model_file_bench/-o $out/$name}
  (cd "$folder" && bash -c "$compile" && bash -c "$link")
}
buildDriver "$here" "$build" open_this
buildDriver "$other" "$otherBuild" open_other

if [ -z "$file" ]; then
  cmake --build "$build" --target model_file_bench >/dev/null
  "$build/bench/model_file_bench" --storeys "$storeys" --bays "$bays" --keep "$out/frame" >/dev/null
  file="$out/frame/frame_$storeys.ipt"
fi
echo "file: $file ($(wc -c <"$file") bytes); core $core; $(uptime)"
echo "this: $here ($(git -C "$here" rev-parse --short HEAD)); other: $other ($(git -C "$other" rev-parse --short HEAD))"

# Median, quartiles, least and greatest of a column of numbers.
stats() { sort -g | awk '{v[NR] = $1} END {
  n = NR
  lo = int((n - 1) * 0.25) + 1; mid = int((n - 1) * 0.5) + 1; hi = int((n - 1) * 0.75 + 0.5) + 1
  printf "%s %s %s %s %s\n", v[mid], v[lo], v[hi], v[1], v[n] }'; }

printf '%-8s %9s %9s %36s %9s %9s %9s %9s %36s\n' path this_s other_s "time ratio (range; mid half)" \
  this_flt other_flt this_MiB other_MiB "peak ratio (range; mid half)"
for path in ${paths//,/ }; do
  log="$out/$path.pairs"
  : >"$log"
  for i in $(seq 0 "$runs"); do
    a=$(taskset -c "$core" "$out/open_this" "--$path" "$file")
    b=$(taskset -c "$core" "$out/open_other" "--$path" "$file")
    [ "$i" -gt 0 ] && echo "$a $b" >>"$log"
  done
  # Columns: path s faults rss peak, for this then other.
  read -r thisS _ _ < <(awk '{print $2}' "$log" | stats)
  read -r otherS _ _ < <(awk '{print $7}' "$log" | stats)
  read -r thisF _ _ < <(awk '{print $3}' "$log" | stats)
  read -r otherF _ _ < <(awk '{print $8}' "$log" | stats)
  read -r thisM _ _ < <(awk '{print $5}' "$log" | stats)
  read -r otherM _ _ < <(awk '{print $10}' "$log" | stats)
  read -r tr trLo trHi trMin trMax < <(awk '{printf "%.4f\n", $2 / $7}' "$log" | stats)
  read -r mr mrLo mrHi mrMin mrMax < <(awk '{printf "%.4f\n", $5 / $10}' "$log" | stats)
  printf '%-8s %9s %9s %36s %9s %9s %9s %9s %36s\n' "$path" "$thisS" "$otherS" \
    "$tr ($trMin to $trMax; $trLo to $trHi)" "$thisF" "$otherF" "$thisM" "$otherM" \
    "$mr ($mrMin to $mrMax; $mrLo to $mrHi)"
done
echo "$(uptime)"
