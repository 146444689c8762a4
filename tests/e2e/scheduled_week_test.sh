#!/usr/bin/env bash
# An ordinary week of a 10-team league typed in a real terminal twice: once with everything typed, as
# a league without a schedule is, and once from its lane schedule, where the date, the team on each
# lane and the save name are offered and taken with Enter. Both give the same week file; the keys
# sent are counted, and the schedule's week takes 26 fewer (the pairings, the date and the save name
# cost 39 keys typed and 13 taken as offered).
# shellcheck source=tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

roster=$WORKDIR/roster.csv
# Every bowler with an average already (a week's games), so that no handicap is asked on the sheet.
echo "team,bowler,games,pins" >"$roster"
for t in Aces Bears Cobras Dingos Eagles Falcons Gators Hawks Ibis Jaguars; do
    for b in 1 2 3; do echo "$t,$t bowler $b,3,$((420 + 15 * b))" >>"$roster"; done
done
for folder in typed offered; do
    mkdir "$WORKDIR/$folder"
    "$PROGRAM" --import-roster="$roster" --league-name="Tuesday Ten" --handicap=80 --handicap-base=200 \
        --points-per-game=1 --points-for-series=1 "$WORKDIR/$folder" >/dev/null ||
        fail "the roster was not imported"
done
"$PROGRAM" --schedule --weeks=12 --first-date=2027-01-05 "$WORKDIR/offered" >"$WORKDIR/schedule.txt" ||
    fail "no schedule was made"
# The team numbers of week 1's lanes, from "1 2027-01-05  1-2 Aces v Hawks  3-4 ...".
mapfile -t lanes < <(head -1 "$WORKDIR/schedule.txt" | grep -oE '[0-9]+-[0-9]+ [A-Za-z]+ v [A-Za-z]+' |
    sed -E 's/^[0-9-]+ ([A-Za-z]+) v ([A-Za-z]+)$/\1\n\2/')
team_number() {
    local i=1
    for t in Aces Bears Cobras Dingos Eagles Falcons Gators Hawks Ibis Jaguars; do
        [[ $t == "$1" ]] && echo "$i" && return
        i=$((i + 1))
    done
}
((${#lanes[@]} == 10)) || fail "week 1 of the schedule has no ten lanes: $(head -1 "$WORKDIR/schedule.txt")"

sent=0
# Sends keys one by one, counting them: a literal text is one key a character, a named key one key.
text() {
    tm send-keys -t e2e -l -- "$1"
    sent=$((sent + ${#1}))
}
key() {
    tm send-keys -t e2e "$1"
    sent=$((sent + 1))
}

# The week from the main menu to the main menu again, with the lanes and the date as given; the games
# are the same both times.
type_week() {
    local how=$1
    key 1
    key Enter
    wait_row 10 "Date Bowled:"
    if [[ $how == typed ]]; then text 2027-01-05; fi
    key Enter
    text y
    key Enter
    for lane in $(seq 1 10); do
        wait_until "lane $lane" row_has 23 "What team bowled on lane $(printf '%2d' "$lane"):"
        if [[ $how == typed ]]; then text "$(team_number "${lanes[$((lane - 1))]}")"; fi
        key Enter
    done
    wait_until "the opponents" row_has 2 "[ Opponents ]"
    key Y
    for lane in $(seq 1 10); do
        wait_until "the subs of lane $lane" row_has 23 "How many subs? <ENTER> for no subs"
        key Enter
        for bowler in 1 2 3; do
            for game in 1 2 3; do
                text $((140 + 7 * lane + 5 * bowler + game))
                key Enter
            done
        done
        key Y
    done
    wait_row 8 "M A I N   M E N U"
    key 3
    key Enter
    wait_until "the month question" row_has 12 "Enter a three character Month"
    if [[ $how == typed ]]; then text JAN; fi
    key Enter
    wait_until "the day question" row_has 13 "Date Bowled:"
    if [[ $how == typed ]]; then text 05; fi
    key Enter
    wait_row 8 "M A I N   M E N U"
}

start_shell
declare -A keys
for how in typed offered; do
    clear_shell
    type_line "$(printf '%q' "$PROGRAM") $how; echo \"exit=\$?\""
    wait_row 23 "[ Press Enter ]"
    load_newest_week
    sent=0
    type_week "$how"
    keys[$how]=$sent
    tm send-keys -t e2e Q Enter
    wait_until "the recap warning" row_has 13 "Continue anyway (y/n)"
    tm send-keys -t e2e y Enter
    expect_exit 0
done

[[ -f $WORKDIR/typed/JAN05.LGD ]] || fail "the typed week was not saved"
[[ -f $WORKDIR/offered/JAN05.LGD ]] || fail "the week from the schedule was not saved"
cmp -s "$WORKDIR/typed/JAN05.LGD" "$WORKDIR/offered/JAN05.LGD" || fail "the two weeks' files differ"
((keys[typed] - keys[offered] == 26)) ||
    fail "typed ${keys[typed]} keys, from the schedule ${keys[offered]}: expected 26 fewer"
echo "PASS: typed ${keys[typed]} keys, from the schedule ${keys[offered]}"
