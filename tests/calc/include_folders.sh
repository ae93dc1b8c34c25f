#!/bin/bash
# The folders of src/calc include each other in one direction only: the keys' math, the
# engine, the numerics of the solver and the aids, then the window.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}/src/calc"
edges=$(grep -rHo '^#include "calc/[^"]*"' --include='*.h' --include='*.cpp' . |
    sed -E 's#^\./##; s#:\#include "calc/# #; s#"$##' |
    awk '{ from = $1; to = $2
           sub(/\/?[^\/]*$/, "", from); if (from == "") from = "calc"
           sub(/\/?[^\/]*$/, "", to); if (to == "") to = "calc"
           if (from != to) print from, to }' | sort -u)
echo "$edges"
if ! printf '%s\n' "$edges" | tsort >/dev/null; then
    echo "the folders of src/calc include each other in a cycle" >&2
    exit 1
fi
