# The two commands of the README, `make play` and `make test`, and a few more for development.
JOBS ?= $(shell nproc)

.PHONY: setup play test tsan fuzz bench build-release build-debug screens kill clean arm64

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

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target benchmarks
	./build/release/bench/benchmarks $(ARGS)

# The screen gallery of docs/screens/ (needs xvfb-run; see docs/screens/README.md).
screens: build-release
	bash scripts/screens.sh build/release docs/screens

clean:
	rm -rf build
