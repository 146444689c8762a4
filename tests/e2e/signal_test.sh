#!/usr/bin/env bash
# SIGTERM, SIGHUP, SIGINT and SIGQUIT from outside end the program with the terminal restored and exit
# status 128 + the signal, never a core dump; typed Ctrl-C and Ctrl-\ are ordinary keys.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

put_sample_league
start_shell

# signal, status, the key typed at the title to go on to the main menu first ("-": stay at the title)
cases=(
    "TERM 143 -"
    "HUP 129 C-c"
    "INT 130 C-\\"
    "QUIT 131 -"
)
for c in "${cases[@]}"; do
    read -r signal status key <<<"$c"
    clear_shell
    start_program
    wait_row 23 "[ Press Enter ]"
    if [[ $key != - ]]; then
        # Raw mode: the control key reaches the program as a key, here the one the title screen waits for.
        load_newest_week "$key"
        wait_until "the cursor in the choice field" cursor_at 21 46
    fi
    pid=$(program_pid) || fail "the program's process was not found"
    kill -s "$signal" "$pid"
    expect_exit "$status"
    expect_left_clean "$status"
    expect_sane_terminal
done
echo "PASS"
