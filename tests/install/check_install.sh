#!/bin/bash
# Installs the build into a temporary prefix, then uses the installed package
# as another project would: a C program built once through pkg-config and once
# through find_package, both run; and the installed program asked its version.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR(of the consumer) [WITH_PROGRAM]
set -euo pipefail
build=$1
consumer=$2
with_program=${3:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name 'libtqcore32.so' | head -1)")
[[ -L $libdir/libtqcore32.so ]] || { echo "no libtqcore32.so link"; exit 1; }
[[ -e $libdir/libtqcore32.so.1 ]] || { echo "no libtqcore32.so.1"; exit 1; }
soname=$(objdump -p "$libdir/libtqcore32.so" | awk '/SONAME/ {print $2}')
[[ $soname == libtqcore32.so.1 ]] || { echo "SONAME is '$soname'"; exit 1; }

# Through pkg-config.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
cc -std=c99 -Wall -Werror -o "$work/by_pkg_config" "$consumer/consumer.c" \
   $(pkg-config --cflags --libs tqcore32)
got=$(LD_LIBRARY_PATH="$libdir" "$work/by_pkg_config")
[[ $got == "4.00" ]] || { echo "pkg-config consumer printed '$got'"; exit 1; }

# Through find_package.
cmake -S "$consumer" -B "$work/consumer-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer-build" >/dev/null
got=$("$work/consumer-build/consumer")   # the imported target carries the run path
[[ $got == "4.00" ]] || { echo "find_package consumer printed '$got'"; exit 1; }

if [[ $with_program == 1 ]]; then
    version=$(env -u LD_LIBRARY_PATH "$prefix/bin/tarvex" --version)
    [[ -n $version ]] || { echo "the installed tarvex gave no version"; exit 1; }
    echo "installed tarvex $version"
fi
echo "the installed package works"
