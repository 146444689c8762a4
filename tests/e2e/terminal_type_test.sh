#!/usr/bin/env bash
# A terminal type that cannot place the cursor, or one that is not known, is refused before anything is
# sent to the terminal: a message naming the type on standard error and exit status 2.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

# Descriptions of our own: a full-screen type with its cursor addressing taken out, and a printing
# terminal.
tic -o "$WORKDIR/terminfo" - <<'ENTRIES' || fail "tic could not compile the test's terminal types"
veltro-nocup|a full-screen terminal without cursor addressing,
	cup@, use=xterm-256color,
veltro-hardcopy|a printing terminal,
	hc, use=dumb,
ENTRIES

put_sample_league
start_shell

# TERM, the words the message must hold
cases=(
    "dumb|cannot place the cursor"
    "veltro-nocup|cannot place the cursor"
    "veltro-hardcopy|cannot place the cursor"
    "veltro-no-such-type|is not known"
)
for c in "${cases[@]}"; do
    IFS='|' read -r type words <<<"$c"
    clear_shell
    type_line "TERMINFO=$(printf '%q' "$WORKDIR/terminfo") TERM=$type $(printf '%q' "$PROGRAM") 2>err; echo \"exit=\$?\""
    wait_until "the program to refuse TERM=$type" screen_has_line "exit=2"
    grep -qF "veltro5: the terminal type '$type' $words" "$WORKDIR/err" ||
        fail "TERM=$type: the message was: $(cat "$WORKDIR/err")"
    # Nothing reached the terminal: the shell's report follows the end of the command line.
    [[ $(screen_text | grep -v '^ *$' | grep -B1 -x 'exit=2' | head -1) == *'"exit=$?"' ]] ||
        fail "TERM=$type: something was written to the terminal"
done
echo "PASS"
