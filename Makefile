# SPDX-License-Identifier: MIT
# The two commands a player or a developer needs; each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test deps play-deps build-play build-release build-dev build-fuzz build-soak asan \
        bench bench-deps fuzz soak deb deb-deps web build-web web-test-deps bench-web

# Everything a developer builds and runs; the player needs only the game's own packages.
deps:
	@bash scripts/install-deps.sh all

play-deps:
	@bash scripts/install-deps.sh play

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# The game alone, optimised, in build/play: no tests, benchmarks or packaging.
build-play: play-deps
	cmake --preset play >/dev/null
	cmake --build --preset play -j $(JOBS)

play: build-play
	./build/play/velt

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

# The page's build tools (esbuild), pinned by their lock file.
build/web-tools/node_modules/.package-lock.json: platform/web/package.json platform/web/package-lock.json
	mkdir -p build/web-tools
	cp platform/web/package.json platform/web/package-lock.json build/web-tools/
	cd build/web-tools && npm ci --no-audit --no-fund --loglevel=error

# The web page: build/web holds index.html, velt.js and velt.wasm, the data files inside.
build-web: deps build/web-tools/node_modules/.package-lock.json
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

WEB_PORT ?= 8000
web: build-web
	@echo "Velt in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 scripts/serve-web.py build/web --port $(WEB_PORT)

# The browser test's packages, pinned by the lock file.
build/web-test/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	mkdir -p build/web-test
	cp tests/web/package.json tests/web/package-lock.json build/web-test/
	cd build/web-test && npm ci --no-audit --no-fund --loglevel=error

web-test-deps: deps build/web-test/node_modules/.package-lock.json

# What the page costs in headless Chromium: size, requests, first frame (plain, at a short and
# at a long link), idle CPU, tone timing; then what a whole game weighs as a recording and as a
# link (two games played through, a few minutes). WEB_BEFORE=DIR measures another build of the
# page beside it in the same run (say, the page before a change) and prints the two side by side.
WEB_BEFORE ?=
bench-web: build-web web-test-deps
	cd tests/web && NODE_PATH=$(CURDIR)/build/web-test/node_modules node bench.js $(CURDIR)/build/web $(WEB_BEFORE)
	cd tests/web && NODE_PATH=$(CURDIR)/build/web-test/node_modules node link_size.js $(CURDIR)/build/web

test: build-dev build-fuzz build-soak build-web web-test-deps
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
	ctest --preset asan -j $(JOBS) -LE "desktop|fuzz|soak|packaging|web"

# The benchmarks need the release build, its test libraries and an X server for the window's
# first frame, and no more.
bench-deps:
	@bash scripts/install-deps.sh bench

bench: bench-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./build/release/bench/velt_bench
	python3 bench/first_frame.py build/release/velt
	bash bench/long_script.sh build/release/velt

# The Debian package, built with Debian's own hardening flags; dpkg-shlibdeps finds its
# dependencies. VELT_APP_ID, VELT_HOMEPAGE and VELT_MAINTAINER give the metadata the game's real
# id, home and maintainer (kept in build/deb's cache); until then cpack says they are
# placeholders.
DEB_SETTINGS = $(if $(VELT_APP_ID),-DVELT_APP_ID="$(VELT_APP_ID)") \
               $(if $(VELT_HOMEPAGE),-DVELT_HOMEPAGE="$(VELT_HOMEPAGE)") \
               $(if $(VELT_MAINTAINER),-DVELT_MAINTAINER="$(VELT_MAINTAINER)")
deb-deps:
	@bash scripts/install-deps.sh deb

deb: deb-deps
	cmake --preset deb $(strip $(DEB_SETTINGS)) \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build --preset deb -j $(JOBS)
	cd build/deb && cpack -G DEB -B packages
