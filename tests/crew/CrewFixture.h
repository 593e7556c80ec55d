#pragma once
// The whole window in virtual time with every crew recording in the sound folder, parked at the
// gate with the gear down, ready for one watcher at a time.
#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"
#include "support/FormHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace crewcall {

// Every file the crew watchers can play, each lengthMs long.
inline std::vector<std::pair<std::string, int>> CrewSounds(int lengthMs) {
    const SoundTable& s = Sounds();
    std::vector<std::string> names = {
        s.gear_up, s.gear_down, s.Gear_going_up, s.Gear_going_down,
        s.flaps_up, s.flaps_1, s.flaps_2, s.flaps_3, s.flaps_4, s.flaps_5, s.flaps_10, s.flaps_15,
        s.flaps_20, s.flaps_25, s.flaps_30, s.flaps_35, s.flaps_40, s.flaps_trans_up, s.flaps_trans_down,
        s.Capt_lights_on, s.lights_on, s.Capt_lights_off, s.lights_off, s.outer_mkr, s.decision, s.landing,
        s.H1, s.H2, s.H3, s.H4, s.H5, s.H7, s.H10, s.H15, s.H20, s.H30, s.H40, s.H50, s.H60, s.H80,
        s.H100, s.H150, s.H200, s.H250, s.H300, s.H400, s.H500, s.H1000,
        s.idem, s.higher, s.lower, s.left, s.right,
        s.capt_takeoff, s.Takeoff, s.capt_reverse_on, s.reverse_on, s.capt_reverse_off, s.reverse_off,
        s.V_rastet, s.rubezh, s.rotate, s.bezopasnaya,
    };
    // The ladder calls and the V1 values named with the takeoff command: every ten, 80 to 300.
    for (int tens = 8; tens <= 30; ++tens) names.push_back(SpeedFile(tens));
    std::vector<std::pair<std::string, int>> sounds;
    for (const auto& name : names) sounds.emplace_back(name, lengthMs);
    return sounds;
}

// Sounds of 50 ms: a file started without waiting has ended by the next tick.
inline constexpr int kShortSoundMs = 50;

class CrewHarness : public FormHarness {
public:
    CrewHarness() : FormHarness(CrewSounds(kShortSoundMs)) {
        // Parked: on the ground, gear down, flaps up, engines idle.
        Set("OnGround", 1);
        Set("GearPosition", 16383);
        Set("GroundAltitude", 100 * 256);
        Set("Altitude", 100);
        StartConnected();
    }

    WindowControls& controls() { return form->controls; }
    FlightState& state() { return form->state; }
    std::vector<std::string> Crew() const { return recorder.Of("crew"); }

    // Leaves only the given watcher's check box on (the flaps watcher has no switch of its own
    // for its settling, so it stays quiet while the flaps lever stays put).
    void Only(TCheckBox& watcher) {
        for (TCheckBox* box : {&controls().cbGA, &controls().cbFA, &controls().cbAA, &controls().cbSpeed})
            box->SetChecked(box == &watcher);
    }
};

using Calls = std::vector<std::string>;

}  // namespace crewcall
