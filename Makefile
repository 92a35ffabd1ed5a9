# Quorvane: `make run` starts the application, `make test` runs every test.
# Both install what is missing first (scripts/install-deps.sh).

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/Quorvane

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# Every benchmark program runs and writes its JSON beside its console output;
# the run ends with one table of the figures against bench/goals.txt.
# BENCH_REPETITIONS=5 measures each benchmark five times and reports medians;
# BENCH_FILTER=regex runs only the matching benchmarks. The target fails when a
# benchmark program fails or a benchmark reports an error.
BENCH_REPETITIONS ?= 1
BENCH_FILTER ?= .
BENCH_RESULTS = $(BUILD)/bench-results

bench: build
	@rm -rf $(BENCH_RESULTS); mkdir -p $(BENCH_RESULTS); failed=""; \
	for b in $(BUILD)/bench/bench_*; do \
	  [ -x "$$b" ] || continue; name=$$(basename $$b); \
	  echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen "$$b" --benchmark_filter='$(BENCH_FILTER)' \
	    --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_report_aggregates_only=$$([ $(BENCH_REPETITIONS) -gt 1 ] && echo true || echo false) \
	    --benchmark_out=$(BENCH_RESULTS)/$${name#bench_}.json --benchmark_out_format=json \
	    || failed="$$failed $$name"; \
	done; \
	echo; python3 bench/goals_table.py bench/goals.txt $(BENCH_RESULTS) || failed="$$failed (table)"; \
	if [ -n "$$failed" ]; then echo "bench: failed:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD)
