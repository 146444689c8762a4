#!/usr/bin/env bash
# The browser tests as root in a chroot, where the kernel refuses every user namespace (as on a bare
# Debian set up with debootstrap, or in most containers): the test either passes there, as nobody with
# Chromium's sandbox off, or is skipped saying why; it never fails for want of a namespace. The
# chroot is this same system bound under a private folder in a private mount namespace, so nothing
# has to be downloaded and the mounts go with the namespace. A second case takes unshare itself
# away (a stand-in that always fails as a refused one does): the helper that makes the place still
# runs the command, as nobody (the browser itself would still find namespaces, so it is not run).
# Usage: web_page_in_a_chroot_test.sh TEST-PROGRAM
set -euo pipefail
tests=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || { echo "only root can make a chroot: not run" >&2; exit 77; }
unshare -m --propagation private true 2>/dev/null || { echo "no mount namespace can be made here: not run" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-chroot.XXXXXX")
chmod 755 "$work"
# The bound system lives only in the private namespaces, so the folder it was bound to is empty here;
# were it ever not, nothing is removed (a recursive removal would reach the whole system).
trap 'rmdir "$work/root" 2>/dev/null; [[ -e $work/root ]] || rm -rf "$work"' EXIT
mkdir "$work/root"

# COMMAND... run as root inside the chroot, from the folder the test was started in.
in_chroot() {
    unshare -m --propagation private bash -c '
        mount --rbind / "$0/root" && exec chroot "$0/root" bash -c "cd \"\$0\" && exec \"\$@\"" "$1" "${@:2}"' \
        "$work" "$PWD" "$@"
}

# The place is what it claims: root, and no user namespace to be had.
in_chroot bash -c '[[ $(id -u) -eq 0 ]] && ! unshare --user true 2>/dev/null' ||
    fail "the chroot still lets root make a user namespace"

check_run() {  # STATUS ERR-FILE: passed, or skipped with its reason
    case $1 in
        0) ;;
        77) [[ -s $2 ]] || fail "skipped without a reason" ;;
        *) fail "the browser tests failed where no user namespace can be made: $(cat "$2")" ;;
    esac
}
status=0
in_chroot bash "$here/web_page_without_user_namespaces_test.sh" "$tests" >"$work/out" 2>"$work/err" || status=$?
check_run "$status" "$work/err"
if [[ $status -eq 77 ]]; then echo "in the chroot, skipped: $(tail -n1 "$work/err")"; else echo "in the chroot: $(cat "$work/out")"; fi

# unshare refused outright, as a seccomp filter would: the command still runs, as nobody.
mkdir "$work/shim"
printf '#!/bin/sh\necho "unshare: unshare failed: Operation not permitted" >&2\nexit 1\n' >"$work/shim/unshare"
chmod 755 "$work/shim/unshare"
said=$(PATH="$work/shim:$PATH" bash "$here/../support/without_user_namespaces.sh" id -un) ||
    fail "with unshare refused, the command did not run (status $?)"
[[ $said == nobody ]] || fail "with unshare refused, the command ran as '$said', not as nobody"
echo "PASS"
