#!/usr/bin/env bash
# What `make install` and `make uninstall` do, on this build: the program, the manual page (found by
# man under the prefix) and the sample league go under DESTDIR and PREFIX, and all of it comes out
# again without touching anything else there.
# Usage: install_test.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for prefix in /usr/local /opt/veltro; do
    root=$work/root${prefix//\//_}
    # Someone else's files in the same folders, which must survive the uninstall.
    mkdir -p "$root$prefix/bin" "$root$prefix/share/man/man1"
    echo other >"$root$prefix/bin/other"
    echo other >"$root$prefix/share/man/man1/other.1"

    DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log"
    at=$root$prefix
    [[ -x $at/bin/veltro5 ]] || fail "no program in $at/bin"
    [[ -f $at/lib/veltro5/veltro5-printing.so ]] || fail "no printing module in $at/lib/veltro5"
    for f in "$source"/examples/*; do
        cmp -s "$f" "$at/share/veltro5/examples/$(basename "$f")" || fail "sample $(basename "$f") differs"
    done
    man_file=$(MANPATH=$at/share/man man -w veltro5) || fail "man does not find veltro5 under $prefix"
    [[ $man_file == "$at/share/man/man1/veltro5.1.gz" ]] || fail "man found $man_file"
    page=$(MANPATH=$at/share/man MANWIDTH=80 man veltro5 2>/dev/null) || fail "man cannot show the installed page"
    [[ $page == *$'\nNAME\n'* ]] || fail "the installed page does not read: $page"
    cmp -s "$source/completion/veltro5" "$at/share/bash-completion/completions/veltro5" ||
        fail "no bash completion in $at/share/bash-completion/completions"

    bash "$source/scripts/uninstall.sh" "$build" "$prefix" "$root" >"$work/uninstall.log"
    left=$(cd "$root" && find . -type f | sort)
    expected=$(printf './%s\n' "${prefix#/}/bin/other" "${prefix#/}/share/man/man1/other.1" | sort)
    [[ $left == "$expected" ]] || fail "after uninstalling from $prefix: $left"
    [[ ! -e $at/share/veltro5 && ! -e $at/lib/veltro5 ]] || fail "share/veltro5 or lib/veltro5 was left behind"
    [[ -d $at/bin ]] || fail "uninstall removed the prefix's bin folder"
done
echo "PASS"
