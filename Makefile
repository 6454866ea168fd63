# The README's commands. `make run` builds and starts the program, `make test` builds and
# runs every test headless. Both install what a fresh Debian machine lacks first.
# The folders and options of each build are the presets in CMakePresets.json.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR := $(abspath ..)

.PHONY: all deps configure build run test asan bench fuzz format clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset debug -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Qt's automoc misses headers that appear after the build folder was made (its timestamp says
# it is up to date); dropping the stamps makes it rescan, which costs a second.
build: configure
	@find $(BUILD) -path '*_autogen/timestamp' -delete
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/chorallumiant

# The whole suite runs twice: as built for `make run`, then under AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of its own, so the slower sanitizer build never
# stands between an edit and `make run`.
test: build
	ctest --preset debug --test-dir $(BUILD) -j $(JOBS)
	@$(MAKE) --no-print-directory asan

asan: deps
	@cmake --preset asan >/dev/null
	@find build-asan -path '*_autogen/timestamp' -delete
	@cmake --build build-asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./build-bench/bench/chorallumiant_bench
	./build-bench/bench/chorallumiant_bench_gui

# Each fuzz target runs for FUZZ_SECONDS (default 60) on its corpus in tests/fixtures.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@bash scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

format:
	@git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-release build-bench build-fuzz
