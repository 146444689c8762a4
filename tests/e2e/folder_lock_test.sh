#!/usr/bin/env bash
# One program per league folder: a second copy started on a folder that a first copy has open says so
# and ends with status 3 before its title; the first copy goes on as before; and once the first copy is
# killed outright (SIGKILL, nothing of it runs), a new copy starts normally.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

# A second window on the same tmux server, for the second copy.
two_text() { tm capture-pane -p -t two; }
two_has_line() { two_text | grep -qxF -- "$1"; }
two_row_has() { two_text | sed -n "${1}p" | grep -qF -- "$2"; }
two_type() {
    tm send-keys -t two -l -- "$1"
    tm send-keys -t two Enter
}
two_fail() {
    echo "--- second window ---" >&2
    two_text >&2 || true
    fail "$@"
}

put_sample_league
start_shell
start_program
wait_row 23 "[ Press Enter ]"

tm new-session -d -s two -x 80 -y 25 -c "$WORKDIR" \
    "env TERM=xterm-256color PS1='two\$ ' bash --norc --noprofile"
wait_until "the second prompt" two_has_line 'two$'
two_type "$(printf '%q' "$PROGRAM"); echo \"exit=\$?\""
wait_until "the second copy to end" two_has_line "exit=3"
two_has_line "This league folder is open in another VELTRO-5 window." ||
    two_fail "the second copy did not say why it ended"
if two_text | grep -qF "[ Press Enter ]"; then two_fail "the second copy showed its title"; fi
[[ -f $WORKDIR/.veltro5.lock ]] || fail "no lock file in the league folder"

# The first copy is not disturbed.
load_newest_week
wait_until "the cursor in the choice field" cursor_at 21 46

pid=$(program_pid) || fail "the first copy's process was not found"
kill -s KILL "$pid"
gone() { ! kill -0 "$pid" 2>/dev/null; }
wait_until "the first copy to be gone" gone

two_type "clear; $(printf '%q' "$PROGRAM"); echo \"exit=\$?\""
wait_until "the new copy's title" two_row_has 23 "[ Press Enter ]"
tm send-keys -t two Enter
wait_until "the new copy's data-file menu" two_row_has 2 "[ F I L E S  M E N U ]"
tm send-keys -t two Escape
wait_until "the new copy to end" two_has_line "exit=0"
echo "PASS"
