#!/usr/bin/env bash
# run.sh's way of showing a recording where no display exists, on the demo recording: exit
# 0, the picture written, and its path and the demo's window title printed.
set -euo pipefail
viewer=$1
recording=$(realpath "$2")
out=$3
rm -rf "$out"
mkdir -p "$out"
# The settings of this run only; the modules come from the build's own registry.
export XDG_CONFIG_HOME="$out/config"
output=$("$(dirname "$0")/../show-without-display.sh" "$viewer" "$recording" "$out/demo.png")
echo "$output"
grep -Fqx "picture: $out/demo.png" <<<"$output"
grep -Fqx "title: VORA Viewer - [$recording]" <<<"$output"
test -s "$out/demo.png"
