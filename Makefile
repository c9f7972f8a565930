# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: setup play test build-release build-debug bench screens clean

setup:
	@bash scripts/setup.sh

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: build-release
	./build/release/apps/skylinehero/skylinehero $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)

bench: build-release
	./build/release/bench/benchmarks $(ARGS)

# The screen gallery of docs/screens/ (needs xvfb-run; see docs/screens/README.md).
screens: build-release
	bash scripts/screens.sh build/release docs/screens

clean:
	rm -rf build
