#!/usr/bin/env bash
# Too small a window asks for a larger one and throws keys away; a larger one centres the screen.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

put_sample_league
start_shell
start_program
wait_row 23 "[ Press Enter ]"

tm resize-window -t e2e -x 70 -y 20
wait_until "the notice" row_has 11 "Please make this window at least 80 x 24"
# A key typed now is thrown away, so the title must still wait afterwards. Its read is seen in the
# process's byte count, so that the window does not grow before the program has taken the key.
pid=$(program_pid) || fail "the program's process was not found"
bytes_read() { awk '/^rchar:/ { print $2 }' "/proc/$pid/io"; }
read_more_than() { (($(bytes_read) > $1)); }
before=$(bytes_read)
tm send-keys -t e2e Enter
wait_until "the program to read the key" read_more_than "$before"

tm resize-window -t e2e -x 100 -y 31
# 80 x 25 centred in 100 x 31: three rows and ten columns of surround before it.
wait_until "the centred title" row_has 5 "          ║                             V E L T R O  -  5"
wait_row 26 "          ╚══════════════════════════════[ Press Enter ]═"
[[ -z $(screen_row 3 | tr -d ' ') ]] || fail "the surround above the screen is not blank"

tm send-keys -t e2e Enter
wait_row 5 "[ F I L E S  M E N U ]"
tm send-keys -t e2e Enter
wait_row 11 "M A I N   M E N U"
wait_until "the cursor in the choice field" cursor_at 24 56

tm resize-window -t e2e -x 80 -y 25
wait_row 8 "M A I N   M E N U"
wait_until "the cursor in the choice field" cursor_at 21 46
tm send-keys -t e2e Q Enter
expect_exit 0
expect_left_clean 0
echo "PASS"
