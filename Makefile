# Two commands on a fresh machine: `make demo` flies the built-in flight gate to gate with the
# companion, prints what the crew and the cabin say and mixes it into $(BUILD)/flight.wav;
# `make test` builds everything with the sanitizers and runs the tests.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test

.PHONY: deps build demo test bench clean run

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	$(BUILD)/apps/crewcall-replay --sounds $(BUILD)/voicepack --settings data/settings/demo.INI --seed 1 \
		--render $(BUILD)/flight.wav

# Opens the window on the generated voice pack with the built-in flight; the settings file is
# $(BUILD)/apps/crewcall.INI, beside the executable.
VARIANT ?= default
run: build
	cmake --build $(BUILD) --target voicepack
	cd $(BUILD)/voicepack && ../apps/crewcall --builtin-flight $(VARIANT)

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCREWCALL_SANITIZE=ON -DCREWCALL_BENCH=OFF -DCREWCALL_VOICEPACK=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake -S . -B $(BUILD) -DCREWCALL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	for b in $(BUILD)/bench/*Bench; do CREWCALL_SOUNDS=$(BUILD)/voicepack $$b; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
