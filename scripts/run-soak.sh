#!/usr/bin/env bash
# The random-key soak at length: every seed of the sanitizer build's soak, VELTRO_SOAK_KEYS keys each,
# split over JOBS processes. A failing seed prints its keys.
set -euo pipefail
jobs=${1:-2}
cd "$(dirname "$0")/.."
binary=build/asan/tests/veltro_soak
mkdir -p build/soak
pids=()
for ((i = 0; i < jobs; i++)); do
    # The leak check leaves out what the PDF libraries keep until the process ends, as under ctest.
    GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" "$binary" >"build/soak/shard-$i.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed=1
        cat "build/soak/shard-$i.log" >&2
    fi
done
passed=$(cat build/soak/shard-*.log | grep -c '^\[       OK \]' || true)
failures=$(cat build/soak/shard-*.log | grep -c '^\[  FAILED  \] .*seed' || true)
echo "soak: ${VELTRO_SOAK_KEYS:-20000} keys a seed; $passed passed, $failures failed"
exit $failed
