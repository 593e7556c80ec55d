/*
 * Each call to Fly runs the script forward until a condition or confirmation does not hold, so
 * several steps can pass at one instant; progress is kept between calls.
 */
#include "sim/builtin/ScriptedPilot.h"

namespace crewcall {

void ScriptedPilot::Fly(Aircraft& aircraft, FsuipcModule& simulator, const FlightConditions& conditions, double nowS) {
    while (!Finished()) {
        const PilotStep& step = steps_[next_];
        PilotContext context{aircraft, simulator, conditions, nowS - stepStartS_};
        // A step already acted on here has a confirmation, since one without moves on at once.
        // Acted at 10 s, it repeats from 13 s.
        if (!acted_) {
            if (!step.when(context)) return;
            step.act(context);
            acted_ = true;
            actedAtS_ = nowS;
        } else if (nowS - actedAtS_ >= kRetryS && !step.confirm(context)) {
            step.act(context);
            actedAtS_ = nowS;
            return;
        }
        if (step.confirm && !step.confirm(context)) return;
        NextStep(nowS);
    }
}

void ScriptedPilot::NextStep(double nowS) {
    ++next_;
    stepStartS_ = nowS;
    acted_ = false;
}

std::string_view ScriptedPilot::CurrentStep() const { return Finished() ? std::string_view{} : steps_[next_].what; }

}  // namespace crewcall
