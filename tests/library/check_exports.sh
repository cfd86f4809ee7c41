#!/bin/bash
# Usage: check_exports.sh LIBRARY INCLUDE_DIR
# The library's dynamic symbol table holds exactly the functions that the
# public header declares with TQ_API: no more, no fewer.
set -euo pipefail
lib=$1
include=$2
exported=$(nm -D --defined-only "$lib" | awk 'NF == 3 {print $3}' | sort -u)
declared=$(grep -rhoE 'TQ_API[^;(]*[^A-Za-z0-9_](tq[A-Za-z0-9_]+) *\(' "$include" |
           sed -E 's/.*[^A-Za-z0-9_](tq[A-Za-z0-9_]+) *\($/\1/' | sort -u)
extra=$(comm -13 <(printf '%s\n' "$declared") <(printf '%s\n' "$exported"))
missing=$(comm -23 <(printf '%s\n' "$declared") <(printf '%s\n' "$exported"))
if [ -n "$extra" ]; then echo "exported but not declared:"; echo "$extra"; fi
if [ -n "$missing" ]; then echo "declared but not exported:"; echo "$missing"; fi
[ -z "$extra" ] && [ -z "$missing" ]
echo "$(printf '%s\n' "$exported" | wc -l) tq functions exported"
