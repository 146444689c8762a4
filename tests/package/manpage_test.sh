#!/usr/bin/env bash
# The manual page reads with `man -l` without a warning, has the sections a manual page has, and names
# the program the way apropos and whatis read it.
# Every option that --help names is described there too.
# Usage: manpage_test.sh SOURCE-DIR PROGRAM
set -euo pipefail
page=$1/man/veltro5.1
program=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-man.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

MANWIDTH=80 man --warnings=all -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
[[ ! -s $work/warnings.txt ]] || fail "warnings: $(cat "$work/warnings.txt")"
# mandoc's check, warnings and errors (its style notes on long source lines aside): the date in .TH
# among them.
mandoc -Tlint -W warning "$page" >"$work/lint.txt" 2>&1 || fail "mandoc: $(cat "$work/lint.txt")"
[[ ! -s $work/lint.txt ]] || fail "mandoc: $(cat "$work/lint.txt")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" "$work/page.txt" || fail "no $section section"
done
# Lines longer than the width would be cut in a terminal.
wide=$(awk 'length > 80' "$work/page.txt")
[[ -z $wide ]] || fail "lines wider than 80: $wide"
[[ $(lexgrog "$page") == *'"veltro5 - keep the books of a ten-pin bowling league"' ]] ||
    fail "whatis reads: $(lexgrog "$page")"
for text in PRINTER.TXT printouts/ backups/ START.LGD VELTRO_PRINTER; do
    grep -qF -- "$text" "$work/page.txt" || fail "the page does not mention $text"
done
options=$("$program" --help | grep -oE '^ +(-[A-Za-z], )?--[a-z-]+' | sed 's/^ *//')
[[ -n $options ]] || fail "--help names no option"
options_section=$(sed -n '/^OPTIONS$/,/^FILES$/p' "$work/page.txt")
while IFS= read -r option; do
    grep -qE -- "^       ${option}([ =]|\$)" <<<"$options_section" || fail "OPTIONS does not describe '$option'"
done <<<"$options"
echo "PASS"
