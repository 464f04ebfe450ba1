#!/usr/bin/env bash
# Builds the engine with optimisation and runs it on a bundled example model.
# Usage: scripts/run-example.sh [example name without .ipt]   (default: truss_gravity)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
name=${1:-truss_gravity}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAL_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target KORVAL_R3_2_SE_2011_05_24
if [ ! -f "examples/$name.ipt" ]; then
  echo "No example named $name; the examples are:" >&2
  ls examples/*.ipt | sed 's|examples/||; s|\.ipt$||; s/^/  /' >&2
  exit 1
fi
run_dir=build/example-run/$name
rm -rf "$run_dir"
mkdir -p "$run_dir"
cp "examples/$name.ipt" "$run_dir/"
# Companion files of a model, such as its ground-acceleration records ("<name>_*.txt").
for f in "examples/${name}"_*.txt; do [ -e "$f" ] && cp "$f" "$run_dir/"; done
status=0
(cd "$run_dir" && ../../release/KORVAL_R3_2_SE_2011_05_24 "$name" </dev/null) || status=$?
echo
echo "Engine exit status: $status"
echo "Result files are in $(pwd)/$run_dir:"
ls -1 "$run_dir" | sed 's/^/  /'
exit "$status"
