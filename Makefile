# Thin wrapper over CMake presets: `make play` and `make test` are all a fresh
# machine needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: play test deps build build-asan build-tsan test-default test-asan test-tsan bench clean web serve-web test-web bench-web fuzz test-fuzz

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

# The page played in Debian's Chromium (by touch, as a phone), Firefox ESR and WebKitGTK (by
# clicks, each under an Xvfb of its own), and its server's compressed copies.
test-web: web
	cd tests/web && node --test --test-concurrency=1

# The page's figures on a phone (CPU per frame, first frame over a slow network, bytes sent).
bench-web: web
	node bench/web/page_bench.mjs

# The save's loader under libFuzzer for FUZZ_SECONDS, from a seed corpus of real saves. An
# input that crashes it (or loses a save) fails the run and is kept in build/fuzz/crashes/.
FUZZ_SECONDS ?= 300
FUZZ_DIR = build/fuzz
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target eggspin_fuzz_profile eggspin_fuzz_seeds
	rm -rf $(FUZZ_DIR)/seeds && mkdir -p $(FUZZ_DIR)/seeds $(FUZZ_DIR)/corpus $(FUZZ_DIR)/crashes
	$(FUZZ_DIR)/fuzz/eggspin_fuzz_seeds $(FUZZ_DIR)/seeds
	@$(FUZZ_DIR)/fuzz/eggspin_fuzz_profile -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/crashes/ $(FUZZ_DIR)/corpus $(FUZZ_DIR)/seeds \
	  || { echo "fuzz: an input broke the save's loader; it is kept in $(FUZZ_DIR)/crashes/:"; \
	       ls -l $(FUZZ_DIR)/crashes/; for f in $(FUZZ_DIR)/crashes/*; do echo "$$f (base64):"; base64 -w 0 "$$f" | head -c 200000; echo; done; exit 1; }

# CI's share of fuzzing: a minute.
test-fuzz:
	$(MAKE) fuzz FUZZ_SECONDS=60

test: test-default test-asan test-tsan test-web test-fuzz

bench: build
	./build/default/bench/eggspin_bench

clean:
	rm -rf build
