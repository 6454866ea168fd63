# The README's commands. `make run` builds and starts the program, `make test` builds and
# runs every test headless. Both install what a fresh Debian machine lacks first.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Debug

export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR := $(abspath ..)

.PHONY: all deps configure build run test bench fuzz format clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

# Qt's automoc misses headers that appear after the build folder was made (its timestamp says
# it is up to date); dropping the stamps makes it rescan, which costs a second.
build: configure
	@find $(BUILD) -path '*_autogen/timestamp' -delete
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/chorallumiant

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHOR_TESTS=OFF -DCHOR_GUI=OFF -DCHOR_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./build-bench/bench/chorallumiant_bench

# Each fuzz target runs for FUZZ_SECONDS (default 60) on its corpus in tests/fixtures.
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCHOR_TESTS=OFF -DCHOR_GUI=OFF -DCHOR_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@bash scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

format:
	@git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) build-bench build-fuzz
