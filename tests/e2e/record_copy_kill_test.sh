#!/usr/bin/env bash
# SIGKILL while Save Data keeps the season record's copy beside the replaced week file's backup: SQLite
# writes the copy with its rollback journal beside it, and both are left in backups/. The next start
# removes the two, the week file is as it was, and the record still agrees with the folder. strace holds
# each flush to disk, so the kill lands while the journal is there.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

if ! strace -o /dev/null -e trace=fsync true 2>/dev/null; then
    echo "SKIP: strace cannot trace a program here (it is missing or ptrace is not allowed)"
    exit 77
fi

killed_shell() { screen_text | grep -qE "^exit=[0-9]+"; }
copy_journal() { find "$WORKDIR/backups" -maxdepth 1 -name '.veltro-copy-*.tmp-journal' 2>/dev/null | grep -q .; }
copy_left() { find "$WORKDIR/backups" -maxdepth 1 -name '.veltro-copy-*' | grep -q .; }

put_sample_league JAN05.LGD
cp "$WORKDIR/JAN05.LGD" "$WORKDIR/expected"
start_shell
type_line "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e trace=fsync,fdatasync -e inject=fsync,fdatasync:delay_enter=300000 $(printf '%q' "$PROGRAM"); echo \"exit=\$?\""
wait_row 23 "[ Press Enter ]"
load_newest_week
type_save_as Jan 05
WAIT_SECONDS=60 wait_until "the record's copy and its journal in backups/" copy_journal
pid=$(program_pid)
kill -s KILL "$pid"
wait_until "the killed program's shell" killed_shell
copy_journal || fail "the kill left no journal beside the record's copy"
cmp -s "$WORKDIR/expected" "$WORKDIR/JAN05.LGD" || fail "JAN05.LGD was changed"

clear_shell
start_program
wait_row 23 "[ Press Enter ]"
copy_left && fail "the record's copy or its journal was not removed at the start: $(ls -a "$WORKDIR/backups")"
tm send-keys -t e2e Enter
wait_row 2 "[ F I L E S  M E N U ]"
tm send-keys -t e2e Escape
expect_exit 0

out=$("$PROGRAM" --check-season "$WORKDIR" 2>&1) || fail "the check after the kill: $out"
[[ $(head -n 1 <<<"$out") == "JAN05.LGD agrees" && $(wc -l <<<"$out") == 2 ]] || fail "the check after the kill says: $out"
echo "PASS"
