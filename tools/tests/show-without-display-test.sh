#!/usr/bin/env bash
# run.sh's way of showing a recording where no display exists: on the demo recording exit
# 0, the picture written, and its path and the demo's window title printed; on a recording
# that does not exist exit 4, and neither a picture nor a line naming one.
set -euo pipefail
viewer=$1
recording=$(realpath "$2")
out=$3
rm -rf "$out"
mkdir -p "$out"
# The settings of this run only; the modules come from the build's own registry.
export XDG_CONFIG_HOME="$out/config"
show="$(dirname "$0")/../show-without-display.sh"
output=$("$show" "$viewer" "$recording" "$out/demo.png")
echo "$output"
grep -Fqx "picture: $out/demo.png" <<<"$output"
grep -Fqx "title: VORA Viewer - [$recording]" <<<"$output"
test -s "$out/demo.png"

status=0
output=$("$show" "$viewer" "$out/missing.vor" "$out/missing.png" 2>"$out/missing.err") ||
    status=$?
echo "$output"
cat "$out/missing.err"
test "$status" -eq 4
! grep -q "^picture:" <<<"$output"
test ! -e "$out/missing.png"
