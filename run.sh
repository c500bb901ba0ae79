#!/usr/bin/env bash
# Sets up what is missing, builds a release tree and runs the viewer on a recording (the
# demo recording in samples/ when none is given).
#
# With a display the viewer opens its window (a viewer already running takes the file).
# With no display (a fresh server, CI) the same viewer runs under a private X server, shows
# the recording, saves a picture of its main window into build/release/run/, prints the
# picture's path and the window title, and ends; the exit code is non-zero when the
# recording could not be shown (see README.md for each code).
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
vora_install_deps

given=${1:-samples/demo.vor}
if [ ! -d "$(dirname "$given")" ]; then
    echo "run.sh: the folder of $given does not exist." >&2
    exit 4
fi
recording=$(realpath "$given")
build=build/release
# Once configured, the build itself notices a changed CMakeLists.txt and configures again;
# configuring by hand every time would only repeat the package search.
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORA_BUILD_TESTS=OFF
fi
cmake --build "$build" -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/bin/voraviewer" "$recording"
fi
exec tools/show-without-display.sh "$build/bin/voraviewer" "$recording" \
    "$PWD/$build/run/$(basename "$recording").png"
