#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present.
# As root the missing ones are installed through apt-get; otherwise the exact command is printed.
set -euo pipefail

# libcsv-dev reads and writes the CSV of the roster import and the export. chromium and libpng-dev are
# for the tests only: the exported web page is opened and photographed in headless Chromium. The last
# line: clang and its runtime for the fuzz targets and the clang sanitizer build, Google Benchmark, and
# strace (counts system calls for `make bench`, slows a save down in a signal test).
packages=(cmake ninja-build g++ make pkg-config libncurses-dev libcsv-dev libgtest-dev tmux
    libcairo2-dev libpango1.0-dev libfontconfig-dev libcups2-dev libpaper-dev fonts-dejavu-core
    cups cups-client cups-daemon poppler-utils chromium libpng-dev
    clang libclang-rt-14-dev libbenchmark-dev strace)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "These Debian packages are needed and missing: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
