#!/usr/bin/env bash
# Renders the plane view and the 3-D view of every example model to PNG pictures, from the views'
# own framebuffers, with Mesa's software renderer under Xvfb. Pictures go to the folder given
# (default build/render/pictures): <model>_plane.png and <model>_3d.png.
#   bash scripts/render-views.sh [OUTPUT_FOLDER]
# BUILD_DIR chooses the build folder (default build/render, an optimised build of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/render}
output=${1:-$build/pictures}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j 3 --target korval_render_views
program=$(find "$build" -name korval_render_views -type f -perm -u+x | head -n 1)
LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1200x24" "$program" "$output" examples/*.ipt
