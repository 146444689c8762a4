#!/usr/bin/env bash
# Fails when a source file includes a header from a folder its layer may not use. The table below is
# the one direction the layers allow; src/CMakeLists.txt links the libraries the same way.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A allowed=(
    [platform]=""
    [screen]="platform"
    [league]="platform"
    [context]="league screen platform"
    [files]="context league screen platform"
    [scoring]="context league screen platform"
    [reports]="scoring context league screen platform"
    [editing]="scoring context league screen platform"
    [setup]="files context league screen platform"
    [season]="reports scoring context league screen platform"
    [exchange]="setup files reports scoring context league screen platform"
    [frame]="*"
)

status=0
for dir in */; do
    layer=${dir%/}
    if [[ ! -v "allowed[$layer]" ]]; then
        echo "check-layers: src/$layer has no row in the table of allowed includes" >&2
        status=1
        continue
    fi
    [[ ${allowed[$layer]} == "*" ]] && continue
    while IFS=: read -r file line text; do
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
        [[ $target == "$layer" ]] && continue
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
            echo "check-layers: src/$file:$line includes $target/, which $layer/ may not use" >&2
            status=1
        fi
    done < <(grep -rnE '^#include "[a-z_]+/' "$layer" || true)
done
exit $status
