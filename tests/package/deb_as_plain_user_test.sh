#!/usr/bin/env bash
# The Debian package made as a plain user (nobody), as `make deb` makes it from a checkout of one's own:
# it is made, and nothing is written outside the folder cpack is given and the build folder (the install
# step's manifest): the top of the file system, the user's home and every other folder stay as they
# were.
# Usage: deb_as_plain_user_test.sh BUILD-DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || { echo "needs root to become the plain user nobody: not run" >&2; exit 77; }
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
"${as_nobody[@]}" test -r "$build/CPackConfig.cmake" ||
    { echo "nobody cannot read $build (a folder above it is private to its owner): not run" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-deb-user.XXXXXX")
manifest=$build/install_manifest.txt
had_manifest=0
[[ -e $manifest ]] && had_manifest=1 && cp -p "$manifest" "$work/manifest"
restore() {
    if [[ $had_manifest -eq 1 ]]; then cp -p "$work/manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap restore EXIT
mkdir -p "$work/home" "$work/tmp" "$work/out"
chown nobody:nogroup "$work/home" "$work/tmp" "$work/out"
chmod 755 "$work"
# The install step writes its manifest into the build folder, which the user making the package owns.
touch "$manifest"
chown nobody:nogroup "$manifest"

touch "$work/marker"
"${as_nobody[@]}" env -i PATH="$PATH" HOME="$work/home" TMPDIR="$work/tmp" \
    VELTRO_MAINTAINER='Ann Example <secretary@bowling-club.example.org>' \
    cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack as a plain user: $(cat "$work/cpack.log")"
deb=$work/out/veltro5_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no package among: $(ls "$work/out")"
# Read whole, not with grep -q: under pipefail a reader that stops early breaks the writer's pipe.
contents=$(dpkg-deb --contents "$deb")
grep -q ' \./usr/share/doc/veltro5/changelog.gz$' <<<"$contents" || fail "the package has no changelog: $contents"

# Other programs may come and go at the top of the file system meanwhile; nothing of the package's may.
top=$(find / -mindepth 1 -maxdepth 1 -newer "$work/marker" -name 'veltro5*' 2>/dev/null || true)
[[ -z $top ]] || fail "made at the top of the file system: $top"
[[ -z $(ls -A "$work/home") ]] || fail "files in the user's home: $(ls -A "$work/home")"
# Whatever nobody wrote since, outside the package's folder, the build folder's manifest and /tmp
# (where other tests run as nobody too).
written=$(find / -xdev \( -path /proc -o -path /sys -o -path /tmp -o -path "$work" \) -prune -o \
    -user nobody -newer "$work/marker" ! -path "$manifest" -print 2>/dev/null || true)
[[ -z $written ]] || fail "written outside the package's folder: $written"
echo "PASS"
