#!/usr/bin/env bash
# The title screen, a key to the data-file menu, Enter to load the week and reach the main menu, a
# standing sheet asked for and refused at "Ready Printer", Q to leave, and the terminal handed back as it
# was.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

put_sample_league
start_shell
start_program

wait_row 2 "V E L T R O  -  5"
wait_row 1 "╔═════"
wait_row 23 "[ Press Enter ]"
wait_row 9 "██  ██ ██████ ██     ██████"

# The title holds nothing for printing: the printing module is loaded, on a thread of its own that then
# ends, only once "Ready Printer" asks for its key.
pid=$(program_pid)
[[ -n $pid ]] || fail "the program is not running"
module_loaded() { grep -q "veltro5-printing.so" "/proc/$pid/maps"; }
one_thread() { [[ $(ls "/proc/$pid/task" | wc -l) -eq 1 ]]; }
sleep 0.5
module_loaded && fail "the printing module was loaded at the title"
one_thread || fail "a thread of its own runs behind the title"

tm send-keys -t e2e Enter
wait_row 2 "[ F I L E S  M E N U ]"
wait_row 4 "STARTUP                  JAN05.LGD"
tm send-keys -t e2e Enter
wait_row 8 "M A I N   M E N U"
wait_row 19 "Q) Quit"
# The choice field waits with the cursor shown in it.
wait_until "the cursor in the choice field" cursor_at 21 46
module_loaded && fail "the printing module was loaded before a printout was asked for"

tm send-keys -t e2e 2 Enter
wait_row 10 "Ready Printer, press any key"
wait_until "the printing module to be loaded behind the question" module_loaded
wait_until "the preparing thread to end" one_thread
tm send-keys -t e2e Escape
wait_row 8 "M A I N   M E N U"
wait_until "the cursor in the choice field" cursor_at 21 46

tm send-keys -t e2e Q
wait_row 21 "Enter Choice :Q:"
tm send-keys -t e2e Enter
expect_exit 0
expect_left_clean 0
expect_sane_terminal
echo "PASS"
