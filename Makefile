# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
LEAGUES ?= leagues
# CI sets VELTRO_WERROR=ON so that a new warning fails the run.
VELTRO_WERROR ?= OFF

.PHONY: all deps build build-asan build-asan-clang run test test-release test-asan test-asan-clang fuzz soak \
	format clean bench
# Seconds each fuzz target runs in `make test` (the two run side by side); keys a seed in `make soak`.
FUZZ_SECONDS ?= 60
SOAK_KEYS ?= 200000
SOAK_SEEDS ?= 16

all: build

deps:
	@bash scripts/ensure-deps.sh

build: deps
	@cmake --preset release -DVELTRO_WERROR=$(VELTRO_WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan -DVELTRO_WERROR=$(VELTRO_WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The same sanitizers under clang, which also catches a float converted to an integer it does not fit.
build-asan-clang: deps
	@cmake --preset asan-clang -DVELTRO_WERROR=$(VELTRO_WERROR) >/dev/null
	@cmake --build --preset asan-clang -j $(JOBS)

# Starts the program on the league in ./leagues; a sample league is copied in when the folder has no data file yet.
run: build
	@mkdir -p $(LEAGUES)
	@bash scripts/seed-leagues.sh $(LEAGUES)
	@build/release/veltro5 $(LEAGUES)

test: test-release test-asan test-asan-clang fuzz

test-release: build
	@ctest --preset release -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

test-asan-clang: build-asan-clang
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan-clang -j $(JOBS)

# The libFuzzer targets under the sanitizers, when clang is installed (deps installs it).
fuzz: deps
	@bash scripts/run-fuzz.sh $(FUZZ_SECONDS)

# The random-key soak at length in the sanitizer build (`make test` runs it for fewer keys).
soak: build-asan
	@VELTRO_SOAK_KEYS=$(SOAK_KEYS) VELTRO_SOAK_SEEDS=$(SOAK_SEEDS) bash scripts/run-soak.sh $(JOBS)

# Benchmarks against their floors; the table goes into docs/performance.md.
bench: deps
	@cmake --preset release -DVELTRO_WERROR=$(VELTRO_WERROR) -DVELTRO_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@build/release/bench/veltro_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
