# Two commands on a fresh machine: `make demo` runs the companion on the sample flight and prints
# what the crew says; `make test` builds everything with the sanitizers and runs the tests.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test

.PHONY: deps build demo test bench clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	$(BUILD)/apps/crewcall-replay --trace data/traces/sample.csv --sounds $(BUILD)/voicepack --seed 1

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCREWCALL_SANITIZE=ON -DCREWCALL_BENCH=OFF -DCREWCALL_VOICEPACK=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake -S . -B $(BUILD) -DCREWCALL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
