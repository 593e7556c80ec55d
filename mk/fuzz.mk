# Fuzzing: every outside-facing reader has a libFuzzer target (fuzz/). `make fuzz` runs each for
# FUZZ_SECONDS; `make test` runs each briefly (FUZZ_CI_SECONDS), so a target that no longer builds
# or finds a fault fails the tests. The stored inputs also run in the ordinary test program
# test_fuzz. One clang build folder holding only the fuzz targets.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 180
FUZZ_CI_SECONDS ?= 3

.PHONY: fuzz fuzz-build test-fuzz
TEST_STEPS += test-fuzz
TEST_DEPS += fuzz

fuzz-build:
	@scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCREWCALL_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_UNITY)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_CI_SECONDS)
