#pragma once
#include "common/ReportGate.h"
#include "crew/ApproachCallouts.h"
#include "crew/FlapsCallouts.h"
#include "crew/GearCallouts.h"
#include "crew/SpeedCallouts.h"
#include "flight/FlightState.h"
#include "flight/MainTick.h"
#include "flight/PartContext.h"
#include "flight/PhaseSequencer.h"
#include "link/Fsuipc_fs.h"
#include "music/MusicPlayer.h"
#include "ports/AudioDevice.h"
#include "ports/Clock.h"
#include "ports/EventSink.h"
#include "ports/Files.h"
#include "ports/Reports.h"
#include "sound/Channels.h"
#include "ui/WindowControls.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace crewcall {

// The outside world the window works with.
struct FormServices {
    AudioDevice& audio;
    Clock& clock;
    Reports& reports;
    Files& files;
    EventSink& events;
    // Seeds the random generator instead of the clock, for reproducible runs.
    std::optional<std::uint32_t> randomSeed;
};

// The main window: owns the controls, the sound channels, the link object, the flight state and
// every part, and wires the timer and the buttons to them.
class TForm1 {
public:
    explicit TForm1(FormServices services);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void FormCreate();
    // Saves, lets the cabin finish, disconnects and says goodbye. False when the close was stopped
    // (the window then stays open).
    bool FormClose();

    void Timer1Timer();
    void Button1Click();
    void Button2Click();

    WindowControls controls;
    Channels channels;
    FlightState state;

    TFsuipc* link() const { return link_.get(); }
    const MainTick& tick() const { return tick_; }

private:
    void WaitForCabin();

    FormServices services_;
    ReportGate reports_;
    std::unique_ptr<TFsuipc> link_;
    PartContext context_;
    MusicPlayer music_;
    ApproachCallouts approach_;
    SpeedCallouts speeds_;
    GearCallouts gear_;
    FlapsCallouts flaps_;
    PhaseSequencer sequencer_;
    MainTick tick_;
    bool inTick_ = false;
};

}  // namespace crewcall
