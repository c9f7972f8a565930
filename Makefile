# The two commands of the README, `make play` and `make test`, and a few more for development.
JOBS ?= $(shell nproc)

.PHONY: setup play test tsan fuzz bench build-release build-debug screens kill soak clean arm64

setup:
	@bash scripts/setup.sh

# The whole release build (the game, the tests and the benchmarks).
build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# Only the game, the local publisher server and what they need (generated sounds, art), not the tests
# or benchmarks. The server runs beside the game (PUBLISHER=off: none, offline; PUBLISHER=URL: that one).
play: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target skylinehero publisher-server
	@bash scripts/play.sh build/release $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)
	@bash fuzz/run.sh

# A run of each parser's fuzz target, built with clang: FUZZ_SECONDS each (5 by default), and
# FUZZ_TARGETS="scene_file prefab_file" for only those (fuzz/run.sh lists them all).
fuzz: setup
	@bash fuzz/run.sh

# The tests that run work on other threads, under ThreadSanitizer (not part of `make test`).
tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The store killed 200 times at random moments of play (KILLS sets the count); the short run is in `make test`.
kill: build-debug
	./build/debug/tests/store_kill --kills $(or $(KILLS),200) --seed $(or $(SEED),1)

# The Linux arm64 cross-build (docs/porting.md): Debian's cross compiler and :arm64 libraries, set up
# by their own script (not part of `setup`, which CI runs).
arm64:
	@bash scripts/setup-arm64.sh
	@cmake --preset arm64 >/dev/null
	@cmake --build --preset arm64 -j $(JOBS)

# Every benchmark in one run (release build), its JSON in build/bench.json, then the one table of
# docs/performance.md. The suite-time row reads build/suite-2core.txt (seconds), written by whoever
# timed `make test` on 2 cores.
bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target benchmarks
	LEVEL_BENCH_HEAVIEST=$(or $(LEVEL_BENCH_HEAVIEST),Level20) ./build/release/bench/benchmarks \
	  --benchmark_out=build/bench.json --benchmark_out_format=json $(ARGS)
	@python3 scripts/perf_table.py build/bench.json --suite build/suite-2core.txt

# The autopilot plays the classic chain for SOAK_MINUTES of game time (30 by default) in the debug
# build (AddressSanitizer, LeakSanitizer, UBSan); the memory curve goes to build/soak-curve.csv.
soak: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS) --target soak
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ./build/debug/tests/soak --minutes $(or $(SOAK_MINUTES),30) --curve build/soak-curve.csv

# The screen gallery of docs/screens/ (needs xvfb-run; see docs/screens/README.md).
screens: build-release
	bash scripts/screens.sh build/release docs/screens

clean:
	rm -rf build
