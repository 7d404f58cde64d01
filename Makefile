# Knifeline entry points. Every target first installs the missing Debian
# packages (tools/debian-packages.txt), then configures and builds with CMake.
#
#   make play    build Release into build/ and play (ARGS="--headless --bot --levels 3")
#   make test    build, then run every test with ctest and print its summary
#   make bench   build, then run every benchmark binary in build/bench
#   make build   install what is missing, configure and build
#
# Variables: BUILD_DIR (build), BUILD_TYPE (Release), JOBS (all cores),
# CMAKE_ARGS (extra configure options), ARGS (game options), BENCH_ARGS
# (benchmark options), CTEST_ARGS (extra ctest options).
# Further targets (fuzz, sanitize) reuse the configure step with their own
# BUILD_DIR and CMAKE_ARGS, e.g. $(MAKE) test BUILD_DIR=build-sanitize
# CMAKE_ARGS=-DKNIFELINE_SANITIZE=ON.

ROOT       := $(patsubst %/,%,$(dir $(abspath $(lastword $(MAKEFILE_LIST)))))
BUILD_DIR  ?= build
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
ARGS       ?=
BENCH_ARGS ?=

MAKEFLAGS += --no-print-directory

.DEFAULT_GOAL := build
.PHONY: help deps configure build play test bench clean

help:
	@sed -n '1,/^$$/p' $(ROOT)/Makefile | sed 's/^# \{0,1\}//'

deps:
	@bash $(ROOT)/tools/install-deps.sh

configure: deps
	@cmake -S $(ROOT) -B $(BUILD_DIR) --log-level=NOTICE \
	  -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	$(BUILD_DIR)/knifeline $(ARGS)

test: build
	@bash $(ROOT)/tools/run-tests.sh $(BUILD_DIR) $(JOBS)

bench: build
	@bash $(ROOT)/tools/run-benchmarks.sh $(BUILD_DIR) $(BENCH_ARGS)

clean:
	rm -rf $(BUILD_DIR)
