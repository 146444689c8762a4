#!/usr/bin/env bash
# The real program started with --printer (and with VELTRO_PRINTER) against a print spooler of the
# test's own: each standing sheet is one job whose document is the sheet's PDF; a stopped queue shows
# "Check Printer" and, once enabled again, the retry makes exactly one more job. Skipped (exit 77) where
# the spooler cannot be started, as when not run as root.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

spooler=$(dirname "$0")/../support/spooler.sh
SPOOLER_DIR=$WORKDIR/spooler
if ! socket=$(bash "$spooler" start "$SPOOLER_DIR" 2>"$WORKDIR/spooler.err"); then
    echo "SKIPPED: $(cat "$WORKDIR/spooler.err")"
    exit 77
fi
stop_spooler() { bash "$spooler" stop "$SPOOLER_DIR" >/dev/null 2>&1 || true; }
trap 'stop_spooler; cleanup' EXIT
export CUPS_SERVER=$socket

LEAGUE=$WORKDIR/league
bash "$(dirname "$0")/../../scripts/seed-leagues.sh" "$LEAGUE" >/dev/null
[[ -f $LEAGUE/SEP18.LGD ]] || fail "the sample league was not copied"

completed_jobs() { bash "$spooler" jobs "$SPOOLER_DIR"; }
jobs_are() { [[ $(completed_jobs | wc -l) -eq $1 ]]; }
document_of() { bash "$spooler" document "$SPOOLER_DIR" "$1"; }

# Starts the program on the league with extra words in front of it (environment, options).
start_on_league() {
    type_line "cd $(printf '%q' "$LEAGUE") && $1 $(printf '%q' "$PROGRAM") $2; echo \"exit=\$?\""
    wait_row 23 "[ Press Enter ]"
    tm send-keys -t e2e Enter
    wait_row 2 "[ F I L E S  M E N U ]"
    wait_row 6 "SEP18.LGD"
    tm send-keys -t e2e Enter
    wait_row 8 "M A I N   M E N U"
}

print_standing_sheet() {
    tm send-keys -t e2e 2 Enter
    wait_until "the ready question" row_has 10 "Ready Printer, press any key, or ESC to abort"
    tm send-keys -t e2e x
}

start_shell
start_on_league "CUPS_SERVER=$(printf '%q' "$socket")" "--printer veltro"
print_standing_sheet
wait_row 8 "M A I N   M E N U"
wait_row 23 "PDF: printouts/2026-09-18 standing sheet.pdf"
wait_row 24 "Sent to the print queue veltro"
wait_until "one completed job" jobs_are 1
first=$(completed_jobs | head -1)
cmp -s "$(document_of "$first")" "$LEAGUE/printouts/2026-09-18 standing sheet.pdf" ||
    fail "the job's document is not the sheet's PDF"
pdftotext -layout "$(document_of "$first")" - | grep -qF "League Name     : Friday Night Classic" ||
    fail "the job does not hold the standing sheet"

# A stopped queue is a printer that is not ready, and "Check Printer" says so.
CUPS_SERVER=$socket cupsdisable veltro
print_standing_sheet
wait_until "Check Printer" row_has 12 "Check Printer"
wait_row 15 "Print queue veltro: stopped (Paused)"
CUPS_SERVER=$socket cupsenable veltro
tm send-keys -t e2e k
wait_until "the ready question again" row_has 10 "Ready Printer, press any key, or ESC to abort"
tm send-keys -t e2e x
wait_row 23 "PDF: printouts/2026-09-18 standing sheet.pdf"
[[ -f "$LEAGUE/printouts/2026-09-18 standing sheet (earlier 1).pdf" ]] ||
    fail "the first copy of the sheet was not kept beside the new one"
wait_until "exactly one more job" jobs_are 2
sleep 1
jobs_are 2 || fail "more than one job for the retried sheet"

tm send-keys -t e2e Q Enter
expect_exit 0

# The queue named by the environment instead.
clear_shell
start_on_league "VELTRO_PRINTER=veltro" ""
print_standing_sheet
wait_row 24 "Sent to the print queue veltro"
wait_until "a third job" jobs_are 3
tm send-keys -t e2e Q Enter
expect_exit 0
[[ $(grep -c "League Name     : Friday Night Classic" "$LEAGUE/PRINTER.TXT") -eq 3 ]] ||
    fail "PRINTER.TXT should hold the three sheets"
echo "PASS"
