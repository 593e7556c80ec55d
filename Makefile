# Two commands on a fresh machine: `make demo` flies the built-in flight gate to gate with the
# companion, prints what the crew and the cabin say and mixes it into $(BUILD)/flight.wav;
# `make test` builds everything with the sanitizers and runs the tests.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
# Where `make test` keeps each step's output.
TEST_LOGS ?= build-logs
# The voice packs are generated once for all build folders and kept here (see
# tools/voicepack/generate.sh); every build folder takes a copy.
VOICEPACK_CACHE := $(CURDIR)/build-voicepacks
export CREWCALL_VOICEPACK_CACHE ?= $(VOICEPACK_CACHE)

# Every build folder `make` configures compiles in batches (CMake's unity build): from scratch, as
# on a fresh machine, the headers the files of a folder share are read once a batch rather than
# once a file. `make UNITY=OFF …` compiles file by file, which suits editing one file at a time.
UNITY ?= ON
export CREWCALL_UNITY_BUILD := $(UNITY)
CMAKE_UNITY := -DCMAKE_UNITY_BUILD=$(UNITY)

.PHONY: deps build demo test test-core bench clean run windows

# `make test` runs every step in TEST_STEPS; the fragments in mk/ add their own steps, and the
# package lists (scripts/deps) those steps need to TEST_DEPS, installed before the steps start
# side by side.
TEST_STEPS := test-core
TEST_DEPS := linux

deps:
	@scripts/install-deps.sh

# Configured once; after that the build itself notices a changed CMakeLists.txt and reconfigures,
# so an unchanged tree builds (and `make run` starts) without configuring again.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCREWCALL_BENCH=OFF $(CMAKE_UNITY)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	cmake --build $(BUILD) --target $(VOICEPACK)
	$(BUILD)/apps/crewcall-replay --sounds $(BUILD)/$(VOICEPACK) --settings data/settings/demo.INI --seed 1 \
		--render $(BUILD)/flight$(VOICE_SUFFIX).wav

# Opens the window on the generated voice pack with the built-in flight; the settings file is
# $(BUILD)/apps/crewcall.INI, beside the executable.
VARIANT ?= default
run: build
	cmake --build $(BUILD) --target $(VOICEPACK)
	cd $(BUILD)/$(VOICEPACK) && ../apps/crewcall --builtin-flight $(VARIANT)

test-core: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCREWCALL_SANITIZE=ON -DCREWCALL_BENCH=OFF -DCREWCALL_VOICEPACK=ON $(CMAKE_UNITY)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake -S . -B $(BUILD) -DCREWCALL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	for b in $(BUILD)/bench/*Bench; do CREWCALL_SOUNDS=$(BUILD)/voicepack $$b; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(TEST_LOGS) $(VOICEPACK_CACHE)

# The Windows programs, cross-built with MinGW-w64: $(WIN_BUILD)/apps/crewcall.exe and the stand-in
# crewcall-sim.exe, which run on a plain Windows without further files, and the download
# $(WIN_BUILD)/crewcall-windows.zip: both programs with the two voice packs the Linux build
# generates, each in a folder of its own.
# tools/windows/test.sh runs the Windows tests under Wine.
WIN_BUILD ?= build-win
windows: deps $(BUILD)/CMakeCache.txt
	@scripts/install-deps.sh windows
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_UNITY)
	cmake --build $(WIN_BUILD) -j $(JOBS) --target crewcall crewcall-sim
	cmake --build $(BUILD) --target voicepack voicepack-en
	tools/windows/package.sh $(WIN_BUILD) Russian=$(BUILD)/voicepack English=$(BUILD)/voicepack-en

# Further targets and test steps, one fragment a concern.
include $(sort $(wildcard mk/*.mk))

# The steps run side by side, each to its end even when another failed; the last lines name the
# steps that failed and the tests that failed in them, after each step's time.
test:
	@scripts/install-deps.sh $(TEST_DEPS)
	@MAKE='$(MAKE)' scripts/test-steps.sh $(TEST_LOGS) $(TEST_STEPS)
