#!/usr/bin/env bash
# SIGINT and SIGQUIT from outside while the first save of a folder of old week files begins the season
# record from them: the save is finished first (the week written, the record begun and agreeing with the
# folder), then the program ends with 128 + the signal. The read of the oldest week file is held by
# strace, so the signal lands while the record is being begun.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

if ! strace -o /dev/null -e trace=openat true 2>/dev/null; then
    echo "SKIP: strace cannot trace a program here (it is missing or ptrace is not allowed)"
    exit 77
fi

record_begun() { [[ -e $WORKDIR/season.sqlite ]]; }

start_shell
for signal in INT QUIT; do
    find "$WORKDIR" -mindepth 1 -delete
    day=1
    for week in DEC08 DEC15 DEC22 JAN05; do
        put_sample_league "$week.LGD"
        touch -d "2026-12-0$day 12:00" "$WORKDIR/$week.LGD"
        day=$((day + 1))
    done
    clear_shell
    type_line "ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null -e trace=openat -e inject=openat:delay_enter=2000000:when=2 -P ./DEC08.LGD $(printf '%q' "$PROGRAM"); echo \"exit=\$?\""
    wait_row 23 "[ Press Enter ]"
    load_newest_week
    type_save_as Feb 12
    wait_until "the record to be begun" record_begun
    pid=$(program_pid) || fail "the program's process was not found"
    kill -s "$signal" "$pid"

    status=$((128 + $(kill -l "$signal")))
    expect_exit "$status"
    cmp -s "$WORKDIR/JAN05.LGD" "$WORKDIR/FEB12.LGD" || fail "SIG$signal: the save under way was not finished"
    out=$("$PROGRAM" --check-season "$WORKDIR" 2>&1) || fail "SIG$signal: the record was not begun: $out"
    [[ $out == *"FEB12.LGD agrees"* && $out == *"DEC08.LGD"* ]] ||
        fail "SIG$signal: the record does not hold the season: $out"
    [[ -z $(find "$WORKDIR" -maxdepth 1 -name '.veltro-*') ]] || fail "SIG$signal: a temporary file was left behind"
done
echo "PASS"
