#!/usr/bin/env bash
# Makes sure the Debian packages for the named purposes are installed:
#   build          building and running the program
#   test           everything `make test` runs besides (with build)
#   deb            making the Debian package
#   fresh-machine  making a bare Debian to try the README's commands in
# As root the missing ones are installed through apt-get; otherwise the command to run as root is
# printed and the script fails. Nothing is printed when everything is there.
# Usage: ensure-deps.sh PURPOSE...
set -euo pipefail

build=(cmake ninja-build g++ make pkg-config libncurses-dev
       libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-dejavu-core libcups2-dev libpaper-dev
       libcsv-dev libsqlite3-dev nettle-dev libgmime-3.0-dev)
# chromium and libpng-dev: the exported web page is opened and photographed in headless Chromium.
# clang and its runtime: the fuzz targets and the clang sanitizer build; llvm brings llvm-symbolizer,
# without which the leak checker cannot match its suppressions and warns on the program's screen.
# strace counts system calls for `make bench` and slows a save down in a signal test; valgrind counts
# the instructions of the terminal cases in `make bench`.
# sqlite3 and python3: the tests query the season record with the shell a secretary would use, and
# with Python's sqlite3.
# lintian checks the Debian package, mandoc the manual page.
# exim4-daemon-light: the mailed week goes through a real mail transfer agent the test starts.
# bash-completion: the program's completion is tried in an interactive bash.
test=(libgtest-dev libgmock-dev libbenchmark-dev tmux procps file man-db dpkg-dev git clang-format
      cups cups-client cups-daemon poppler-utils chromium libpng-dev clang libclang-rt-14-dev llvm strace
      sqlite3 python3 lintian mandoc valgrind exim4-daemon-light bash-completion)
deb=(dpkg-dev file)
fresh_machine=(debootstrap tmux)

[[ $# -gt 0 ]] || set -- build
wanted=()
for purpose in "$@"; do
    case $purpose in
        build) wanted+=("${build[@]}") ;;
        test) wanted+=("${test[@]}") ;;
        deb) wanted+=("${deb[@]}") ;;
        fresh-machine) wanted+=("${fresh_machine[@]}") ;;
        *)
            echo "ensure-deps.sh: unknown purpose '$purpose' (build, test, deb, fresh-machine)" >&2
            exit 2
            ;;
    esac
done

# One query for all of them: a package that is installed reports "ii".
declare -A installed=()
while read -r name status; do
    [[ $status == ii ]] && installed[${name%%:*}]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2>/dev/null || true)

missing=()
for p in "${wanted[@]}"; do
    if [[ -z ${installed[$p]:-} && " ${missing[*]} " != *" $p "* ]]; then missing+=("$p"); fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install_command="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    echo "Installing the missing Debian packages (this takes a while): ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    exit 0
fi

{
    echo "These Debian packages are needed and not installed: ${missing[*]}"
    echo "Install them as root, then run this again:"
    if command -v sudo >/dev/null 2>&1; then
        echo "  sudo apt-get update && sudo $install_command"
    else
        echo "  su -c 'apt-get update && $install_command'"
    fi
} >&2
exit 1
