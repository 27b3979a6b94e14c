# The two entry points: `make play` starts the game, `make test` runs every test.
# Both install missing Debian packages first (as root) and build what changed.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test build deps configure bench clean

# Until the menus are in, play starts straight in the first level.
ARGS ?= --scene Level1

play: build
	./$(BUILD_DIR)/app/strikewing $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

deps:
	@bash tools/deps.sh

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
