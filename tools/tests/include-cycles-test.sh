#!/usr/bin/env bash
# include-cycles.sh on small trees: a layered tree passes; a pair, and a longer cycle closed
# by a test, are reported with the includes that make them.
set -uo pipefail
check=$(dirname "$0")/../include-cycles.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

put() {  # put <file> <line>...: a file of the given lines
    mkdir -p "$(dirname "$tree/$1")"
    local f=$1
    shift
    printf '%s\n' "$@" >"$tree/$f"
}

expect() {  # expect <exit code> <text the output must hold> <folder>
    local out rc
    out=$("$check" "$tree" "$3" 2>&1)
    rc=$?
    if [ "$rc" -ne "$1" ] || ! grep -qF -- "$2" <<<"$out"; then
        echo "FAIL on $3: wanted exit $1 and \"$2\", got exit $rc:"
        echo "$out"
        failures=$((failures + 1))
    fi
}

# Layers: a includes b; includes of the same folder, outside the tree and of the system
# make no step; b's tests include b.
put layers/a/A.h '#include "layers/b/B.h"' '#include "layers/a/A2.h"' '#include "A3.h"' '#include "other/b/X.h"' '#include <vector>'
put layers/b/B.h '#include <cstdint>'
put layers/b/tests/BTest.cpp '#include "layers/b/B.h"'
put layers/Root.cpp '#include "layers/a/A.h"'
expect 0 "layers: no include cycles (3 folders linked by includes)" layers

put pair/a/A.h '#include "pair/b/B.h"'
put pair/b/B.cpp '  #  include "pair/a/A.h"'
expect 1 "include cycle: pair/a -> pair/b -> pair/a" pair
expect 1 "pair/b/B.cpp includes pair/a/A.h" pair

# A tests/ folder belongs to the folder it tests: c's test closes a -> b -> c.
put ring/a/A.h '#include "ring/b/B.h"'
put ring/b/B.h '#include "ring/c/C.h"'
put ring/c/C.h
put ring/c/tests/CTest.cpp '#include "ring/a/A.h"'
expect 1 "include cycle: ring/a -> ring/b -> ring/c -> ring/a" ring
expect 1 "ring/c/tests/CTest.cpp includes ring/a/A.h" ring

expect 2 "no such folder" missing

exit $((failures > 0))
