#!/usr/bin/env bash
# Renders the result displays of examples/frame_timehistory.ipt, opened and run from the main
# window in a scratch folder, to PNG pictures: the first mode shape and a deformed step with its
# plastic hinges from the 3-D view's framebuffer, a plot window and the energy window, with Mesa's
# software renderer under Xvfb. Pictures go to the folder given (default build/render/pictures).
#   bash scripts/render-results.sh [OUTPUT_FOLDER]
# BUILD_DIR chooses the build folder (default build/render, an optimised build of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/render}
output=${1:-$build/pictures}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j 3 --target korval_render_results KORVAL_R3_2_SE_2011_05_24
program=$(find "$build" -name korval_render_results -type f -perm -u+x | head -n 1)
engine=$(dirname "$(find "$build" -name KORVAL_R3_2_SE_2011_05_24 -type f -perm -u+x | head -n 1)")
LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1200x24" "$program" "$output" examples "$engine"
