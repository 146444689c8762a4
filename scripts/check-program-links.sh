#!/usr/bin/env bash
# Fails when the program itself loads any of the printing libraries at its start: they belong to the
# printing module, which the program loads only when it prints. Checks the whole set the dynamic
# loader brings in (ldd), and that the module does bring them, so that the names looked for are real.
set -euo pipefail
if [[ $# -ne 2 ]]; then
    echo "usage: $0 path/to/veltro5 path/to/veltro5-printing.so" >&2
    exit 2
fi
program=$1
module=$2
# GMime, the mail module's, is no more the program's own than the printing libraries are.
printing='lib(cairo|pango[a-z0-9]*|fontconfig|cups|paper|gmime[-0-9.]*)\.so'

program_libs=$(ldd "$program")
grep -qE 'libncursesw?\.so' <<<"$program_libs" || {
    echo "check-program-links: ldd did not list the program's libraries:" >&2
    echo "$program_libs" >&2
    exit 1
}
if found=$(grep -E "$printing" <<<"$program_libs"); then
    echo "check-program-links: $program loads printing libraries at its start:" >&2
    echo "$found" >&2
    exit 1
fi

module_libs=$(ldd "$module")
for lib in cairo pango-1.0 pangocairo-1.0 fontconfig cups paper; do
    grep -qE "lib$lib\.so" <<<"$module_libs" || {
        echo "check-program-links: the printing module does not link lib$lib" >&2
        exit 1
    }
done
echo "the program loads $(grep -c '=>' <<<"$program_libs") libraries at its start, none of them for printing"
