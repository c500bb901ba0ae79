#!/usr/bin/env bash
# picture-starts.sh VIEWER RECORDING COUNT DISPLAY_NUMBER [FOLDER]
# Starts the viewer COUNT times one after another with its picture start
# (VORA_VIEWER_PICTURE) on RECORDING, under one private X server (Xvfb :DISPLAY_NUMBER) with
# a window manager (openbox), as a user's desktop would have it, and counts how the starts
# ended: a fault that shows only now and then (a crash, an abort of the C library's heap
# checks) shows in the count. The standard error of each start that did not end with 0 is
# kept in FOLDER (default: a new temporary folder). Exit code 0 when every start ended with 0.
set -uo pipefail
if [ $# -lt 4 ]; then
    echo "usage: $0 VIEWER RECORDING COUNT DISPLAY_NUMBER [FOLDER]" >&2
    exit 2
fi
viewer=$1
recording=$2
count=$3
display=$4
folder=${5:-$(mktemp -d)}
for tool in Xvfb openbox xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
mkdir -p "$folder"
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$folder/xvfb.log" 2>&1 &
server=$!
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >"$folder/openbox.log" 2>&1 &
manager=$!
trap 'kill "$manager" "$server" 2>/dev/null' EXIT
# The window manager is there once it has taken the root window's redirection.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
shown=0
failed=0
for start in $(seq "$count"); do
    VORA_VIEWER_PICTURE="$folder/picture.png" timeout 300 "$viewer" "$recording" \
        >/dev/null 2>"$folder/stderr"
    code=$?
    if [ "$code" -eq 0 ]; then
        shown=$((shown + 1))
    else
        failed=$((failed + 1))
        cp "$folder/stderr" "$folder/start-$start.stderr"
        echo "start $start: exit code $code: $(tail -n 1 "$folder/stderr")"
    fi
done
echo "starts: $count, shown: $shown, failed: $failed (folder $folder)"
[ "$failed" -eq 0 ]
