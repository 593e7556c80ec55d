# The link's soak run, not part of `make test`: crewcall-sim killed and started again every 30 s
# for 10 minutes against the live companion, sampling its open files, memory and shared memory.
.PHONY: soak
soak: build
	@scripts/install-deps.sh soak
	tools/soak/sim-restart-soak.sh $(BUILD)
