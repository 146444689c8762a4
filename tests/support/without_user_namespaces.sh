#!/usr/bin/env bash
# Runs a command as a plain user where no user namespace can be made, as in a container that allows
# none: the browser's own sandbox cannot start there. As root: where namespaces are already refused (a
# chroot, most containers), as the user nobody; otherwise in a private user namespace whose
# user.max_user_namespaces is 0, as nobody (the machine's own setting is not touched). As a plain
# user: where namespaces are already refused, the command runs as it is; otherwise in a private
# namespace that allows one more, used up by the namespace the command runs in, as this same user.
# Status 77 when the environment cannot be made, saying why.
# Usage: without_user_namespaces.sh COMMAND...
set -euo pipefail
cannot() {
    echo "cannot make a place without user namespaces: $*" >&2
    exit 77
}
command -v unshare >/dev/null && command -v setpriv >/dev/null || cannot "unshare and setpriv (util-linux) are needed"

if [[ $(id -u) -ne 0 ]]; then
    if ! unshare --user true 2>/dev/null; then exec "$@"; fi
    uid=$(id -u)
    gid=$(id -g)
    exec unshare --user --map-root-user bash -c '
        echo 1 >/proc/sys/user/max_user_namespaces || exit 77
        exec unshare --user --map-user="$0" --map-group="$1" "${@:2}"' "$uid" "$gid" "$@"
fi

# Refused already: the place is there as it stands, and only the user is to change.
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if ! unshare --user true 2>/dev/null; then exec "${as_nobody[@]}" "$@"; fi

# The namespace's maps are written from outside before its shell starts the rest, so that the shell that
# sets the limit is root there with its capabilities.
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-nouserns.XXXXXX")
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
go=$work/go
unshare --user bash -c '
    while [[ ! -e $0 ]]; do sleep 0.02; done
    exec bash -c "echo 0 >/proc/sys/user/max_user_namespaces || exit 77
                  exec setpriv --reuid=nobody --regid=nogroup --clear-groups \"\$@\"" x "${@:1}"' "$go" "$@" &
pid=$!
# The map files are there once unshare has made the namespace, before its command starts.
for _ in $(seq 200); do
    [[ $(readlink "/proc/$pid/ns/user" 2>/dev/null) != "$(readlink /proc/self/ns/user)" ]] && break
    sleep 0.01
done
# The namespace may be gone already (refused after all): that is said, not stumbled over under set -e.
echo "0 0 65536" 2>/dev/null >"/proc/$pid/uid_map" && echo "0 0 65536" 2>/dev/null >"/proc/$pid/gid_map" ||
    { kill "$pid" 2>/dev/null || true; cannot "the namespace's user map cannot be written"; }
touch "$go"
status=0
wait "$pid" || status=$?
exit "$status"
