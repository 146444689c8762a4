#!/usr/bin/env bash
# Runs killed at the worst moment, with a file written but not yet renamed into place: a backup, a
# PDF, an export and a save, each killed by strace at its flush to disk. Each leaves its temporary
# file; the next start of the program on the folder removes it, and nothing else, whatever its name.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

if ! strace -o /dev/null -e trace=fsync -e inject=fsync:signal=KILL:when=1 true 2>/dev/null; then
    echo "SKIP: strace cannot trace a program here (it is missing or ptrace is not allowed)"
    exit 77
fi

put_sample_league JAN05.LGD
cp "$WORKDIR/JAN05.LGD" "$WORKDIR/expected"
# Names close to the program's own that are none of its files: they stay.
mkdir "$WORKDIR/printouts" "$WORKDIR/backups"
for name in notes.tmp .veltro-save-notes.tmp .veltro-save-1-0.tmp.txt backups/JAN05.LGD.2027-01-12T2104 \
    printouts/.printout-keep.txt printouts/.veltro-save-1-0.tmp; do
    echo "keep me" >"$WORKDIR/$name"
done
decoys_stay() {
    local name
    for name in notes.tmp .veltro-save-notes.tmp .veltro-save-1-0.tmp.txt backups/JAN05.LGD.2027-01-12T2104 \
        printouts/.printout-keep.txt printouts/.veltro-save-1-0.tmp; do
        [[ $(cat "$WORKDIR/$name") == "keep me" ]] || fail "$name was touched"
    done
}
# A file in the folder whose name matches the extended regular expression, as the program names its own.
left_in() { find "$WORKDIR/$1" -maxdepth 1 -type f -regextype posix-extended -regex ".*/$2" | grep -q .; }
save_temp='\.veltro-save-[0-9]+-[0-9]+\.tmp'
export_temp='\.veltro-export-[0-9]+-[0-9]+\.tmp'
pdf_temp='\.printout-[A-Za-z0-9]{6}'

start_shell
# The program killed by SIGKILL at its first flush to disk; the terminal is put right afterwards.
run_killed_at_first_flush() {
    type_line "ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null -e trace=fsync -e inject=fsync:signal=KILL:when=1 $(printf '%q' "$PROGRAM") $*; r=\$?; stty sane; clear; echo \"exit=\$r\""
}
killed() { expect_exit 137; clear_shell; }

# 1. Saving over JAN05.LGD: killed as its backup is flushed.
run_killed_at_first_flush
wait_row 23 "[ Press Enter ]"
load_newest_week
type_save_as Jan 05
killed
left_in backups "$save_temp" || fail "the killed backup left no temporary file"
cmp -s "$WORKDIR/expected" "$WORKDIR/JAN05.LGD" || fail "JAN05.LGD was changed"

# 2. The next start clears it; then the standing sheet is killed as its PDF is flushed.
run_killed_at_first_flush
wait_row 23 "[ Press Enter ]"
left_in backups "$save_temp" && fail "the backup's temporary file was not removed at the start"
decoys_stay
load_newest_week
tm send-keys -t e2e 2 Enter
wait_until "the ready question" row_has 10 "Ready Printer, press any key, or ESC to abort"
tm send-keys -t e2e x
killed
left_in printouts "$pdf_temp" || fail "the killed PDF left no temporary file"

# 3. An export killed as its file is flushed, in the league folder.
run_killed_at_first_flush --export=csv JAN05.LGD "'week 1.csv'"
killed
left_in . "$export_temp" || fail "the killed export left no temporary file"
[[ -e "$WORKDIR/week 1.csv" ]] && fail "a killed export must not leave its file"

# 4. The next start clears both; then a save under a new name is killed as it is flushed.
run_killed_at_first_flush
wait_row 23 "[ Press Enter ]"
left_in printouts "$pdf_temp" && fail "the PDF's temporary file was not removed at the start"
left_in . "$export_temp" && fail "the export's temporary file was not removed at the start"
decoys_stay
load_newest_week
type_save_as Feb 12
killed
left_in . "$save_temp" || fail "the killed save left no temporary file"
[[ -e $WORKDIR/FEB12.LGD ]] && fail "a killed save must not leave its file"

# 5. A plain start clears the last one and leaves everything else.
start_program
wait_row 23 "[ Press Enter ]"
left_in . "$save_temp" && fail "the save's temporary file was not removed at the start"
decoys_stay
cmp -s "$WORKDIR/expected" "$WORKDIR/JAN05.LGD" || fail "JAN05.LGD was changed"
tm send-keys -t e2e Enter
# The season record says that the killed save did not happen, before the data-file menu.
wait_row 9 "The last run stopped while saving"
screen_text | grep -qF "FEB12.LGD was not saved before the program stopped" || fail "the record's notice names no week file"
tm send-keys -t e2e Enter
wait_row 2 "[ F I L E S  M E N U ]"
tm send-keys -t e2e Escape
expect_exit 0
echo "PASS"
