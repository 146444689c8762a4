#!/usr/bin/env bash
# Tries the README's two commands on a bare Debian, as a new user would meet them:
#  1. debootstrap --variant=minbase bookworm into build/fresh-machine (kept as a tarball after the
#     first time, so later runs start from the same bare system without downloading it again);
#  2. the checkout copied in (its files as they stand, without build/ and other ignored files);
#  3. inside, as root with a bare login's environment: ./run in an 80 x 24 tmux window, until the
#     main menu shows the sample league, then Q; then ./check, which must pass; then ./check again as
#     a plain user on a copy of their own, which must pass too (a chroot makes no user namespace, so
#     the tests that need one are skipped there, saying why);
#  4. the Debian package made there (make deb) installed with apt-get on a second bare copy, and
#     veltro5 run from it.
# Needs root (debootstrap, chroot and mounts) and downloads a whole system: not part of make test.
# The mounts live in a private mount namespace, so they vanish with it whatever happens.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
work=${FRESH_MACHINE_DIR:-$here/build/fresh-machine}
suite=bookworm
tarball=$work/$suite.tar
login_env=(env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)

# Inside the private mount namespace: mounts what programs expect, then runs one command in the root.
if [[ ${1:-} == --inside ]]; then
    root=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    exec chroot "$root" "$@"
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "check-fresh-machine: run this as root (debootstrap, chroot and mounts need it)" >&2
    exit 1
fi
bash "$here/scripts/ensure-deps.sh" fresh-machine

# The Debian archive this machine already uses, so the bare system comes from the same place.
archive() {
    local uri=""
    if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
        uri=$(awk -v suite="$suite" '
            /^$/ { if (ok && uris != "") { print uris; exit } ok = 0; uris = "" }
            /^URIs:/ { uris = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) ok = 1 }
            END { if (ok && uris != "") print uris }' /etc/apt/sources.list.d/*.sources | head -n1)
    fi
    if [[ -z $uri && -f /etc/apt/sources.list ]]; then
        uri=$(awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2; exit }' /etc/apt/sources.list)
    fi
    echo "$uri"
}

no_mounts_under() {
    # Read whole: under pipefail a grep -q that stops early could hide a mount.
    # shellcheck disable=SC2143
    [[ -z $(findmnt -rn -o TARGET | grep "^$1\(/\|\$\)") ]]
}

fresh_root() {
    local root=$1
    if [[ -e $root ]]; then
        no_mounts_under "$root" || { echo "check-fresh-machine: $root still has mounts" >&2; exit 1; }
        rm -rf --one-file-system "$root"
    fi
    mkdir -p "$root"
    if [[ ! -f $tarball ]]; then
        echo "Making a bare $suite with debootstrap (downloads a whole system)..."
        # shellcheck disable=SC2046
        debootstrap --variant=minbase "$suite" "$root" $(archive) >"$work/debootstrap.log" 2>&1 || {
            tail -n 20 "$work/debootstrap.log" >&2
            exit 1
        }
        tar -C "$root" -cf "$tarball" .
    else
        tar -C "$root" -xf "$tarball"
    fi
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # How this machine reaches the archive (proxies, checks of the archive's dates) holds there too.
    grep -l '^Acquire::' /etc/apt/apt.conf.d/* 2>/dev/null | while read -r conf; do
        cp "$conf" "$root/etc/apt/apt.conf.d/"
    done
}

in_root() { unshare --mount --propagation private bash "$here/scripts/check-fresh-machine.sh" --inside "$@"; }

mkdir -p "$work"
root=$work/root
fresh_root "$root"
echo "A bare $suite is ready in $root."
[[ ! -x $root/usr/bin/make ]] || { echo "check-fresh-machine: the bare system has make already" >&2; exit 1; }

# The checkout as it stands: tracked and new files, nothing that git ignores (build/, leagues/), in a
# repository of its own as a clone would be (the format check lists the files through git).
mkdir -p "$root/root/veltro5"
(
    cd "$here"
    git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
        [[ -e $f ]] && printf '%s\0' "$f"
    done | tar --null -T - -cf -
) | tar -C "$root/root/veltro5" -xf -
git -C "$root/root/veltro5" init -q
git -C "$root/root/veltro5" add -A
git -C "$root/root/veltro5" -c user.name=check-fresh-machine -c user.email=check@localhost \
    commit -qm "The checkout as it stood"

# ./run in tmux, as a person would start it in a terminal window of 80 x 24.
socket="veltro-fresh-$$"
tm() { tmux -u -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true' EXIT
tm new-session -d -s fresh -x 80 -y 24 \
    "$(printf '%q ' unshare --mount --propagation private bash "$here/scripts/check-fresh-machine.sh" --inside \
        "$root" "${login_env[@]}" TERM=screen bash -c 'cd /root/veltro5 && ./run; echo "run-exit=$?"; sleep 600')"
# One look at the screen each second; the wait ends early when ./run has ended without showing it.
wait_for() {
    local what=$1 seconds=$2 screen
    while ((seconds-- > 0)); do
        screen=$(tm capture-pane -p -t fresh)
        [[ $screen == *"$what"* ]] && return 0
        [[ $screen == *"run-exit="* ]] && break
        sleep 1
    done
    echo "check-fresh-machine: gave up waiting for '$what'" >&2
    tm capture-pane -p -t fresh >&2
    exit 1
}
echo "./run: installing the build packages, building and starting the program..."
wait_for "[ Press Enter ]" 3600
tm send-keys -t fresh Enter
wait_for "STARTUP" 60
tm send-keys -t fresh Enter
wait_for "M A I N   M E N U" 60
wait_for "League     Friday Night Classic" 10
tm capture-pane -p -t fresh
tm send-keys -t fresh Q Enter
wait_for "run-exit=0" 60
tm kill-server
echo "./run reached the main menu at 80 x 24."

echo "./check: installing the test packages, building everything and running every test..."
status=0
in_root "$root" "${login_env[@]}" bash -c 'cd /root/veltro5 && ./check' >"$work/check.log" 2>&1 || status=$?
tail -n 15 "$work/check.log"
if [[ $status -ne 0 ]]; then
    echo "check-fresh-machine: ./check failed with status $status (all of it in $work/check.log)" >&2
    exit 1
fi

# The same ./check as a plain user, after root's has installed what it needs: a copy of the checkout of
# the user's own, in the same root (a chroot, where no user namespace can be made either).
echo "./check as a plain user there..."
in_root "$root" "${login_env[@]}" bash -c '
    id secretary >/dev/null 2>&1 || useradd --create-home --shell /bin/bash secretary
    rm -rf /home/secretary/veltro5
    mkdir /home/secretary/veltro5
    tar -C /root/veltro5 --exclude=./build --exclude="./veltro5_*.deb" -cf - . | tar -C /home/secretary/veltro5 -xf -
    chown -R secretary:secretary /home/secretary/veltro5' >"$work/user.log" 2>&1 || {
    cat "$work/user.log" >&2
    exit 1
}
status=0
in_root "$root" env -i HOME=/home/secretary PATH=/usr/local/bin:/usr/bin:/bin \
    /usr/sbin/runuser -u secretary -- bash -c 'cd ~/veltro5 && ./check' >"$work/check-user.log" 2>&1 || status=$?
tail -n 15 "$work/check-user.log"
if [[ $status -ne 0 ]]; then
    echo "check-fresh-machine: ./check as a plain user failed with status $status (all of it in" \
        "$work/check-user.log)" >&2
    exit 1
fi

echo "make deb there, and the package installed on a second bare copy..."
# The package names its maintainer: the one making this check, or a stand-in for the trial package.
maintainer=${VELTRO_MAINTAINER:-Fresh machine check <veltro5-check@fresh-machine.example.org>}
in_root "$root" "${login_env[@]}" bash -c 'cd /root/veltro5 && make deb VELTRO_MAINTAINER="$0"' "$maintainer" \
    >"$work/deb.log" 2>&1 || {
    cat "$work/deb.log" >&2
    exit 1
}
second=$work/root-package
fresh_root "$second"
cp "$root"/root/veltro5/veltro5_*.deb "$second/root/"
in_root "$second" "${login_env[@]}" bash -c \
    'apt-get update -qq && apt-get install -y -qq ./root/veltro5_*.deb >/dev/null && veltro5 --version' \
    >"$work/package.log" 2>&1 || {
    cat "$work/package.log" >&2
    exit 1
}
cat "$work/package.log"
echo "PASS: the README's commands work on a bare $suite, and so does the package."
