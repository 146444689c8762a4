#!/usr/bin/env bash
# The link check passes the probe's own map and fails it once the map shows the screen toolkit, the
# program context or the virtual terminal linked in, naming what was.
# Usage: exchange_links_check_test.sh SOURCE-DIR LINK-MAP
set -euo pipefail
root=$1
map=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-links.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
check="$root/scripts/check-exchange-links.sh"

bash "$check" "$map" || fail "the probe's own map does not pass"
exchange=$(grep -m1 -oE '[^ ]*libveltro_exchange\.a' "$map")
folder=${exchange%/exchange/libveltro_exchange.a}
[[ -n $folder && $folder != "$exchange" ]] || fail "no exchange library in $map"
while read -r member; do
    # The map's list of archive members, with one more, brought in by the export.
    sed "0,/^Archive member included/s||&\n$folder/$member\n                              $exchange(data_export.cpp.o) (_ZN6veltro3clsERNS_2UiE)|" \
        "$map" >"$work/map"
    grep -qF "$folder/$member" "$work/map" || fail "could not add $member to the map"
    if bash "$check" "$work/map" 2>"$work/said"; then
        fail "the map with $member passed"
    fi
    grep -qF "${member#*/}" "$work/said" || fail "with $member the check did not name it"
done <<'MEMBERS'
screen/libveltro_screen.a(boxes.cpp.o)
context/libveltro_context.a(jumps.cpp.o)
scoring/libveltro_scoring.a(standings.cpp.o)
platform/libveltro_platform.a(virtual_terminal.cpp.o)
MEMBERS

: >"$work/empty.map"
bash "$check" "$work/empty.map" 2>/dev/null && fail "a map that lists nothing passed"
exit 0
