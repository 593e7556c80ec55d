#include "StandInFlight.h"

#include "sim/builtin/FlightVariants.h"

#include <random>

namespace crewcall::sim {

StandInFlight::StandInFlight(const Options& options) : module_(options.simulatorVersion) {
    module_.SetWindowClass(options.windowClass);
    if (options.flightGearPort) return;  // FlightGear's stream sets the values: no flight of our own
    if (!options.tracePath.empty()) {
        trace_ = Trace::Load(options.tracePath);
        player_ = std::make_unique<TracePlayer>(*trace_, module_);
        player_->AdvanceTo(0);
    } else {
        const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
        flight_ = std::make_unique<FlightModel>(module_, *FindFlightVariant(options.variant), seed);
    }
}

void StandInFlight::Advance(std::int64_t ms) {
    if (player_) player_->AdvanceTo(ms);
    if (flight_) flight_->Advance(ms);
}

}  // namespace crewcall::sim
