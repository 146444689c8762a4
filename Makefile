# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
LEAGUES ?= leagues
# CI sets VELTRO_WERROR=ON so that a new warning fails the run.
VELTRO_WERROR ?= OFF

.PHONY: all deps build build-asan run test test-release test-asan format clean

all: build

deps:
	@bash scripts/ensure-deps.sh

build: deps
	@cmake --preset release -DVELTRO_WERROR=$(VELTRO_WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan -DVELTRO_WERROR=$(VELTRO_WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# Starts the program on the league in ./leagues; a sample league is copied in when the folder has no data file yet.
run: build
	@mkdir -p $(LEAGUES)
	@bash scripts/seed-leagues.sh $(LEAGUES)
	@build/release/veltro5 $(LEAGUES)

test: test-release test-asan

test-release: build
	@ctest --preset release -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
