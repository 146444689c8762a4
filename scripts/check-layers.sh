#!/usr/bin/env bash
# Fails when a source file includes a header from a folder its layer may not use. The table below is
# the one direction the layers allow; src/CMakeLists.txt links the libraries the same way. An entry is
# a folder, or one header of it when the layer may use only that one. Every spelling of an include
# that reaches the project's headers counts: "folder/file.h", <folder/file.h> and "../folder/file.h".
# The printing and mail libraries' own headers (cairo, pango, fontconfig, libcups, libpaper, GMime)
# belong to printing/ alone.
# Usage: check-layers.sh [SOURCE-FOLDER], the project's src/ when none is given.
set -euo pipefail
cd "${1:-$(dirname "$0")/../src}"

declare -A allowed=(
    [platform]=""
    [printing]="platform/cp437.h platform/device_failure.h platform/league_folder.h platform/safe_file.h"
    [screen]="platform league/text.h"
    [league]="platform/device_failure.h"
    [books]="league"
    [context]="league screen printing platform books/schedule.h books/standing_figures.h"
    [files]="books context league screen platform"
    [scoring]="books context league screen platform"
    [reports]="scoring books context league screen platform"
    [editing]="scoring books context league screen platform"
    [setup]="files books context league screen platform"
    [season]="reports scoring books context league screen platform"
    [record]="books context league platform exchange/screenless_run.h"
    [correcting]="record reports scoring books context league screen platform"
    [exchange]="books league platform context/options.h"
    [publish]="exchange record reports scoring books context league screen platform printing"
    [calendar]="record books context league printing platform exchange/screenless_run.h"
    [whatif]="record exchange books context/options.h league platform"
    [frame]="*"
)

# Sets header to the header an include names, as a path below src/, or to nothing when it is not one
# of the project's. A quoted name is looked for beside the including file first, as the compiler does.
includePattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
projectHeader() {
    local file=$1 name=$2 quoted=$3
    header=
    if [[ $quoted == 1 && -e ${file%/*}/$name ]]; then
        header=${file%/*}/$name
        [[ $header == *..* || $header == */./* ]] && header=$(realpath -m --relative-to=. "$header")
        [[ $header == ../* ]] && header=
    elif [[ $name == */* && -d ${name%%/*} ]]; then
        header=$name
        [[ $header == *..* ]] && header=$(realpath -m --relative-to=. "$header")
    fi
    return 0
}

printingLibrary='^(cairo|pango|fontconfig|cups|paper\.h|gmime)'
printingFolder=printing

status=0
for dir in */; do
    layer=${dir%/}
    if [[ ! -v "allowed[$layer]" ]]; then
        echo "check-layers: src/$layer has no row in the table of allowed includes" >&2
        status=1
        continue
    fi
    # A layer that may use every other still keeps to the printing libraries' rule.
    everything=0
    [[ ${allowed[$layer]} == "*" ]] && everything=1
    while IFS=: read -r file line text; do
        [[ $text =~ $includePattern ]] || continue
        bracket=${BASH_REMATCH[1]}
        name=${BASH_REMATCH[2]}
        if [[ $layer != "$printingFolder" && $bracket == '<' && $name =~ $printingLibrary ]]; then
            echo "check-layers: src/$file:$line includes <$name>, which only $printingFolder/ may use" >&2
            status=1
            continue
        fi
        ((everything)) && continue
        quoted=0
        [[ $bracket == '"' ]] && quoted=1
        projectHeader "$file" "$name" "$quoted"
        [[ -z $header ]] && continue
        target=${header%%/*}
        [[ $target == "$layer" ]] && continue
        if [[ " ${allowed[$layer]} " != *" $target "* && " ${allowed[$layer]} " != *" $header "* ]]; then
            echo "check-layers: src/$file:$line includes $header, which $layer/ may not use" >&2
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$layer" || true)
done
exit $status
