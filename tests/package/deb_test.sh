#!/usr/bin/env bash
# Builds the Debian package from this build and reads it back with dpkg-deb: its name and fields, its
# files, and dependencies that name the package of every library the program links against; then
# lintian, Debian's own check, finds nothing to warn of, and the binaries carry the hardening flags.
# Usage: deb_test.sh BUILD-DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# With nobody named as its maintainer no package is made, and the message says which setting to give.
if env -u VELTRO_MAINTAINER -u DEBEMAIL -u DEBFULLNAME cpack --config "$build/CPackConfig.cmake" \
    -B "$work/nobody" >"$work/nobody.log" 2>&1; then
    fail "a package was made with no maintainer: $(ls "$work/nobody")"
fi
grep -q 'VELTRO_MAINTAINER=' "$work/nobody.log" || fail "the refusal does not say what to set: $(cat "$work/nobody.log")"

maintainer='Ann Example <secretary@bowling-club.example.org>'
VELTRO_MAINTAINER=$maintainer cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack could not make the package"
}
arch=$(dpkg --print-architecture)
deb=$work/out/veltro5_${version}_${arch}.deb
[[ -f $deb ]] || fail "no $(basename "$deb") among: $(ls "$work/out")"
# The package's doc files are made in the folder cpack was given, never at the top of the file system.
[[ -f $work/out/veltro5-doc/copyright ]] || fail "the doc files were not made in $work/out: $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == veltro5 ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) == "$maintainer" ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Description) == *"bowling league"* ]] || fail "Description: $(field Description)"

# Every file under /usr, owned by root, and the ones that matter with their modes.
contents=$(dpkg-deb --contents "$deb")
# Read whole, not with grep -q: under pipefail a reader that stops early breaks the writer's pipe.
[[ -z $(grep -v ' \./usr/' <<<"$contents") ]] || fail "files outside /usr: $contents"
[[ -z $(grep -v ' root/root ' <<<"$contents") ]] || fail "files not owned by root: $contents"
has() { grep -qE "^$1 +root/root .* \./usr/$2\$" <<<"$contents" || fail "no $2 ($1) in: $contents"; }
has -rwxr-xr-x bin/veltro5
has -rw-r--r-- lib/veltro5/veltro5-printing.so
has -rw-r--r-- lib/veltro5/veltro5-mail.so
has -rw-r--r-- share/man/man1/veltro5.1.gz
has -rw-r--r-- share/bash-completion/completions/veltro5
for f in START.LGD SEP04.LGD SEP11.LGD SEP18.LGD; do has -rw-r--r-- "share/veltro5/examples/$f"; done

# The package of each library that the program or its printing module links against is among the
# dependencies.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/veltro5
module=$work/root/usr/lib/veltro5/veltro5-printing.so
mail=$work/root/usr/lib/veltro5/veltro5-mail.so
depends=$(field Depends)
needed=$(for elf in "$program" "$module" "$mail"; do readelf -d "$elf" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'; done | sort -u)
[[ $needed == *libncursesw* && $needed == *libcairo* && $needed == *libcups* && $needed == *libgmime* ]] ||
    fail "the program and its module do not link against the libraries they need: $needed"
# A plain user's PATH may leave out /sbin, where ldconfig lies.
ldconfig=$(command -v ldconfig || echo /sbin/ldconfig)
for lib in $needed; do
    # awk reads to the end: a reader that stops early would break ldconfig's pipe.
    path=$("$ldconfig" -p | awk -v l="$lib" '$1 == l && !found { print $NF; found = 1 }')
    [[ -n $path ]] || fail "$lib is not on this machine"
    owner=""
    for candidate in "$path" "/usr$path" "$(realpath "$path")"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p') && [[ -n $owner ]] && break
    done
    [[ -n $owner ]] || fail "no package holds $path"
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
        fail "$lib comes from $owner, which Depends does not name: $depends"
done
# Beyond the libraries: the font the PDF printouts are set in.
[[ ", $depends," == *", fonts-dejavu-core,"* || ", $depends," == *", fonts-dejavu-core "* ]] ||
    fail "Depends does not name the printouts' font: $depends"
# And SQLite, which the program loads itself when it first opens a season record.
[[ ", $depends," == *", libsqlite3-0,"* || ", $depends," == *", libsqlite3-0 "* ]] ||
    fail "Depends does not name the season record's library: $depends"
for elf in "$program" "$module" "$mail"; do
    [[ $(file "$elf") == *", stripped"* ]] || fail "not stripped: $(file "$elf")"
done

# The changelog's latest entry is this version's, signed by the maintainer; no maintainer scripts (the
# printing module is loaded by its path, so nothing needs ldconfig).
changelog=$(zcat "$work/root/usr/share/doc/veltro5/changelog.gz")
[[ $(head -1 <<<"$changelog") == "veltro5 ($version) "* ]] || fail "the changelog's latest entry: $(head -1 <<<"$changelog")"
[[ $changelog == *$'\n -- '"$maintainer  "* ]] || fail "the changelog is not signed by $maintainer: $changelog"
dpkg-deb --ctrl-tarfile "$deb" | tar -t >"$work/control-files"
[[ -z $(grep -E 'postinst|postrm|preinst|prerm' "$work/control-files") ]] ||
    fail "maintainer scripts: $(cat "$work/control-files")"

# lintian: no error and no warning; of its notes, none on the hardening flags (fortified functions,
# relocations bound at start, stack protector, PIE).
lintian --info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
[[ -z $(grep -E '^[EW]: |hardening-' "$work/lintian.log") ]] || fail "lintian: $(cat "$work/lintian.log")"
for elf in "$program" "$module"; do
    [[ $(readelf -d "$elf") =~ FLAGS[^$'\n']*BIND_NOW ]] || fail "not bound at start (bindnow): $elf"
    [[ $(readelf -lW "$elf") == *GNU_RELRO* ]] || fail "no read-only relocations: $elf"
done
[[ $(readelf -W --dyn-syms "$program") =~ __[a-z]+_chk@ ]] || fail "no fortified function in the program"

# Installable as it stands on this machine, and the program runs from it and says its version.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get would not install the package"
}
grep -q '^Inst veltro5 ' "$work/apt.log" || fail "apt-get would not install veltro5: $(cat "$work/apt.log")"
said=$("$program" --version) || fail "the packaged program's --version failed"
[[ $said == *"veltro5"*" $version" ]] || fail "the packaged program's --version says: $said"
echo "PASS"
