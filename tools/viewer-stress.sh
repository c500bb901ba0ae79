#!/usr/bin/env bash
# viewer-stress.sh VIEWER ROUNDS OUT FILE...
# Drives the viewer as a user would, on an X server with a window manager (run it through
# tools/tests/with-window-manager.sh; needs xdotool). Each round hands the files over from
# second starts (by absolute path, through "..", and relative, in turn), arranges the
# windows (Cascade, Tile Horizontally, Tile Vertically), hides and shows the pages and the
# overview (F2, F3), opens and closes the print preview, and closes the windows in random
# order through the Window menu and File > Close. Warning boxes are answered with OK.
#
# Sanitizer reports go to OUT/sanitizer.*; a viewer that ends on its own is a crash, noted
# and started again. Prints the rounds, crashes and reports, and exits non-zero when there
# was any. SEED fixes the random order (it is printed); HANDOVER_VIEWER names another build
# of the viewer for the second starts (a release build starts faster).
set -uo pipefail
if [ $# -lt 4 ]; then
    echo "usage: $0 VIEWER ROUNDS OUT FILE..." >&2
    exit 2
fi
viewer=$(realpath "$1")
client=$(realpath "${HANDOVER_VIEWER:-$1}")
rounds=$2
out=$3
shift 3
files=()
for f in "$@"; do files+=("$(realpath "$f")"); done
command -v xdotool >/dev/null || { echo "xdotool is needed" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY (run through with-window-manager.sh)" >&2; exit 2; }

seed=${SEED:-$$}
RANDOM=$seed
mkdir -p "$out"
out=$(realpath "$out")
rm -f "$out"/sanitizer.* "$out"/viewer.*
supp=$(realpath "$(dirname "$0")/../testing/lsan.supp")
export ASAN_OPTIONS="log_path=$out/sanitizer:detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$out/sanitizer:print_stacktrace=1"
export VORA_VIEWER_TRACE=1
# A sanitizer build on a loaded machine may take longer than a start's usual wait to answer.
export VORA_VIEWER_HANDOVER_TIMEOUT_MS=${VORA_VIEWER_HANDOVER_TIMEOUT_MS:-60000}
export QT_QPA_PLATFORM=xcb

crashes=0
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 143' TERM INT HUP
shown=0
log=

shot=0
# With SHOTS set, a picture of the screen before each step of the first round.
log_step() {
    echo "$(date +%T) round $round: $*" >>"$out/steps.log"
    if [ -n "${SHOTS:-}" ] && [ "$round" -eq 1 ] && command -v import >/dev/null; then
        shot=$((shot + 1))
        import -window root "$out/shot-$(printf %02d $shot)-${*//[^A-Za-z0-9]/_}.png"
    fi
}

start_viewer() {
    log="$out/viewer.$(date +%s%N).out"
    "$viewer" >"$log" 2>&1 &
    pid=$!
    shown=0
    for _ in $(seq 600); do
        grep -q "^painted window" "$log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "the viewer did not start" >&2
    exit 1
}

alive() {
    kill -0 "$pid" 2>/dev/null && return 0
    wait "$pid"
    local code=$?
    crashes=$((crashes + 1))
    echo "round $round: the viewer ended with $code after: $(tail -n1 "$out/steps.log")" |
        tee -a "$out/crashes.log"
    start_viewer
    return 1
}

# Answers a warning or error box, if one shows.
answer_boxes() {
    local box
    for box in $(xdotool search --onlyvisible --pid "$pid" --name '^(Warning|Error)$' 2>/dev/null); do
        xdotool windowactivate "$box" 2>/dev/null
        sleep 0.1
        xdotool key --clearmodifiers Return
    done
}

# Waits until the viewer has shown `count` files since it started (answering boxes).
wait_shown() {
    local count=$1
    for _ in $(seq 1200); do
        shown=$(grep -c "^shown " "$log")
        [ "$shown" -ge "$count" ] && return 0
        alive || return 1
        answer_boxes
        sleep 0.05
    done
    echo "round $round: the hand-over was not shown" | tee -a "$out/crashes.log"
    return 1
}

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }

# Opens a menu with its Alt key, waits for it, then presses the keys for the item.
menu() {
    local letter=$1
    shift
    local before
    before=$(visible_windows)
    xdotool key --clearmodifiers "alt+$letter"
    for _ in $(seq 100); do
        [ "$(visible_windows)" -gt "$before" ] && break
        sleep 0.02
    done
    xdotool key --clearmodifiers "$@"
}

open_count() { grep -c "^shown " "$log"; }

start_viewer
round=0
open=0
for round in $(seq "$rounds"); do
    # Hand-overs: every file, spelt one of three ways.
    spelling=$((round % 3))
    expected=$(open_count)
    for f in "${files[@]}"; do
        dir=$(dirname "$f")
        case $spelling in
            0) (cd / && "$client" "$f" >/dev/null 2>&1) ;;
            1) (cd "$dir" && "$client" "../$(basename "$dir")/$(basename "$f")" >/dev/null 2>&1) ;;
            2) (cd "$dir" && "$client" "$(basename "$f")" >/dev/null 2>&1) ;;
        esac
        expected=$((expected + 1))
        log_step "hand-over $f ($spelling)"
        wait_shown "$expected" || continue 2
    done
    open=${#files[@]}
    for step in cascade tileh tilev f2 f3 preview; do
        log_step "$step"
        case $step in
            cascade) menu w c ;;
            tileh) menu w t ;;
            tilev) menu w v ;;
            f2) xdotool key --clearmodifiers F2 F2 ;;
            f3) xdotool key --clearmodifiers F3 F3 ;;
            preview)
                # File: Open, Close, Print, Print preview; twice, to close it again.
                menu f Down Down Down Return
                sleep 0.5
                log_step "preview shown"
                menu f Down Down Down Return
                ;;
        esac
        alive || continue 2
    done
    while [ "$open" -gt 0 ]; do
        pick=$((RANDOM % open + 1))
        log_step "close window $pick of $open"
        menu w "$pick"
        menu f c
        open=$((open - 1))
        alive || continue 2
    done
    sleep 0.2
    alive || continue
    echo "round $round done" >>"$out/steps.log"
done

# Ends the viewer as the user does: File > Exit.
menu f x
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the viewer did not end on Exit" | tee -a "$out/crashes.log"
    kill "$pid"
fi
wait "$pid"
reports=$(cat "$out"/sanitizer.* 2>/dev/null | grep -c "^==[0-9]*==ERROR\|runtime error" || true)
echo "seed $seed: $rounds rounds, $crashes crashes, $reports sanitizer reports"
[ "$crashes" -eq 0 ] && [ "$reports" -eq 0 ]
