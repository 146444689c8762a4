#!/usr/bin/env bash
# Started without a terminal on standard input or output, the program says so and fails.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

# In a folder of the test's own, which any user may write: the folder is checked before the terminal.
cd "$WORKDIR"
status=0
"$PROGRAM" </dev/null >"$WORKDIR/out" 2>"$WORKDIR/err" || status=$?
[[ $status -ne 0 ]] || fail "exit status 0 without a terminal"
grep -q "terminal" "$WORKDIR/err" || fail "no message on standard error: $(cat "$WORKDIR/err")"
[[ ! -s $WORKDIR/out ]] || fail "something was written to standard output"

# Only one of the two a terminal: the message still reaches the person at the terminal.
start_shell
for redirect in "</dev/null" ">/dev/null"; do
    clear_shell
    type_line "$(printf '%q' "$PROGRAM") $redirect; echo \"exit=\$?\""
    wait_until "the program to fail with $redirect" screen_has_line "exit=1"
    screen_text | grep -q "^veltro5: .*terminal" || fail "no message with $redirect"
done
echo "PASS"
