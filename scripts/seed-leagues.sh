#!/usr/bin/env bash
# Copies the sample league into the league folder when that folder holds no data file yet.
# An existing league is never touched.
set -euo pipefail
dir=${1:-leagues}
here=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob nocaseglob
existing=("$dir"/*.lgd)
samples=("$here"/examples/*.lgd)
if [ ${#existing[@]} -eq 0 ] && [ ${#samples[@]} -gt 0 ]; then
    cp -p "${samples[@]}" "$dir"/
    echo "Copied the sample league into $dir"
fi
