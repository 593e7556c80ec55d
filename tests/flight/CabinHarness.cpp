/*
 * Drives the whole window tick by tick for the cabin tests. Begin() comes first, then EnterPhase()
 * places the programme, and the TickUntil functions advance it and report how long it took.
 */
#include "CabinHarness.h"

#include <algorithm>
#include <stdexcept>

namespace crewcall {

// Exactly the sounds given, so that a test can leave one out.
CabinHarness::CabinHarness(SoundList sounds, std::uint32_t seed)
    : FormHarness(std::move(sounds), seed, SoundSet::OnlyListed) {}

void CabinHarness::Begin() {
    StartConnected();
    // After the start-up, which puts its settings into the options.
    WindowControls& controls = form->controls;
    controls.cbGA.SetChecked(false);
    controls.cbFA.SetChecked(false);
    controls.cbAA.SetChecked(false);
    controls.cbSpeed.SetChecked(false);
    controls.cbPA.SetChecked(true);
    controls.cbPB.SetChecked(true);
    controls.cbCL.SetChecked(false);
    controls.cbAttendant.SetChecked(false);
}

// Only the three state fields change: no sound is played and no phase event recorded. With
// PhaseTicks at 0, the wait runs in full from the next tick.
void CabinHarness::EnterPhase(int phase, int wait) {
    form->state.Phase = phase;
    form->state.PhaseTicks = 0;
    form->state.PhaseWait = wait;
}

// The condition is tried after each tick, never before the first, so one that already holds still
// costs a tick and returns 1.
int CabinHarness::TickUntil(const std::function<bool()>& done, int limit) {
    for (int ticks = 1; ticks <= limit; ++ticks) {
        Tick();
        if (done()) return ticks;
    }
    throw std::runtime_error("condition not met within " + std::to_string(limit) + " ticks, phase " +
                             std::to_string(form->state.Phase));
}

int CabinHarness::TickUntilPhase(int phase, int limit) {
    return TickUntil([&] { return form->state.Phase == phase; }, limit);
}

int CabinHarness::CabinCount(const std::string& file) const {
    const auto plays = Cabin();
    return static_cast<int>(std::count(plays.begin(), plays.end(), file));
}

int CabinHarness::CrewCount(const std::string& file) const {
    const auto plays = Crew();
    return static_cast<int>(std::count(plays.begin(), plays.end(), file));
}

}  // namespace crewcall
