# Thin wrapper over CMake presets: `make play` and `make test` are all a fresh
# machine needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: play test deps build build-asan build-tsan test-default test-asan test-tsan bench clean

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

test: test-default test-asan test-tsan

bench: build
	./build/default/bench/eggspin_bench

clean:
	rm -rf build
