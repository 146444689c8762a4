#!/usr/bin/env bash
# Runs one build's tests with ctest and then lists each test that was skipped with the reason it gave,
# so that a test the machine cannot run (no user namespaces, not root, a tool missing) is never passed
# over in silence. The exit status is ctest's.
# Usage: run-tests.sh PRESET JOBS [CTEST-OPTION]...
set -uo pipefail
preset=$1
jobs=$2
here=$(cd "$(dirname "$0")/.." && pwd)
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
ctest --preset "$preset" -j "$jobs" "${@:3}" | tee "$summary"
status=${PIPESTATUS[0]}
log=$here/build/$preset/Testing/Temporary/LastTest.log
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$summary")
[[ -n $skipped && -f $log ]] || exit "$status"
echo "Skipped here, and why:"
while IFS= read -r name; do
    # The test's own words: its output less GoogleTest's frame around it.
    reason=$(awk -v name="$name" '
        $0 ~ /^[0-9]+\/[0-9]+ Testing: / { mine = (substr($0, index($0, "Testing: ") + 9) == name) }
        mine && /^Output:$/ { inside = 1; next }
        mine && /^<end of output>$/ { inside = 0; mine = 0 }
        inside && !/^-+$/ && !/^\[/ && !/^Running main/ && !/^Note: Google Test/ && !/: Skipped$/ && NF {
            printf "%s%s", (n++ ? "; " : ""), $0
        }' "$log")
    echo "  $name: ${reason:-(no reason given)}"
done <<<"$skipped"
exit "$status"
