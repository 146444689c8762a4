#!/usr/bin/env bash
# SIGKILL at chosen instants while Save Data writes the week file and the season record on a slowed
# disk: the next start settles what it finds, and --check-season then agrees with the folder (or the
# folder has no record at all, when the kill came before the first one was begun). strace holds each
# flush to disk a little, so the kill lands at every stage of the save over the fixed seeds.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

if ! strace -o /dev/null -e trace=fsync true 2>/dev/null; then
    echo "SKIP: strace cannot trace a program here (it is missing or ptrace is not allowed)"
    exit 77
fi

killed_shell() { screen_text | grep -qE "^exit=[0-9]+"; }

start_shell
for seed in 1 2 3 4 5 6 7 8 9 10; do
    find "$WORKDIR" -mindepth 1 -delete
    put_sample_league JAN05.LGD
    clear_shell
    type_line "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e trace=fsync,fdatasync -e inject=fsync,fdatasync:delay_enter=120000 $(printf '%q' "$PROGRAM"); echo \"exit=\$?\""
    wait_row 23 "[ Press Enter ]"
    load_newest_week
    type_save_as Feb 12
    sleep "$(awk -v s="$seed" 'BEGIN { srand(s); printf "%.3f", rand() * 3.0 }')"
    pid=$(program_pid) || true
    [[ -n $pid ]] && kill -s KILL "$pid"
    wait_until "the killed program's shell" killed_shell

    clear_shell
    start_program
    wait_row 23 "[ Press Enter ]"
    tm send-keys -t e2e Enter
    menu_or_notice() { row_has 2 "[ F I L E S  M E N U ]" || row_has 9 "The last run stopped while saving"; }
    wait_until "the data-file menu or the record's notice" menu_or_notice
    if row_has 9 "The last run stopped while saving"; then
        tm send-keys -t e2e Enter
        wait_row 2 "[ F I L E S  M E N U ]"
    fi
    tm send-keys -t e2e Escape
    expect_exit 0

    status=0
    out=$("$PROGRAM" --check-season "$WORKDIR" 2>&1) || status=$?
    if [[ -e $WORKDIR/FEB12.LGD ]]; then
        [[ $status == 0 && $out == *"FEB12.LGD agrees"* ]] || fail "seed $seed: saved, yet the check says ($status): $out"
    elif [[ -e $WORKDIR/season.sqlite && $status == 0 ]]; then
        [[ $out != *FEB12* ]] || fail "seed $seed: not saved, yet the check says: $out"
    else
        # Killed before the record's first event was committed: the folder has no record yet.
        [[ $status == 2 ]] || fail "seed $seed: no record, yet the check says ($status): $out"
    fi
    echo "seed $seed: $(ls "$WORKDIR" | tr '\n' ' ')"
done
echo "PASS"
