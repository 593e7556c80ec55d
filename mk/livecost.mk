# The companion's live cost beside the simulator stand-in: share of a core in cruise, peak memory
# and the latency of a gear callout, each printed with its target (about a minute of real time).
.PHONY: bench-live
bench-live: build
	cmake -S . -B $(BUILD) -DCREWCALL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target LiveCostBench voicepack
	CREWCALL_SOUNDS=$(BUILD)/voicepack $(BUILD)/bench/LiveCostBench
