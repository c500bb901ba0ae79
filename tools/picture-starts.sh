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
mkdir -p "$folder"
# The server and the window manager are the tests' own (tools/tests/with-window-manager.sh).
if [ -z "${VORA_PICTURE_STARTS_SERVED:-}" ]; then
    VORA_PICTURE_STARTS_SERVED=1 VORA_TEST_DISPLAY="$display" \
        exec "$(dirname "$0")/tests/with-window-manager.sh" "$0" "$viewer" "$recording" \
        "$count" "$display" "$folder"
fi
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
