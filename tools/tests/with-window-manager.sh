#!/usr/bin/env bash
# with-window-manager.sh COMMAND [ARGUMENTS...]
# Runs a command on a private X server (Xvfb) under a window manager (openbox), the way a
# user's desktop shows the viewer: a real X server keeps on screen whatever a widget leaves
# unpainted, which the offscreen platform hides. The command gets DISPLAY and
# QT_QPA_PLATFORM=xcb; its exit code is returned. Exits 77 (skipped) with the reason when
# the server or the window manager is missing or does not come up.
set -uo pipefail
if [ $# -lt 1 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi
for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (tools/install-deps.sh installs it)"
        exit 77
    fi
done

folder=$(mktemp -d)
server=
manager=
command_pid=
cleanup() {
    [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null && wait "$command_pid" 2>/dev/null
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# started PID FILE NAME LOG: waits (ten seconds at most) for the program to make the file
# that says it is up; skips the run with its log when it ends or does not come up.
started() {
    for _ in $(seq 200); do
        [ -s "$2" ] && return 0
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    echo "skipped: $3 did not start:"
    cat "$4"
    exit 77
}

# Both programs keep their files in this run's folder, never in the user's.
export XDG_RUNTIME_DIR="$folder/runtime" XDG_CONFIG_HOME="$folder/config"
export XDG_CACHE_HOME="$folder/cache" XDG_DATA_HOME="$folder/data"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# The server writes its display number once it accepts clients; it takes the first free
# number, or VORA_TEST_DISPLAY where a shared machine hands out numbers.
display_arguments=(-displayfd 3)
if [ -n "${VORA_TEST_DISPLAY:-}" ]; then
    display_arguments=(":${VORA_TEST_DISPLAY#:}" -displayfd 3)
fi
Xvfb "${display_arguments[@]}" -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" \
    >"$folder/server.log" 2>&1 &
server=$!
started "$server" "$folder/display" Xvfb "$folder/server.log"
export DISPLAY=":$(head -n1 "$folder/display")"

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "sh -c 'echo up >$folder/managing'" >"$folder/manager.log" 2>&1 &
manager=$!
started "$manager" "$folder/managing" openbox "$folder/manager.log"

export QT_QPA_PLATFORM=xcb
# In the background, so that a signal ends the command with the server at once.
"$@" &
command_pid=$!
wait "$command_pid"
code=$?
command_pid=
exit "$code"
