#!/usr/bin/env bash
# Ctrl-C is an ordinary key; SIGTERM and SIGHUP end the program with the terminal restored.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

put_sample_league
start_shell

# signal, status, whether to go on to the main menu first
cases=(
    "TERM 143 title"
    "HUP 129 menu"
)
for c in "${cases[@]}"; do
    read -r signal status where <<<"$c"
    clear_shell
    start_program
    wait_row 23 "[ Press Enter ]"
    if [[ $where == menu ]]; then
        # Raw mode: Ctrl-C reaches the program as a key, here the one the title screen waits for.
        load_newest_week C-c
        wait_until "the cursor in the choice field" cursor_at 21 46
    fi
    pid=$(program_pid) || fail "the program's process was not found"
    kill -s "$signal" "$pid"
    expect_exit "$status"
    expect_left_clean "$status"
    expect_sane_terminal
done
echo "PASS"
