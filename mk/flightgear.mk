# FlightGear with the companion. `make flightgear` installs FlightGear when it is missing and starts
# the bridge (crewcall-sim --flightgear), the companion's window and FlightGear side by side, on
# the c172p at PHNL 08L unless FG_ARGS says otherwise (FG_ARGS="--airport=BIKF --runway=10").
# `make test-flightgear` is the live test: FlightGear flies a takeoff and ILS approaches on a
# virtual display, the last beside the companion's window, whose pilot says "flaps twenty" into its
# microphone; the callouts and FlightGear's flaps are checked (not part of `make test`: it takes
# minutes).
FG_PORT ?= 5501
FG_ARGS ?=

.PHONY: flightgear test-flightgear

flightgear: build
	@scripts/install-deps.sh flightgear
	cmake --build $(BUILD) --target voicepack
	tools/flightgear/with-companion.sh $(BUILD) $(FG_PORT) $(FG_ARGS)

test-flightgear: build
	@scripts/install-deps.sh flightgear
	tools/flightgear/live-test.sh $(BUILD)
