#!/usr/bin/env bash
# The real program finds its printing module from where it lies: beside it in the build folder, and
# in lib/veltro5/ under the prefix it is installed in (where the install rules put the module). Copied
# somewhere without the module, it still
# prints the standing sheet to PRINTER.TXT and says why there is no PDF; a print queue named on the
# command line is then a printer that is not ready (once the sheet is in PRINTER.TXT all the same),
# and the main menu says why once Escape leaves
# "Check Printer".
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

BUILD=$(dirname "$PROGRAM")
[[ -f $BUILD/veltro5-printing.so ]] || fail "no printing module beside $PROGRAM"
cmake --install "$BUILD" --prefix "$WORKDIR/prefix" >"$WORKDIR/install.log" || fail "cmake --install failed"
[[ -f $WORKDIR/prefix/lib/veltro5/veltro5-printing.so ]] || fail "the module was not installed in lib/veltro5"
mkdir -p "$WORKDIR/prefix/bin" "$WORKDIR/alone"
cp -f "$PROGRAM" "$WORKDIR/prefix/bin/veltro5"
cp "$PROGRAM" "$WORKDIR/alone/veltro5"

# Starts a program on a fresh copy of the sample league in its own folder and prints the standing sheet.
print_sheet_with() {
    local program=$1 folder=$2 options=${3:-}
    bash "$(dirname "$0")/../../scripts/seed-leagues.sh" "$folder" >/dev/null
    clear_shell
    type_line "cd $(printf '%q' "$folder") && $(printf '%q' "$program") $options; echo \"exit=\$?\""
    wait_row 23 "[ Press Enter ]"
    tm send-keys -t e2e Enter
    wait_row 6 "SEP18.LGD"
    tm send-keys -t e2e Enter
    wait_row 8 "M A I N   M E N U"
    tm send-keys -t e2e 2 Enter
    wait_until "the ready question" row_has 10 "Ready Printer, press any key, or ESC to abort"
    tm send-keys -t e2e x
}

quit_program() {
    tm send-keys -t e2e Q Enter
    expect_exit 0
}

start_shell
for program in "$PROGRAM" "$WORKDIR/prefix/bin/veltro5"; do
    folder=$WORKDIR/league-$(basename "$(dirname "$program")")
    print_sheet_with "$program" "$folder"
    wait_row 23 "PDF: printouts/2026-09-18 standing sheet.pdf"
    quit_program
    [[ $(head -c 5 "$folder/printouts/2026-09-18 standing sheet.pdf") == "%PDF-" ]] ||
        fail "$program wrote no PDF"
done

folder=$WORKDIR/league-alone
print_sheet_with "$WORKDIR/alone/veltro5" "$folder"
wait_row 8 "M A I N   M E N U"
wait_row 23 "PDF not written: the printing module veltro5-printing.so was not found"
quit_program
[[ ! -e $folder/printouts ]] || fail "printouts/ was made without the module"
cmp -s "$folder/PRINTER.TXT" "$WORKDIR/league-bin/PRINTER.TXT" ||
    fail "PRINTER.TXT is not the same sheet as with the module"

folder=$WORKDIR/league-alone-queue
print_sheet_with "$WORKDIR/alone/veltro5" "$folder" "--printer office"
wait_until "Check Printer" row_has 12 "Check Printer"
tm send-keys -t e2e k
wait_until "the ready question again" row_has 10 "Ready Printer, press any key, or ESC to abort"
tm send-keys -t e2e Escape
wait_row 8 "M A I N   M E N U"
wait_row 23 "Print queue office: the printing module veltro5-printing.so was not found"
wait_row 24 "PDF not written: the printing module veltro5-printing.so was not found"
quit_program
# The queue that is not ready costs nothing of the sheet: PRINTER.TXT has it all the same.
cmp -s "$folder/PRINTER.TXT" "$WORKDIR/league-bin/PRINTER.TXT" ||
    fail "PRINTER.TXT is not the same sheet as without a queue"
echo "PASS"
