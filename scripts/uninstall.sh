#!/usr/bin/env bash
# Removes what `make install` put under DESTDIR and PREFIX. The list of files comes from installing the
# same build into a scratch folder, so it always matches the install rules; the program's own folders
# (share/veltro5) go too once empty, the standard ones (bin, share/man/man1) stay.
# Usage: uninstall.sh BUILD-DIR PREFIX [DESTDIR]
set -euo pipefail
build=$1
prefix=$2
destdir=${3:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null

cd "$scratch"
while IFS= read -r -d '' path; do
    target=$destdir${path#.}
    if [[ -e $target || -L $target ]]; then
        rm -f -- "$target"
        echo "Removed $target"
    fi
done < <(find . \( -type f -o -type l \) -print0)
while IFS= read -r -d '' dir; do
    target=$destdir${dir#.}
    [[ -d $target ]] && rmdir --ignore-fail-on-non-empty -- "$target"
done < <(find . -depth -type d -path '*/veltro5*' -print0)
exit 0
