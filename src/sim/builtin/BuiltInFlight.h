#pragma once
#include "sim/builtin/FlightModel.h"
#include "sim/FlightSource.h"

#include <cstdint>
#include <string>

namespace crewcall {

class FsuipcModule;

// The built-in flight flown in the stand-in; over when the pilot's script has ended.
class BuiltInFlight final : public FlightSource {
public:
    // An unknown variant is refused with std::invalid_argument naming the known ones.
    BuiltInFlight(const std::string& variant, std::uint32_t seed, FsuipcModule& module);

    void AdvanceTo(std::int64_t ms) override { model_.Advance(ms); }
    std::optional<std::int64_t> EndMs() const override { return model_.FinishedAtMs(); }

    const FlightModel& Model() const { return model_; }

private:
    FlightModel model_;
};

// The variant of that name; an unknown name is refused with std::invalid_argument.
const FlightVariant& FlightVariantNamed(const std::string& name);

}  // namespace crewcall
