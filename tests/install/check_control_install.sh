#!/bin/bash
# Installs the build into a temporary prefix, then uses the installed Pictolist
# control as another project would: found through find_package, built, run.
# Usage: check_control_install.sh BUILD_DIR CONSUMER_SOURCE_DIR
set -euo pipefail
build=$1
consumer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name 'libpictolist.so' | head -1)")
[[ -L $libdir/libpictolist.so ]] || { echo "no libpictolist.so link"; exit 1; }
[[ -e $libdir/libpictolist.so.1 ]] || { echo "no libpictolist.so.1"; exit 1; }
soname=$(objdump -p "$libdir/libpictolist.so" | awk '/SONAME/ {print $2}')
[[ $soname == libpictolist.so.1 ]] || { echo "SONAME is '$soname'"; exit 1; }
[[ -e $prefix/include/pictolist/custom_list_box.h ]] || { echo "no installed header"; exit 1; }

cmake -S "$consumer" -B "$work/consumer-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer-build" >/dev/null
got=$(QT_QPA_PLATFORM=offscreen "$work/consumer-build/control_consumer" | tr '\n' ' ')
[[ $got == "Alpha beta " ]] || { echo "the consumer printed '$got'"; exit 1; }
echo "the installed control works"
