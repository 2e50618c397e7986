# Thin wrapper over CMake presets: `make play` and `make test` are all a fresh
# machine needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: play test deps build build-asan build-tsan test-default test-asan test-tsan bench clean web serve-web test-web bench-web

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)

# Playing needs only the game itself, not the tests and benchmarks.
play: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target eggspin
	./build/default/eggspin $(ARGS)

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

# Only the programs whose tests cross threads are built with the thread sanitizer.
test-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target eggspin_tests_ads
	ctest --preset tsan -j $(JOBS) -L ads

# The browser build: emscripten (Debian's), the page's files in build/web, each with its gzip
# and brotli copy beside it (served as they are by `make serve-web`).
# Debian's emscripten finds its JavaScript tools among Debian's node modules.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	@scripts/install-deps.sh --web
	$(WEB_ENV) emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DEGGSPIN_WEB_OUT=$(CURDIR)/build/web
	$(WEB_ENV) cmake --build build/web-cmake -j $(JOBS)

serve-web: web
	python3 tools/web/serve_page.py build/web --port 8080 --bind 127.0.0.1

# The page played by touch in Debian's Chromium, as a phone.
test-web: web
	cd tests/web && node --test --test-concurrency=1

# The page's figures on a phone (CPU per frame, first frame over a slow network, bytes sent).
bench-web: web
	node bench/web/page_bench.mjs

test: test-default test-asan test-tsan test-web

bench: build
	./build/default/bench/eggspin_bench

clean:
	rm -rf build
