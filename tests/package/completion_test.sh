#!/usr/bin/env bash
# The bash completion as a secretary meets it: an interactive bash in tmux with bash-completion and the
# program's completion loaded, words typed and TAB pressed, and the line read back from the screen.
# Options (read from the program's --help, so none is missing), their values, the week files of a
# WEEK-FILE operand and the folders of a LEAGUE-FOLDER one.
# Usage: completion_test.sh PROGRAM COMPLETION-FILE
set -euo pipefail
program=$(realpath "$1")
completion=$(realpath "$2")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ -f /usr/share/bash-completion/bash_completion ]] ||
    { echo "bash-completion is not installed (Debian: bash-completion): not run" >&2; exit 77; }
command -v tmux >/dev/null || { echo "tmux is not installed: not run" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-completion.XXXXXX")
socket="veltro-completion-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/club/leagues" "$work/club/lanes"
ln -s "$program" "$work/bin/veltro5"
touch "$work/club/SEP18.LGD" "$work/club/sep25.lgd" "$work/club/notes.txt"
cat >"$work/rc" <<RC
source /usr/share/bash-completion/bash_completion
source $(printf '%q' "$completion")
PS1='$ '
cd $(printf '%q' "$work/club")
RC
# Given as separate words, the shell is started directly, not through the user's login shell (which
# may be no shell at all, as nobody's is).
tm new-session -d -s c -x 200 -y 10 \
    env -i HOME="$work" TERM=screen PATH="$work/bin:/usr/bin:/bin" bash --noprofile --rcfile "$work/rc" -i

line() { tm capture-pane -p -t c | sed 's/ *$//' | grep '^\$' | tail -n1; }
# TYPED, then TAB (twice when a list is wanted), must leave the line as EXPECTED, or the screen
# must show each of the LISTED words.
complete_to() {
    local typed=$1 expected=$2 tries=50
    tm send-keys -t c C-u
    tm send-keys -t c -l -- "$typed"
    tm send-keys -t c Tab
    until [[ $(line) == "\$ $expected" ]]; do
        ((tries-- > 0)) || fail "'$typed' + TAB gave '$(line)', not '\$ $expected'"
        sleep 0.1
    done
}
lists() {
    local typed=$1 tries=50 screen word
    shift
    tm send-keys -t c C-u C-l
    tm send-keys -t c -l -- "$typed"
    # A first TAB may only fill in what the choices share; the next ones list them.
    tm send-keys -t c Tab Tab Tab
    for word in "$@"; do
        until screen=$(tm capture-pane -p -t c) && [[ $screen =~ (^|[[:space:]])$word([[:space:]]|$) ]]; do
            ((tries-- > 0)) || fail "'$typed' + TAB TAB does not list $word: $screen"
            sleep 0.1
        done
    done
    # Never what does not fit there.
    [[ $screen != *notes.txt* ]] || fail "'$typed' + TAB TAB lists notes.txt: $screen"
}
tries=50
until [[ $(line) == '$' ]]; do
    ((tries-- > 0)) || fail "the shell did not start: $(tm capture-pane -p -t c)"
    sleep 0.1
done

complete_to "veltro5 --expo" "veltro5 --export="
complete_to "veltro5 --export=h" "veltro5 --export=html"
complete_to "veltro5 --export=csv SEP" "veltro5 --export=csv SEP18.LGD"
complete_to "veltro5 --print=recap se" "veltro5 --print=recap sep25.lgd"
complete_to "veltro5 --absentee=av" "veltro5 --absentee=average-"
complete_to "veltro5 --vacancy-handicap=y" "veltro5 --vacancy-handicap=yes"
complete_to "veltro5 --mail --dry" "veltro5 --mail --dry-run"
complete_to "veltro5 --show-rules lea" "veltro5 --show-rules leagues/"
lists "veltro5 --export=csv " SEP18.LGD sep25.lgd leagues/ lanes/
lists "veltro5 --check-season " leagues/ lanes/
lists "veltro5 --bye=" points earn-

# Every long option of --help is offered, and nothing else.
lists "veltro5 --" --help --version --printer=
offered=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; PATH=$2:$PATH
    _veltro5_options veltro5 | sed "s/=\$//" | sort -u' x "$completion" "$work/bin")
listed=$("$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[[ $offered == "$listed" ]] || fail "offered and --help differ: $(diff <(echo "$offered") <(echo "$listed"))"
[[ $(wc -l <<<"$offered") -ge 48 ]] || fail "only $(wc -l <<<"$offered") options offered"
echo "PASS"
