#!/usr/bin/env bash
# SIGINT from outside while a save waits on a slow disk: the save completes, then the program ends with
# the terminal restored and status 130; no temporary file is left. The disk is slowed by strace, which
# holds the save's flush to disk for two seconds.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

if ! strace -o /dev/null -e trace=fsync true 2>/dev/null; then
    echo "SKIP: strace cannot trace a program here (it is missing or ptrace is not allowed)"
    exit 77
fi

put_sample_league JAN05.LGD
start_shell
# LeakSanitizer cannot run under a tracer; the other sanitizers still watch the sanitizer build.
type_line "ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=2000000:when=1 $(printf '%q' "$PROGRAM"); echo \"exit=\$?\""
wait_row 23 "[ Press Enter ]"
load_newest_week

type_save_as Feb 12
temp_file_there() { [[ -n $(find "$WORKDIR" -maxdepth 1 -name '.veltro-save-*') ]]; }
wait_until "the save to begin" temp_file_there
pid=$(program_pid) || fail "the program's process was not found"
kill -s INT "$pid"

expect_exit 130
expect_left_clean 130
cmp -s "$WORKDIR/JAN05.LGD" "$WORKDIR/FEB12.LGD" || fail "the save under way was not completed"
temp_file_there && fail "a temporary file was left behind"
expect_sane_terminal
echo "PASS"
