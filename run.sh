#!/usr/bin/env bash
# Sets up what is missing, builds a release tree and runs the system on a recording
# (the demo recording in samples/ when none is given).
#
# The viewer's recording windows do not host the chart yet: until they do, this loads the
# recording through the recording modules (as the viewer will) and prints what was loaded,
# draws the chart view as the viewer will show it (at the recording's first hour) into a
# picture and its printout into a PDF, then makes an anonymized copy of it with the
# anonymizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
vora_install_deps

recording=$(realpath "${1:-samples/demo.vor}")
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORA_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

out=$(mktemp -d)
echo
echo "Loading $recording:"
"$build/bin/vora-dump" "$recording" > "$out/recording.json"
head -c 300 "$out/recording.json" | grep -o '"\(result\|error\|title\)": *\("[^"]*"\|null\)' || true
# Channel names are the only names at the dump's third level of indentation.
echo "  channels: $(grep -E '^ {6}"name":' "$out/recording.json" | sed 's/.*"name": *"\([^"]*\)".*/\1/' | paste -sd, -)"
echo "  full dump: $out/recording.json"

echo
echo "Showing it:"
QT_QPA_PLATFORM=offscreen "$build/bin/vora-snapshot" "$recording" "$out/chart.png" --offset 3600000 2>/dev/null \
    && echo "  the chart view: $out/chart.png" || echo "  the chart view could not be drawn"
if pages=$(QT_QPA_PLATFORM=offscreen "$build/bin/vora-dump" --print-pdf "$out/printout.pdf" \
        "$recording" 2>/dev/null); then
    echo "  the printout ($pages): $out/printout.pdf"
else
    echo "  the printout could not be made"
fi

echo
anonymized="$out/$(basename "$recording")"
echo "Anonymizing into $anonymized:"
if "$build/bin/voranonymizer" /noui "$recording" "$anonymized"; then
    echo "  done; the copy loads with:"
    "$build/bin/vora-dump" "$anonymized" | head -c 300 | grep -o '"\(result\|error\)": *\("[^"]*"\|null\)' || true
else
    echo "  the anonymizer failed (exit code $?)"
fi
