#include "crew/GearCallouts.h"

#include "sound/SoundTable.h"

#include <cstdint>

namespace crewcall {

namespace {

// One step of the cycle: from a state, once the position is past a threshold (strictly below it
// when retracting, strictly above when extending), to the next state with its callout.
struct GearStep {
    GearState from;
    bool extending;
    std::int32_t threshold;
    GearState to;
    const std::string SoundTable::*file;
};

// "Down" is left and reached at 16300, a little short of the end of travel; "up" at 100.
constexpr GearStep kGearSteps[] = {
    {GearState::IsDown, false, 16300, GearState::GoingUp, &SoundTable::Gear_going_up},
    {GearState::GoingUp, false, 100, GearState::IsUp, &SoundTable::gear_up},
    {GearState::IsUp, true, 100, GearState::GoingDown, &SoundTable::Gear_going_down},
    {GearState::GoingDown, true, 16300, GearState::IsDown, &SoundTable::gear_down},
};

bool Passed(const GearStep& step, std::int32_t position) {
    return step.extending ? position > step.threshold : position < step.threshold;
}

}  // namespace

// The steps are tried in turn against the same sample, so one call can move two steps; the
// second file then replaces the first on the crew channel.
void GearCallouts::CallGear() {
    if (!context_.controls.cbGA.Checked()) return;
    const std::int32_t position = context_.link().GearPosition();
    for (const GearStep& step : kGearSteps) {
        if (state_ != step.from || !Passed(step, position)) continue;
        state_ = step.to;
        context_.channels.PlayCrew(Sounds().*step.file, false);
    }
}

}  // namespace crewcall
