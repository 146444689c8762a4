# The two commands a newcomer needs are ./run and ./check, which install what is missing and then call
# `make run` and `make test`; whoever has make can call these directly.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
LEAGUES ?= leagues
PREFIX ?= /usr/local
DESTDIR ?=
# CI sets VELTRO_WERROR=ON so that a new warning fails the run.
VELTRO_WERROR ?= OFF

.PHONY: all deps deps-test program build build-asan build-asan-clang run test test-release test-asan \
        test-asan-clang fuzz soak season-check format clean bench install uninstall deb check-fresh-machine
# Seconds each fuzz target runs in `make test` (the two run side by side); keys a seed in `make soak`.
FUZZ_SECONDS ?= 60
SOAK_KEYS ?= 200000
SOAK_SEEDS ?= 16

all: build

# Running the program needs only the build packages; the tests need more.
deps:
	@bash scripts/ensure-deps.sh build

deps-test:
	@bash scripts/ensure-deps.sh build test

# The program alone, for `make run` and `make install`.
program: deps
	@cmake --preset release -DVELTRO_WERROR=$(VELTRO_WERROR) -DVELTRO_BENCH=OFF >/dev/null
	@cmake --build --preset release -j $(JOBS) --target veltro5 veltro5_manpage

# Everything, the benchmarks included, so that a change that breaks them fails the tests' build.
build: deps-test
	@cmake --preset release -DVELTRO_WERROR=$(VELTRO_WERROR) -DVELTRO_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps-test
	@cmake --preset asan -DVELTRO_WERROR=$(VELTRO_WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The same sanitizers under clang, which also catches a float converted to an integer it does not fit.
build-asan-clang: deps-test
	@cmake --preset asan-clang -DVELTRO_WERROR=$(VELTRO_WERROR) >/dev/null
	@cmake --build --preset asan-clang -j $(JOBS)

# Starts the program on the league in ./leagues; a sample league is copied in when the folder has no
# data file yet.
run: program
	@mkdir -p $(LEAGUES)
	@bash scripts/seed-leagues.sh $(LEAGUES)
	@build/release/veltro5 $(LEAGUES)

test: test-release test-asan test-asan-clang fuzz

# More random seasons than make test types (500): each typed right and typed with mistakes put right
# later, compared; a failing one is printed with its shape and seed.
SEEDS ?= 5000
season-check: build
	@VELTRO_SEASONS=$(SEEDS) ctest --preset release -j $(JOBS) -R 'RandomSeason' --output-on-failure

# Each run ends by listing the tests this machine could not run, each with its reason.
test-release: build
	@bash scripts/run-tests.sh release $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 bash scripts/run-tests.sh asan $(JOBS)

test-asan-clang: build-asan-clang
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 bash scripts/run-tests.sh asan-clang $(JOBS)

# The libFuzzer targets under the sanitizers, when clang is installed (deps-test installs it).
fuzz: deps-test
	@bash scripts/run-fuzz.sh $(FUZZ_SECONDS)

# The random-key soak at length in the sanitizer build (`make test` runs it for fewer keys).
soak: build-asan
	@VELTRO_SOAK_KEYS=$(SOAK_KEYS) VELTRO_SOAK_SEEDS=$(SOAK_SEEDS) bash scripts/run-soak.sh $(JOBS)

# Benchmarks against their floors; the table goes into docs/performance.md.
bench: deps-test
	@cmake --preset release -DVELTRO_WERROR=$(VELTRO_WERROR) -DVELTRO_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@build/release/bench/veltro_bench

# The program, its manual page and the sample league under $(DESTDIR)$(PREFIX).
install: program
	@DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

uninstall: program
	@bash scripts/uninstall.sh build/release "$(PREFIX)" "$(DESTDIR)"

# The Debian package, left in this folder: apt-get install ./veltro5_*.deb. Its Maintainer is
# VELTRO_MAINTAINER="Name <address>" (or Debian's DEBFULLNAME and DEBEMAIL). dpkg-dev comes first: the
# release build takes its hardening flags from dpkg-buildflags.
deb:
	@bash scripts/ensure-deps.sh build deb
	@$(MAKE) --no-print-directory program
	@rm -rf build/deb
	@cpack --config build/release/CPackConfig.cmake -B build/deb >/dev/null
	@cp build/deb/veltro5_*.deb .
	@ls veltro5_*.deb

# Builds a bare Debian in build/fresh-machine and runs ./run and ./check inside it (downloads a
# whole system; not part of `make test`).
check-fresh-machine:
	@bash scripts/check-fresh-machine.sh

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
