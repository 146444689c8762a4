#!/usr/bin/env bash
# Terminals that are not a UTF-8 colour xterm: the shell's screen comes back when the program is left;
# under LANG=C the boxes are drawn with the terminal's line-drawing set and the letters stay readable
# in plain ASCII; with NO_COLOR or on a terminal without colours the selection, the field being edited,
# the alerts and the blinking keep attributes of their own, and an 8-colour xterm keeps its colours.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

put_sample_league
# A league name with a letter beyond ASCII (code page 437's é).
sed -i 's/^NY,E2E League,/NY,Caf\x82 League,/' "$WORKDIR/JAN05.LGD"
start_shell

run_with() { type_line "$* $(printf '%q' "$PROGRAM"); echo \"exit=\$?\""; }
look_is() { [[ $(cell_look "$1" "$2") == "$3" ]]; }
wait_look() {
    local tries=$((WAIT_SECONDS * 10))
    until look_is "$@"; do
        ((tries-- > 0)) || fail "row $1 column $2 looks '$(cell_look "$1" "$2")', not '$3'"
        sleep 0.1
    done
}
only_ascii() { ! screen_text | LC_ALL=C grep -q '[^ -~]'; }
drawn_row_has() { drawn_row "$1" | grep -qF -- "$2"; }
# Colour codes other than the defaults (39, 49) that tmux writes after a reset.
coloured() { tm capture-pane -p -e -t e2e | grep -qE $'\e\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]'; }

# 1. The shell's earlier screen is back after leaving.
type_line "printf 'earlier output %s\\n' one two three"
prompt_after_output() { [[ $(screen_text | grep -v '^$' | tail -2) == $'earlier output three\ne2e$' ]]; }
wait_until "the earlier output and the prompt" prompt_after_output
start_program
wait_row 23 "[ Press Enter ]"
load_newest_week
wait_row 2 "League     Café League"
tm send-keys -t e2e Q Enter
expect_exit 0
expect_left_clean 0
screen_has_line "earlier output two" || fail "the shell's earlier output is gone"

# 2. LANG=C: the line-drawing set for the boxes, plain ASCII for the letters.
clear_shell
run_with LANG=C
wait_row 23 "[ Press Enter ]"
wait_until "the frame drawn with lines" drawn_row_has 1 "┌─────"
wait_until "the frame's divider" drawn_row_has 6 "├─────"
wait_look 1 1 "acs bg=0 fg=10"
row_has 2 "V E L T R O  -  5" || fail "the title is not readable"
row_has 10 "8 8 8 8" || fail "the pins are not shown"
# The banner's blocks fill their cells: blanks in reverse video.
wait_look 9 8 "bg=0 fg=11 reverse"
only_ascii || fail "characters beyond ASCII reached a terminal in LANG=C"
load_newest_week
wait_row 2 "League     Cafe League"
wait_until "the menu box drawn with lines" drawn_row_has 6 "┌───"
only_ascii || fail "characters beyond ASCII reached a terminal in LANG=C"
tm send-keys -t e2e Q Enter
expect_exit 0
expect_left_clean 0

# 3. Without colours. Environment | the hint line's look (dim where the terminal has it) | whether the
# terminal has a second screen to leave.
cases=(
    "NO_COLOR=1|dim|second screen"
    "TERM=vt100|plain|cleared"
    "TERM=vt220 NO_COLOR=yes|plain|cleared"
)
for c in "${cases[@]}"; do
    IFS='|' read -r environment hint leaving <<<"$c"
    clear_shell
    run_with "$environment"
    wait_row 23 "[ Press Enter ]"
    wait_look 23 40 "blink"     # the blinking "Enter"
    wait_look 7 39 "bold"       # " VERSION 3 " in the alert colours
    wait_look 2 35 "plain"      # the title in normal text
    coloured && fail "$environment: colours reached the terminal"
    tm send-keys -t e2e Enter
    wait_row 2 "[ F I L E S  M E N U ]"  # the newest file selected
    wait_look 4 45 "reverse"    # the selection
    wait_look 4 20 "plain"      # STARTUP, not selected
    wait_look 2 30 "bold"       # the menu's title
    wait_look 1 15 "$hint"      # black on the backdrop
    wait_row 1 "Choose last weeks Data"
    tm send-keys -t e2e Left
    wait_look 4 20 "reverse"
    wait_look 4 45 "plain"
    tm send-keys -t e2e Right Enter
    wait_row 8 "M A I N   M E N U"
    wait_until "the cursor in the choice field" cursor_at 21 46
    tm send-keys -t e2e Q
    wait_row 21 "Enter Choice :Q:"
    wait_look 21 46 "reverse"   # the field being edited
    wait_look 8 35 "bold"
    coloured && fail "$environment: colours reached the terminal"
    tm send-keys -t e2e Enter
    expect_exit 0
    if [[ $leaving == cleared ]]; then
        # No second screen to leave: the program's screen is cleared instead, through the terminal's
        # description, and the shell starts at the top.
        [[ $(screen_row 1) == "exit=0" ]] || fail "$environment: the screen was not cleared when the program ended"
        expect_no_attributes
    else
        expect_left_clean 0
    fi
done

# 4. Colours kept: an 8-colour xterm (bright white as bold white), and NO_COLOR set but empty.
for environment in "TERM=xterm" "NO_COLOR="; do
    clear_shell
    run_with "$environment"
    wait_row 23 "[ Press Enter ]"
    tm send-keys -t e2e Enter
    wait_row 2 "[ F I L E S  M E N U ]"
    if [[ $environment == TERM=xterm ]]; then
        wait_look 4 45 "bg=7 fg=0"
        wait_look 4 20 "bg=4 bold fg=7"
        wait_look 2 30 "bg=1 bold fg=7"
    else
        wait_look 4 45 "bg=7 fg=0"
        wait_look 4 20 "bg=4 fg=15"
        wait_look 2 30 "bg=1 fg=15"
    fi
    tm send-keys -t e2e Enter
    wait_row 8 "M A I N   M E N U"
    tm send-keys -t e2e Q Enter
    expect_exit 0
    expect_left_clean 0
done
echo "PASS"
