#!/usr/bin/env bash
# The layer check refuses an include that runs the wrong way in each spelling the compiler accepts,
# lets the league use no device of the platform but its failure type, keeps the platform and the printer
# apart, keeps the printing libraries' headers inside printing/, keeps the books on the league alone, and
# keeps the runs without a screen off the screens and the program context.
# Usage: layers_check_test.sh SOURCE-DIR
set -euo pipefail
root=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash "$root/scripts/check-layers.sh" "$root/src" || fail "the project's own includes do not pass"
while IFS='|' read -r file include; do
    rm -rf "$work/src"
    cp -r "$root/src" "$work/src"
    printf '%s\n' "$include" >>"$work/src/$file"
    if bash "$root/scripts/check-layers.sh" "$work/src" 2>"$work/said"; then
        fail "$file with $include passed"
    fi
    grep -q "src/$file" "$work/said" || fail "$file with $include: the check did not name the file"
done <<'CASES'
scoring/standings.cpp|#include "reports/print_frame.h"
scoring/standings.cpp|#include "../reports/print_frame.h"
scoring/standings.cpp|#include <reports/print_frame.h>
scoring/standings.cpp|  #  include "reports/print_frame.h"
league/numbers.cpp|#include "platform/files.h"
screen/ui.cpp|#include "league/league.h"
platform/files.cpp|#include "printing/printer.h"
printing/printer.cpp|#include "platform/files.h"
printing/printer.cpp|#include "screen/boxes.h"
platform/files.cpp|#include <cups/cups.h>
reports/print_frame.cpp|#include <cairo.h>
frame/main.cpp|#include <pango/pangocairo.h>
books/weekly_computation.cpp|#include "screen/boxes.h"
books/standings.cpp|#include "context/app.h"
books/high_games.cpp|#include "../scoring/score_sheet.h"
league/numbers.cpp|#include "books/standings.h"
exchange/data_export.cpp|#include "context/app.h"
exchange/roster_import.cpp|#include "setup/rules_form.h"
CASES
