#!/usr/bin/env bash
# Copies the sample league into the league folder when that folder holds no data file yet.
# An existing league is never touched.
set -euo pipefail
mkdir -p "${1:-leagues}"
dir=$(cd "${1:-leagues}" && pwd)
examples=$(cd "$(dirname "$0")/../examples" && pwd)
shopt -s nullglob nocaseglob
existing=("$dir"/*.lgd)
[ ${#existing[@]} -eq 0 ] || exit 0
[ -f "$examples/START.LGD" ] || exit 0
# The files are dated in the order they were made, as a season saved week by week leaves them:
# START.LGD first, then the weeks (all in one month, so their names sort by date).
stamp=$(( $(date +%s) - 3600 ))
for path in "$examples/START.LGD" $(ls "$examples"/*.LGD | grep -v '/START.LGD$' | sort); do
    cp "$path" "$dir/"
    touch -d "@$stamp" "$dir/$(basename "$path")"
    stamp=$((stamp + 60))
done
echo "Copied the sample league into $dir"
