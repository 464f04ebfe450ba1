#!/usr/bin/env bash
# Builds the engine and the graphical program with optimisation and starts the graphical program
# (KORVAL), which finds the engine beside itself in build/gui/.
# It needs a desktop session with OpenGL (X11, or Wayland through XWayland). On a machine without
# one it runs invisibly under a virtual X server:
#   xvfb-run -a -s "-screen 0 1600x1200x24" bash scripts/start-gui.sh
# Usage: scripts/start-gui.sh   (any arguments go to the program)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/gui -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAL_BUILD_TESTS=OFF >/dev/null
cmake --build build/gui -j "$(nproc)" --target KORVAL KORVAL_R3_2_SE_2011_05_24
# The views draw with the fixed-function pipeline: an X11 context serves them on every desktop.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
exec build/gui/KORVAL "$@"
