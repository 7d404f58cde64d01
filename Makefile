# Knifeline entry points. Every target first installs the missing Debian
# packages (tools/debian-packages.txt), then configures and builds with CMake.
#
#   make play    build Release into build/ and play (ARGS="--headless --bot --levels 3")
#   make test    build, then run every test with ctest and print its summary
#   make bench   build, then run every benchmark binary in build/bench
#   make build   install what is missing, configure and build
#   make sanitize  build with AddressSanitizer and UndefinedBehaviorSanitizer
#                into build-asan/ and run every test there
#   make fuzz    build the fuzz targets with clang into build-fuzz/ and run
#                each for FUZZ_SECONDS (30); fails on a crash
#   make web     build the browser build with emscripten into build-web/: a
#                folder of static files (page, script, wasm, data) any web
#                server can host
#   make serve   build it, then serve build-web/ on HOST (127.0.0.1) and PORT
#                (8080) and print the address; HOST=0.0.0.0 for a phone on the
#                same network
#
# Variables: BUILD_DIR (build), BUILD_TYPE (Release), JOBS (all cores),
# CMAKE_ARGS (extra configure options), ARGS (game options), BENCH_ARGS
# (benchmark options), CTEST_ARGS (extra ctest options), SANITIZE_DIR
# (build-asan), FUZZ_DIR (build-fuzz), FUZZ_SECONDS (30 per target),
# FUZZ_TARGETS (all).

ROOT       := $(patsubst %/,%,$(dir $(abspath $(lastword $(MAKEFILE_LIST)))))
BUILD_DIR  ?= build
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
ARGS       ?=
BENCH_ARGS ?=

MAKEFLAGS += --no-print-directory

.DEFAULT_GOAL := build
.PHONY: help deps configure build play test bench sanitize fuzz web serve clean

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

# Any sanitizer report fails its test; leaks are checked at exit. The only
# suppressions are leaks inside system libraries (tools/sanitizers/lsan.supp).
SANITIZE_DIR ?= build-asan
SANITIZE_ENV := \
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(ROOT)/tools/sanitizers/lsan.supp:print_suppressions=0

sanitize:
	@$(MAKE) build BUILD_DIR=$(SANITIZE_DIR) BUILD_TYPE=Debug \
	  CMAKE_ARGS="-DKNIFELINE_SANITIZE=ON $(CMAKE_ARGS)"
	@$(SANITIZE_ENV) bash $(ROOT)/tools/run-tests.sh $(SANITIZE_DIR) $(JOBS)

FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?=

fuzz: deps
	@CC=clang CXX=clang++ cmake -S $(ROOT) -B $(FUZZ_DIR) --log-level=NOTICE \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNIFELINE_FUZZ=ON $(CMAKE_ARGS)
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target knifeline_fuzzers
	@bash $(ROOT)/tools/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The browser build. CMAKE_ARGS reach its configure step too (a compiler launcher, say).
WEB_DIR ?= build-web
HOST    ?= 127.0.0.1
PORT    ?= 8080

web: deps
	@WEB_CMAKE_ARGS="$(CMAKE_ARGS)" bash $(ROOT)/tools/web/build.sh $(WEB_DIR) $(JOBS)

serve: web
	@python3 $(ROOT)/tools/web/serve.py $(WEB_DIR) $(HOST) $(PORT)

clean:
	rm -rf $(BUILD_DIR)
