# Quorvane: `make run` starts the application, `make test` runs every test.
SHELL := /bin/bash
# Both install what is missing first (scripts/install-deps.sh).

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Builds made here (and in CI) treat warnings as errors.
WERROR ?= ON
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test bench fuzz clean

all: build

# The default build also builds the tests and benchmarks, so a first `make run`
# needs their libraries too.
deps:
	@bash scripts/install-deps.sh build test

# Configures once; an existing build folder is configured again only when its
# warning setting or build type differs from the one asked for.
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || ! grep -q "^QUORVANE_WERROR:BOOL=$(WERROR)$$" $(BUILD)/CMakeCache.txt \
	    || ! grep -q "^CMAKE_BUILD_TYPE:STRING=$(BUILD_TYPE)$$" $(BUILD)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUORVANE_WERROR=$(WERROR) $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/Quorvane

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# Every benchmark program runs and writes its JSON beside its console output;
# the run ends with one table of the figures against bench/goals.txt, with the
# figures scripts measure (bench/recorded: scripts/ci-time.sh's clean build and
# test run on 2 cores).
# BENCH_REPETITIONS=5 measures each benchmark five times and reports medians;
# BENCH_FILTER=regex runs only the matching benchmarks. The target fails when a
# benchmark program fails or a benchmark reports an error.
BENCH_REPETITIONS ?= 1
BENCH_FILTER ?= .
BENCH_RESULTS = $(BUILD)/bench-results

bench: build
	@rm -rf $(BENCH_RESULTS); mkdir -p $(BENCH_RESULTS); failed=""; \
	for b in $(BUILD)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; name=$$(basename $$b); \
	  echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen "$$b" --benchmark_filter='$(BENCH_FILTER)' \
	    --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_report_aggregates_only=$$([ $(BENCH_REPETITIONS) -gt 1 ] && echo true || echo false) \
	    --benchmark_out=$(BENCH_RESULTS)/$${name#bench_}.json --benchmark_out_format=json \
	    || failed="$$failed $$name"; \
	done; \
	echo; python3 bench/goals_table.py bench/goals.txt $(BENCH_RESULTS) bench/recorded || failed="$$failed (table)"; \
	if [ -n "$$failed" ]; then echo "bench: failed:$$failed"; exit 1; fi

# libFuzzer targets (not part of CI): every fuzz/fuzz_<name>.cpp, built with
# the clang that install-deps.sh installs (the system's clang++) against the
# engine and run for FUZZ_SECONDS each on its corpus. Every target runs even
# when an earlier one reports; a report leaves its input in
# $(FUZZ_BUILD)/artifacts/ and the run ends failed, naming the targets.
# FUZZ_TARGETS=dart_parse,python runs only those.
FUZZ_TARGETS ?=
fuzz:
	@bash scripts/install-deps.sh build fuzz
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQUORVANE_BUILD_FUZZ=ON -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF; \
	fi
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@mkdir -p $(FUZZ_BUILD)/artifacts; failed=""; \
	for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); short=$${name#fuzz_}; \
	  if [ -n "$(FUZZ_TARGETS)" ] && [[ ",$(FUZZ_TARGETS)," != *",$$short,"* ]]; then continue; fi; \
	  corpus=fuzz/corpus/$$short; mkdir -p $$corpus; \
	  seeds=$$(awk -v n="$$short" '$$1 == n { $$1 = ""; print }' fuzz/seeds.txt); \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$short- $$corpus $$seeds || failed="$$failed $$short"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: reported:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
