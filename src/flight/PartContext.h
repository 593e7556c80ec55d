#pragma once
#include "flight/FlightState.h"
#include "link/Fsuipc_fs.h"
#include "ports/Clock.h"
#include "ports/Files.h"
#include "sound/Channels.h"
#include "ui/WindowControls.h"

namespace crewcall {

// What every part of the window sees: the options, the sound channels, the shared flight state,
// the clock and the file system. The link object is reached through its one global pointer.
struct PartContext {
    WindowControls& controls;
    Channels& channels;
    FlightState& state;
    Clock& clock;
    Files& files;

    TFsuipc& link() const { return *FsuipcLink(); }
};

}  // namespace crewcall
