# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: setup play test fuzz build-release build-debug bench clean

setup:
	@bash scripts/setup.sh

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# The local publisher server runs beside the game (PUBLISHER=off: none, offline; PUBLISHER=URL: that one).
play: build-release
	@bash scripts/play.sh build/release $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)
	@bash fuzz/run.sh

# A short run of each parser's fuzz target (FUZZ_SECONDS each, 5 by default), built with clang.
fuzz: setup
	@bash fuzz/run.sh

bench: build-release
	./build/release/bench/benchmarks $(ARGS)

clean:
	rm -rf build
