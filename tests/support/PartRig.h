#pragma once
// One part of the window on its own: the options, the sound channels over the simulated device
// in virtual time, the flight state, and a link object whose record the test fills in directly.
#include "CabinSounds.h"
#include "parts/PartContext.h"
#include "platform/posix/PosixFiles.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "support/FormHarness.h"
#include "support/Wav.h"

namespace crewcall {

class PartRig {
public:
    PartRig() = default;
    PartRig(const PartRig&) = delete;
    PartRig& operator=(const PartRig&) = delete;

    // Every recording of the voice pack, 100 ms each, written once for the whole test program.
    static const TempSoundFolder& SoundSet() {
        static const TempSoundFolder folder(VoicePackSounds(100));
        return folder;
    }

    VirtualClock clock;
    EventRecorder recorder{clock};
    SimulatedAudioDevice audio{clock, SoundSet().Path().string()};
    Channels channels{audio, recorder};
    WindowControls controls;
    FlightState state;
    PosixFiles files;
    TFsuipc link{[](const std::string&) {}};
    PartContext context{controls, channels, state, clock, files, {}, &link};
};

}  // namespace crewcall
