#!/usr/bin/env bash
# Fails when the runs without a screen (--export, --import-roster) pull in the screen toolkit, the
# program context, a command's screens, the terminals or the printer. Reads the link map of a program
# made of those runs alone and linked with every library the program has, so that whatever they reach
# is linked in and shows in the map, rather than failing the link. The books, the league, the CSV
# library and the platform's files and code page are what they may use.
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: $0 path/to/link.map" >&2
    exit 2
fi
map=$1
members=$(grep -oE 'libveltro_[a-z_]+\.a\([^)]+\)' "$map" | sort -u || true)

# The names looked for must be real: the map lists the runs themselves and the books they count with.
for needed in 'libveltro_exchange\.a\(data_export' 'libveltro_exchange\.a\(roster_import' 'libveltro_books\.a\('; do
    grep -qE "$needed" <<<"$members" || {
        echo "check-exchange-links: $map does not show ${needed//\\/} linked in; is it the probe's map?" >&2
        exit 1
    }
done

terminalsAndPrinter='(curses_terminal|virtual_terminal|screen_buffer|printer|print_queue|printing_module|printout_pdf)\.cpp\.o'
found=$(grep -vE '^libveltro_(exchange|books|league|platform)\.a\(' <<<"$members" || true)
found+=$'\n'$(grep -E "^libveltro_platform\.a\($terminalsAndPrinter\)" <<<"$members" || true)
found=$(sed '/^$/d' <<<"$found")
if [[ -n $found ]]; then
    echo "check-exchange-links: the runs without a screen pull in:" >&2
    echo "$found" >&2
    exit 1
fi
echo "the runs without a screen link $(wc -l <<<"$members") objects, none of the screens', terminals' or printer's"
