#include "StandInFlight.h"

#include "sim/builtin/BuiltInFlight.h"
#include "sim/trace/TraceFlight.h"

#include <random>

namespace crewcall::sim {

StandInFlight::StandInFlight(const Options& options) : module_(options.simulatorVersion) {
    module_.SetWindowClass(options.windowClass);
    if (options.flightGearPort) return;  // FlightGear's stream sets the values: no flight of our own
    if (!options.tracePath.empty()) {
        flight_ = std::make_unique<TraceFlight>(options.tracePath, module_);
        flight_->AdvanceTo(0);  // the trace's first values are there before anyone asks
    } else {
        const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
        flight_ = std::make_unique<BuiltInFlight>(options.variant, seed, module_);
    }
}

void StandInFlight::Advance(std::int64_t ms) {
    if (flight_) flight_->AdvanceTo(ms);
}

}  // namespace crewcall::sim
