# shellcheck shell=bash
# Shared by the real-terminal tests: runs the built program in an 80 x 25 tmux pane on a private
# server and reads the screen back as a person sees it. Source it with the program's path as $1.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/veltro5" >&2
    exit 2
fi
PROGRAM=$(realpath "$1")
HARNESS_DIR=$(dirname "${BASH_SOURCE[0]}")
WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/veltro-e2e.XXXXXX")
TMUX_SOCKET="veltro-e2e-$$"
WAIT_SECONDS=20
unset TMUX

# -u: the box drawing reads back as UTF-8 even where no locale is set (a bare machine's root login).
tm() { tmux -u -L "$TMUX_SOCKET" -f /dev/null "$@"; }

SOCKET_PATH=""
cleanup() {
    tm kill-server 2>/dev/null || true
    # A killed server leaves its socket file behind.
    [[ -z $SOCKET_PATH ]] || rm -f "$SOCKET_PATH"
    rm -rf "$WORKDIR"
}
trap cleanup EXIT

screen_text() { tm capture-pane -p -t e2e; }
screen_row() { screen_text | sed -n "${1}p"; }
# The screen with the terminal's line-drawing set shown as the lines it draws ("┌──"), and the look of
# one cell (`cell_look ROW COL`: "bold", "reverse", "fg=0 bg=7", ... or "plain").
drawn_text() { tm capture-pane -p -e -t e2e | perl "$HARNESS_DIR/screen_look.pl" drawn; }
drawn_row() { drawn_text | sed -n "${1}p"; }
cell_look() { tm capture-pane -p -e -t e2e | perl "$HARNESS_DIR/screen_look.pl" look "$1" "$2"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen_text >&2 2>/dev/null || true
    echo "--------------" >&2
    exit 1
}

# Polls until the command succeeds; the screen takes its time on a loaded machine.
wait_until() {
    local what=$1
    shift
    local tries=$((WAIT_SECONDS * 10))
    while ((tries-- > 0)); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "gave up waiting for $what"
}

row_has() { screen_row "$1" | grep -qF -- "$2"; }
screen_has_line() { screen_text | grep -qxF -- "$1"; }
cursor_at() { [[ $(tm display-message -p -t e2e '#{cursor_flag} #{cursor_y} #{cursor_x}') == "1 $(($1 - 1)) $(($2 - 1))" ]]; }

# Every look at the screen polls: one refresh can reach tmux in several pieces.
wait_row() { wait_until "row $1 to show '$2'" row_has "$1" "$2"; }

# A plain shell in the pane, so that it outlives the program and can inspect the terminal afterwards.
# Given as separate words, the command is started directly rather than through the user's login shell,
# which may be /bin/sh or no shell at all. The pane is 80 x 25 unless another height is given. The
# shell has a UTF-8 locale and no NO_COLOR, whatever the machine's are: the screen is drawn in full.
start_shell() {
    tm new-session -d -s e2e -x 80 -y "${1:-25}" -c "$WORKDIR" \
        env -u LC_ALL -u LC_CTYPE -u NO_COLOR LANG=C.UTF-8 TERM=xterm-256color "PS1=e2e\$ " \
        bash --norc --noprofile
    SOCKET_PATH=$(tm display-message -p '#{socket_path}')
    wait_until "the shell prompt" shell_waiting
}

# A bare prompt on an otherwise empty screen.
shell_waiting() { [[ $(screen_row 1) == 'e2e$' && -z $(screen_text | sed 1d | tr -d ' \n') ]]; }

clear_shell() {
    type_line "clear"
    wait_until "a cleared shell" shell_waiting
}

# The screen as it stood before a line was typed, and the line, for expect_left_clean: each line ends
# in blanks that capture-pane keeps with -J (which joins a long command's wrapped rows).
joined_screen() { tm capture-pane -p -J -t e2e | sed 's/ *$//'; }
SCREEN_BEFORE=""
TYPED=""
type_line() {
    SCREEN_BEFORE=$(joined_screen)
    TYPED=$1
    tm send-keys -t e2e -l -- "$1"
    tm send-keys -t e2e Enter
}

# A small league's data file in the folder the program runs in: two teams of one bowler, no subs,
# not mixed and without an average-keeping period, so that loading it asks nothing.
put_sample_league() {
    {
        printf 'NY,E2E League,Pat Price,Sam Stone,Metro Assn,Jan 5\r\n'
        printf ' .8  200  1  1  0  102  101  1  1  0  1 \r\n'
        for _ in $(seq 36); do printf '\r\n 0 \r\n'; done
        for team in Owls Larks; do
            printf '%s\r\n 1350 \r\n 3 \r\n 1.5 \r\nBowler of %s\r\n 150 \r\n 9 \r\n 1350 \r\n 1 \r\n 0 \r\n' \
                "$team" "$team"
        done
    } >"$WORKDIR/${1:-JAN05.LGD}"
}

# From the title screen through the data-file menu, loading the newest file, to the main menu.
load_newest_week() {
    tm send-keys -t e2e "${1:-Enter}"
    wait_row 2 "[ F I L E S  M E N U ]"
    wait_row 4 "STARTUP"
    tm send-keys -t e2e Enter
    wait_row 8 "M A I N   M E N U"
}

# From the main menu, Save Data under a month and a day (`type_save_as Feb 12`), typed as the secretary would.
type_save_as() {
    tm send-keys -t e2e 3 Enter
    wait_until "the month question" row_has 12 "Enter a three character Month"
    tm send-keys -t e2e -l "$1"
    tm send-keys -t e2e Enter
    wait_until "the day question" row_has 13 "Date Bowled:"
    tm send-keys -t e2e -l "$2"
    tm send-keys -t e2e Enter
}

# Starts the program; the shell reports its exit status as "exit=N" when it ends.
start_program() {
    type_line "$(printf '%q' "$PROGRAM"); echo \"exit=\$?\""
}

expect_exit() { wait_until "the program to end with status $1" screen_has_line "exit=$1"; }

# The program is the one process of its name on the pane's terminal, whatever stands between it and
# the pane (a shell that forks, a tracer).
program_pid() {
    local tty
    tty=$(tm display-message -p -t e2e '#{pane_tty}')
    pgrep -t "${tty#/dev/}" -x "$(basename "$PROGRAM")"
}

# Once the program has ended: the shell's screen is back as it stood before the program's command was
# typed, with the command, its report and the next prompt under it (the terminal's second screen was
# left), and nothing on the screen keeps a colour or attribute.
screen_after_leaving() {
    sed '$d' <<<"$SCREEN_BEFORE"
    # A command line that fills its last row exactly leaves the terminal's wrap pending, so the next
    # output continues the wrapped line, and capture-pane -J joins it on.
    local line="e2e\$ $TYPED"
    if ((${#line} % 80 == 0)); then
        printf '%sexit=%s\n' "$line" "$1"
    else
        printf '%s\nexit=%s\n' "$line" "$1"
    fi
}
# The rows are compared run together: where a long command ends exactly at the pane's edge, the shell
# moves to the next row itself, which the pane keeps as a row of its own rather than a wrapped one.
shell_screen_back() {
    [[ $(joined_screen | sed '/^e2e\$$/d' | tr -d '\n') == "$(screen_after_leaving "$1" | tr -d '\n')" ]]
}
expect_left_clean() {
    local tries=20
    until shell_screen_back "$1"; do
        ((tries-- > 0)) || fail "the shell's screen did not come back when the program ended; expected:
$(screen_after_leaving "$1")"
        sleep 0.1
    done
    expect_no_attributes
}
expect_no_attributes() {
    if tm capture-pane -p -e -t e2e | grep -q $'\e\\['; then
        fail "colours or attributes were left on the terminal"
    fi
}

tty_reported() { screen_text | grep -qxE 'tty-(sane|raw)'; }

# The program must hand the terminal back cooked: echo, line editing, signals, CR to NL and output
# processing all on again.
expect_sane_terminal() {
    type_line "clear; stty -a | grep -Eq -- '(^| )-(echo|icanon|isig|icrnl|opost)( |;|\$)' && r=raw || r=sane; echo \"tty-\$r\""
    wait_until "stty to report" tty_reported
    screen_has_line "tty-sane" || fail "the terminal was left in raw mode"
}
