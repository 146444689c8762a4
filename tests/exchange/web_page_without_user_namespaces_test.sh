#!/usr/bin/env bash
# The browser tests of the exported web page, as a plain user in a place where no user namespace can be
# made (many containers CI runs in): Chromium's own sandbox cannot start there, so the tests run it
# without, say so, and pass.
# Usage: web_page_without_user_namespaces_test.sh TEST-PROGRAM
set -euo pipefail
tests=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/veltro-web-nouserns.XXXXXX")
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v chromium >/dev/null || { echo "chromium is not installed" >&2; exit 77; }
without() { (cd "$work" && bash "$here/../support/without_user_namespaces.sh" "$@"); }

# The place is what it claims: a plain user, and no namespace to be had.
status=0
without bash -c '[[ $(id -u) -ne 0 ]] && ! unshare --user true 2>/dev/null' || status=$?
[[ $status -ne 77 ]] || exit 77
[[ $status -eq 0 ]] || fail "still root, or a user namespace can still be made"

# The tests read the sample league from the source tree as that user, which a checkout inside a folder
# only its owner may open does not allow.
examples=$(cd "$here/../../examples" && pwd)
status=0
without test -r "$examples/SEP18.LGD" || status=$?
[[ $status -ne 77 ]] || exit 77
if [[ $status -ne 0 ]]; then
    echo "the plain user cannot read $examples (a folder above it is private to its owner): not run" >&2
    exit 77
fi

status=0
without "$tests" --gtest_filter='WebPage.*' --gtest_brief=1 >"$work/out" 2>"$work/err" || status=$?
[[ $status -ne 77 ]] || exit 77
[[ $status -eq 0 ]] || fail "the browser tests failed: $(cat "$work/out" "$work/err")"
grep -q '\[  PASSED  \] 2 tests' "$work/out" || fail "not both browser tests ran: $(cat "$work/out")"
grep -q "Chromium's sandbox cannot start here" "$work/err" ||
    fail "the run without the sandbox was not said: $(cat "$work/err")"
echo "PASS"
