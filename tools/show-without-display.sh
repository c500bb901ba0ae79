#!/usr/bin/env bash
# show-without-display.sh VIEWER RECORDING PICTURE.png
# Runs the viewer on a recording where no display exists (a fresh server, CI): under a
# private X server (xvfb-run), with the viewer's picture start (VORA_VIEWER_PICTURE), so the
# viewer opens the recording, waits until its main window is shown, saves a picture of it,
# prints the picture's path and the window title, and ends. The exit code is the viewer's:
# 0 when the recording was shown, non-zero when it could not be loaded.
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 VIEWER RECORDING PICTURE.png" >&2
    exit 2
fi
viewer=$1
recording=$2
picture=$3
folder=$(dirname "$picture")
mkdir -p "$folder"
# Qt's runtime folder goes beside the picture rather than into /tmp.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$folder/runtime"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
# The viewer bounds its own waits; the limit here only ends a server that hangs.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
VORA_VIEWER_PICTURE="$picture" timeout 300 \
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
    "$viewer" "$recording"
