#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time, side by side (one core each), under AddressSanitizer
# and UndefinedBehaviorSanitizer. The corpus each run grows is kept in build/fuzz/corpus/ for the next
# run; the seeds in fuzz/corpus/ are read every time. An input that fails is left in build/fuzz/failures/
# and must be copied into fuzz/regressions/<target>/ with the fix, so the test suite replays it for good.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ is not installed, fuzzing skipped"
    exit 0
fi
cmake --preset fuzz -DVELTRO_WERROR="${VELTRO_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz

targets=(data_file field_editor roster)
declare -A maxLen=([data_file]=16384 [field_editor]=4096 [roster]=16384)
mkdir -p build/fuzz/failures
pids=()
for t in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$t"
    # A failure must stop only its own run; the parent reports every target's outcome.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "build/fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -max_len="${maxLen[$t]}" \
        -print_final_stats=1 -artifact_prefix="build/fuzz/failures/$t-" \
        "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"build/fuzz/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo '?')
        echo "fuzz: $t passed, $runs inputs in ${seconds}s"
    else
        failed=1
        echo "fuzz: $t FAILED; its log follows" >&2
        tail -n 60 "build/fuzz/$t.log" >&2
        echo "fuzz: the failing input is in build/fuzz/failures/ (files $t-*); copy it into" \
            "fuzz/regressions/$t/ so the test suite replays it" >&2
    fi
done
exit $failed
