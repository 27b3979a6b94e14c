# The two entry points: `make play` starts the game, `make test` runs every test.
# Both install missing Debian packages first (as root) and build what changed: play only
# the game and its generated content, test everything (tests and benchmarks too).
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
PLAY_TARGETS := strikewing content_generated

.PHONY: play test build build-play deps configure bench format clean

# Play opens the game at its boot scene. Without a display (no X11 or Wayland) there is no
# window to play in: the built-in pilot plays the road headless instead, and says so.
ARGS ?=

play: build-play
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo "make play: no display here, so the built-in pilot plays the road headless (strikewing --headless --demo)"; \
		./$(BUILD_DIR)/app/strikewing --headless --demo $(ARGS); \
	else \
		./$(BUILD_DIR)/app/strikewing $(ARGS); \
	fi

build-play: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PLAY_TARGETS)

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

# Lays the C++ files out as .clang-format says (CI checks that nothing is left to do).
format: deps
	bash tools/check_format.sh --fix

clean:
	rm -rf build
