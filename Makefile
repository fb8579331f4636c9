# The two commands a player or a developer needs; each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test deps build-release build-dev build-fuzz build-soak asan bench fuzz soak deb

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

# The fuzz targets are built with clang in their own folder; the dev build's tests run them briefly.
build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# The soak plays the sanitizer build's program against the release build's: only those two.
build-soak: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target velt
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target velt

test: build-dev build-fuzz build-soak
	ctest --preset dev -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS (all side by side), from the seeds and what earlier runs found.
FUZZ_SECONDS ?= 600
fuzz: build-fuzz
	bash tests/fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# SOAK_RUNS games from seed SOAK_SEED on, starting none after SOAK_SECONDS; failures stay in
# build/soak/failed-SEED/ with their script and command line.
SOAK_RUNS ?= 2000
SOAK_SECONDS ?= 600
SOAK_SEED ?= 1000
soak: build-soak
	python3 tests/soak/soak.py --sanitized build/asan/velt --release build/release/velt \
	  --data assets --out build/soak --runs $(SOAK_RUNS) --seconds $(SOAK_SECONDS) \
	  --seed $(SOAK_SEED) --jobs $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -LE "desktop|fuzz|soak|packaging"

bench: build-release
	./build/release/bench/velt_bench

# The Debian package, built with Debian's own hardening flags; dpkg-shlibdeps finds its
# dependencies.
deb: deps
	cmake --preset deb \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build --preset deb -j $(JOBS)
	cd build/deb && cpack -G DEB -B packages
