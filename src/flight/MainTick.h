#pragma once
#include "common/ReportGate.h"
#include "crew/ApproachCallouts.h"
#include "crew/FlapsCallouts.h"
#include "crew/GearCallouts.h"
#include "crew/SpeedCallouts.h"
#include "flight/PhaseSequencer.h"
#include "music/MusicPlayer.h"
#include "parts/PartContext.h"
#include "ports/EventSink.h"

#include <functional>
#include <string>

namespace crewcall {

inline constexpr const char* kReadFailedText = "Errors during reading of FS Variables";

// The parts one tick drives, in the order it drives them.
struct TickParts {
    MusicPlayer& music;
    ApproachCallouts& approach;
    SpeedCallouts& speeds;
    GearCallouts& gear;
    FlapsCallouts& flaps;
    PhaseSequencer& sequencer;
};

// One 100 ms tick: thresholds, music, the link coming up, the sample, the crew watchers, the
// deviation timer, the departure delay, and one step of the cabin programme.
class MainTick {
public:
    MainTick(PartContext& context, TickParts parts, ReportGate& reports, EventSink& events)
        : context_(context), parts_(parts), reports_(reports), events_(events) {}

    // Runs one tick. A platform error (a sound that cannot be played, an option that is not a
    // number) ends the tick where it happens and reaches the caller.
    void Run();

    std::int32_t DeviationTicks() const { return deviationTicks_; }

    // Told the title of the aircraft each time the link has come up with one.
    void OnAircraftTitle(std::function<void(const std::string&)> told) { onAircraftTitle_ = std::move(told); }

private:
    bool BringLinkUp();
    void NoteLinkLost();
    void TellAircraftTitle();
    void RunCrewWatchers();
    void RunDeviationTimer();
    void AnnounceDepartureDelay();

    PartContext& context_;
    TickParts parts_;
    ReportGate& reports_;
    EventSink& events_;
    std::int32_t deviationTicks_ = 0;
    std::function<void(const std::string&)> onAircraftTitle_;
};

}  // namespace crewcall
