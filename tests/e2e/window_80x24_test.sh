#!/usr/bin/env bash
# At 80 x 24, the size most terminal windows open at, the program shows rows 1 to 24 and works in full;
# only the error recovery's general screen, which prints on row 25, asks for one row more.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

put_sample_league
start_shell 24
start_program
wait_row 23 "[ Press Enter ]"
wait_row 1 "╔═════"
load_newest_week
wait_row 19 "Q) Quit"
# Above the box: which league, folder and week are open.
wait_row 2 "League     E2E League"
wait_row 3 "Folder     $(realpath "$WORKDIR")"
wait_row 4 "Data file  JAN05.LGD, all changes saved"
wait_until "the cursor in the choice field" cursor_at 21 46
tm send-keys -t e2e Q Enter
expect_exit 0
expect_left_clean 0

# A week that ends three lines early: each missing item stops at the general screen, printed from the
# cursor down, below the Stand By box. The first two fit in 24 rows; the third reaches row 25.
clear_shell
head -n -3 "$WORKDIR/JAN05.LGD" >"$WORKDIR/cut.tmp"
mv "$WORKDIR/cut.tmp" "$WORKDIR/JAN05.LGD"
start_program
wait_row 23 "[ Press Enter ]"
tm send-keys -t e2e Enter
wait_row 4 "STARTUP"
tm send-keys -t e2e Enter
wait_row 15 "It is error number  62"
wait_row 18 "Options available now, 1...Try to continue"
tm send-keys -t e2e 1
wait_row 23 "Options available now, 1...Try to continue"
tm send-keys -t e2e 1
wait_until "the notice" row_has 13 "Please make this window at least 80 x 25"

tm resize-window -t e2e -x 80 -y 25
wait_row 25 "Options available now, 1...Try to continue"
wait_row 22 "It is error number  62"
tm send-keys -t e2e 2
wait_row 8 "M A I N   M E N U"

# Back to 24 rows: the main menu stands whole, and keys work.
tm resize-window -t e2e -x 80 -y 24
wait_row 19 "Q) Quit"
wait_until "the cursor in the choice field" cursor_at 21 46
tm send-keys -t e2e Q
wait_row 21 "Enter Choice :Q:"
tm send-keys -t e2e Enter
expect_exit 0
expect_left_clean 0
echo "PASS"
