#!/usr/bin/env bash
# The sample league, as `make run` puts it in a new league folder, loaded by the real program and its
# standing sheet printed: the sheet is appended to PRINTER.TXT in the league folder.
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

bash "$(dirname "$0")/../../scripts/seed-leagues.sh" "$WORKDIR" >/dev/null
[[ -f $WORKDIR/SEP18.LGD ]] || fail "the sample league was not copied"

start_shell
start_program
wait_row 23 "[ Press Enter ]"
tm send-keys -t e2e Enter
wait_row 2 "[ F I L E S  M E N U ]"
wait_row 6 "SEP18.LGD"  # the newest week, selected
tm send-keys -t e2e Enter
wait_row 8 "M A I N   M E N U"

tm send-keys -t e2e 2 Enter
wait_until "the ready question" row_has 10 "Ready Printer, press any key, or ESC to abort"
tm send-keys -t e2e x
wait_row 8 "M A I N   M E N U"

sheet=$WORKDIR/PRINTER.TXT
[[ -f $sheet ]] || fail "nothing was printed"
grep -qF "League Name     : Friday Night Classic" "$sheet" || fail "no league header in the printout"
grep -qF "Sep 18 2026" "$sheet" || fail "no date bowled in the printout"
grep -q $'^Team Name' "$sheet" && fail "the standings heading should start at column 7"
grep -qE '^      Team Name' "$sheet" || fail "no standings heading"
for team in "Pin Pals" "Gutter Kings" "Strike Force" "Lucky Lanes" "Spare Parts" "Alley Cats" \
    "Split Happens" "Ten Pin Tigers"; do
    grep -qE "^$team +[0-9]" "$sheet" || fail "no standings line for $team"
done
grep -qF "[ SUBS ]" "$sheet" || fail "no substitutes section"
grep -qF "Nora Nash" "$sheet" || fail "the sub Nora Nash is missing"
[[ $(grep -c $'\r$' "$sheet") -eq $(wc -l <"$sheet") ]] || fail "every printed line should end with CR LF"
grep -q $'\f' "$sheet" || fail "the league ejects pages: the sheet should end with a form feed"

tm send-keys -t e2e Q Enter
expect_exit 0
expect_left_clean 0
echo "PASS"
