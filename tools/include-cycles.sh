#!/usr/bin/env bash
# Reports the include cycles between the folders under each given folder of the tree: a
# folder that includes, directly or through others, a folder that includes it. A layer that
# includes a layer above it cannot be understood, built or tested on its own.
#
# usage: include-cycles.sh <repository root> <folder>...   (e.g. platform visual)
#
# Includes are written from the repository root ("platform/com/ComPtr.h"). A file belongs to
# the folder that holds it; a tests/ folder belongs to the folder it tests. Exit code 0 when
# no folder takes part in a cycle, 1 when one does (each cycle is printed with one include
# that makes each of its steps), 2 on bad arguments.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 <repository root> <folder>..." >&2
    exit 2
fi
root=$1
shift

status=0
for top in "$@"; do
    top=${top%/}
    if [ ! -d "$root/$top" ]; then
        echo "$top: no such folder under $root" >&2
        exit 2
    fi
    # "file<TAB>included path" for every quoted include of the folder's C++ files.
    (cd "$root" && find "$top" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
        -print0 | sort -z | xargs -0 -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true) |
        sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1\t\2/' |
        awk -F'\t' -v top="$top" '
        function folder(path,   d) {
            d = path
            sub(/\/[^\/]*$/, "", d)
            if (d == path) d = top
            sub(/\/tests(\/.*)?$/, "", d)
            return d
        }
        function node(name) {
            if (!(name in id)) { id[name] = ++n; names[n] = name }
            return id[name]
        }
        {
            from = folder($1)
            node(from)
            if (index($2, top "/") != 1) next
            to = folder($2)
            node(to)
            if (from == to) next
            a = id[from]; b = id[to]
            if (!((a, b) in edge)) edge[a, b] = $1 " includes " $2
        }
        END {
            if (n == 0) {
                print top ": no C++ files to check" > "/dev/stderr"
                exit 2
            }
            for (i = 1; i <= n; ++i) for (j = 1; j <= n; ++j) reach[i, j] = ((i, j) in edge)
            for (k = 1; k <= n; ++k) for (i = 1; i <= n; ++i) if (reach[i, k])
                for (j = 1; j <= n; ++j) if (reach[k, j]) reach[i, j] = 1
            cycles = 0
            for (s = 1; s <= n; ++s) {
                if (!reach[s, s] || (s in shown)) continue
                # The shortest way back to s, found breadth first.
                delete prev; delete seen
                head = 1; tail = 0; queue[++tail] = s; found = 0
                while (head <= tail && !found) {
                    u = queue[head++]
                    for (v = 1; v <= n; ++v) {
                        if (!((u, v) in edge)) continue
                        if (v == s) { prev[s] = u; found = 1; break }
                        if (v in seen) continue
                        seen[v] = 1; prev[v] = u; queue[++tail] = v
                    }
                }
                # The cycle s -> ... -> u -> s, read back from u.
                m = 0
                for (v = prev[s]; v != s; v = prev[v]) back[++m] = v
                step[0] = s
                for (i = 1; i <= m; ++i) step[i] = back[m + 1 - i]
                step[m + 1] = s
                line = names[s]
                for (i = 1; i <= m + 1; ++i) line = line " -> " names[step[i]]
                print "include cycle: " line
                for (i = 0; i <= m; ++i) print "  " edge[step[i], step[i + 1]]
                members = ""
                for (i = 1; i <= n; ++i) if (reach[s, i] && reach[i, s]) {
                    shown[i] = 1
                    members = members " " names[i]
                }
                if (split(members, all, " ") > m + 1)
                    print "  folders that reach each other:" members
                ++cycles
            }
            if (cycles) exit 1
            print top ": no include cycles (" n " folders linked by includes)"
        }' || status=$(( $? > status ? $? : status ))
done
exit $status
