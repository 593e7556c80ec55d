#pragma once
// The whole window in virtual time with the crew's own callouts switched off, so that what is
// heard is the cabin programme and the checklists it starts.
#include "support/CabinSounds.h"
#include "support/FormHarness.h"

#include <functional>
#include <string>
#include <vector>

namespace crewcall {

inline constexpr int kShortSoundMs = 200;

class CabinHarness : public FormHarness {
public:
    explicit CabinHarness(SoundList sounds = VoicePackSounds(kShortSoundMs), std::uint32_t seed = 1);

    // Starts the window and connects; then switches the gear, flaps, radio-altimeter and speed
    // callouts off and sets the cabin options to passengers and pushback on, checklists and the
    // flight attendant off. Events so far are forgotten.
    void Begin();
    // Puts the programme straight into a phase, its wait restarted with wait ticks.
    void EnterPhase(int phase, int wait = 0);

    // Ticks until done() holds after a tick; returns how many ticks that took. Throws when it does
    // not hold within limit ticks.
    int TickUntil(const std::function<bool()>& done, int limit);
    int TickUntilPhase(int phase, int limit);

    FlightState& State() { return form->state; }
    WindowControls& Controls() { return form->controls; }
    int Phase() const { return form->state.Phase; }

    std::vector<std::string> Cabin() const { return recorder.Of("cabin"); }
    std::vector<std::string> Crew() const { return recorder.Of("crew"); }
    std::vector<std::string> Phases() const { return recorder.Of("phase"); }
    std::vector<std::string> Boxes() const { return recorder.Of("box"); }
    // How many times the file was started on the cabin or the crew channel.
    int CabinCount(const std::string& file) const;
    int CrewCount(const std::string& file) const;
};

}  // namespace crewcall
