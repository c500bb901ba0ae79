#!/usr/bin/env bash
# Sets up what is missing, builds a release tree and runs the programs on a recording.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
vora_install_deps

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORA_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

echo
echo "Built into $build. Programs:"
for p in "$build"/bin/*; do
    [ -x "$p" ] && [ -f "$p" ] && echo "  $p"
done
