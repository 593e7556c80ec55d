#pragma once
#include "controls/WindowControls.h"
#include "link/Fsuipc_fs.h"
#include "parts/FlightState.h"
#include "ports/Clock.h"
#include "ports/Files.h"
#include "sound/Channels.h"

#include <functional>
#include <string>

namespace crewcall {

// What every part of the window sees: the options, the sound channels, the shared flight state,
// the clock, the file system and the link to the simulator.
struct PartContext {
    WindowControls& controls;
    Channels& channels;
    FlightState& state;
    Clock& clock;
    Files& files;
    // Shows an error box through the window's report gate, for parts that handle an error
    // themselves instead of ending the tick with it. Unset in a bare context: nothing is shown.
    std::function<void(const std::string& text)> report{};
    // The window's link object from its creation to its close; parts run only in between.
    TFsuipc* linkObject = nullptr;

    TFsuipc& link() const { return *linkObject; }
};

}  // namespace crewcall
