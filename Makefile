# The two commands a player or a developer needs; each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test deps build-release build-dev asan bench

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

play: build-release
	./build/release/velt

test: build-dev
	ctest --preset dev -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -LE desktop

bench: build-release
	./build/release/bench/velt_bench
