#include "flight/MainTick.h"

#include "common/Convert.h"
#include "flight/CruiseThresholds.h"
#include "link/RecordEncoding.h"
#include "sound/SoundTable.h"

namespace crewcall {

namespace {

constexpr std::int32_t kDelayAnnouncementTicks = 12000;  // 20 minutes of ticks
constexpr std::int32_t kDeviationCheckTicks = 200;
constexpr std::int32_t kDeviationRetryTicks = 100;
constexpr std::int32_t kDeviationCeilingMetres = 600;

bool InDeparture(std::int32_t phase) { return phase > 0 && phase < 18; }

}  // namespace

void MainTick::Run() {
    WindowControls& controls = context_.controls;
    FlightState& state = context_.state;

    const CruiseThresholds thresholds =
        ComputeCruiseThresholds(StrToInt(controls.Edit1.Text()), controls.rgCruise.ItemIndex() == 0);
    parts_.music.UpdateMusic();
    if (!BringLinkUp()) return;

    ++state.PhaseTicks;
    if (InDeparture(state.Phase)) ++state.DelayTicks;
    if (!context_.link().ReadAll()) {
        reports_.Show(kReadFailedText);
        NoteLinkLost();
        return;
    }
    RunCrewWatchers();
    RunDeviationTimer();
    AnnounceDepartureDelay();
    if (context_.channels.CabinBusy()) return;
    parts_.sequencer.Step(thresholds.Cruise, thresholds.Service);
}

// Connects (again, after the link was lost), then claims the hot keys, one of them per tick;
// true once both are done.
bool MainTick::BringLinkUp() {
    TFsuipc& link = context_.link();
    if (!link.Connected()) {
        link.Connect();
        if (link.Connected()) {
            events_.Event("link", "connected");
            context_.channels.PlayCabin(Sounds().Connected, true);
        }
        return false;
    }
    if (!link.KeysRegistered()) {
        link.RegisterKeys();
        if (link.KeysRegistered()) {
            events_.Event("link", "keys");
            TellAircraftTitle();
        }
        NoteLinkLost();
        return false;
    }
    return true;
}

// The simulator names the aircraft it flies, so that its profile can be chosen.
void MainTick::TellAircraftTitle() {
    if (!onAircraftTitle_) return;
    const std::string title = context_.link().ReadAircraftTitle();
    if (!title.empty()) onAircraftTitle_(title);
}

// The link drops itself when the module stops answering; the next ticks connect again.
void MainTick::NoteLinkLost() {
    if (!context_.link().Connected()) events_.Event("link", "lost");
}

// Each watcher speaks only into a free crew channel, so one that starts a file holds back the rest.
void MainTick::RunCrewWatchers() {
    Channels& channels = context_.channels;
    if (!channels.CrewBusy()) parts_.approach.CallApproach();
    if (!channels.CrewBusy()) parts_.speeds.CallSpeeds();
    if (!channels.CrewBusy()) parts_.gear.CallGear();
    if (!channels.CrewBusy()) parts_.flaps.CallFlaps();
}

// Counts ticks descending below 600 m in the air; checks the approach every 200 counted ticks,
// or 100 after a check that found nothing to say.
void MainTick::RunDeviationTimer() {
    const TFsuipc& link = context_.link();
    const std::int32_t height = link.Altitude() - link.GroundAltitude() / kElevationScale;
    if (!(link.VerticalSpeed() < 0 && height < kDeviationCeilingMetres && link.OnGround() == 0)) return;
    ++deviationTicks_;
    if (deviationTicks_ > kDeviationCheckTicks && !context_.channels.CrewBusy())
        deviationTicks_ = parts_.approach.CallDeviation() ? 0 : kDeviationRetryTicks;
}

void MainTick::AnnounceDepartureDelay() {
    FlightState& state = context_.state;
    if (!context_.controls.cbPA.Checked() || state.DelayTicks <= kDelayAnnouncementTicks || !InDeparture(state.Phase))
        return;
    if (!context_.channels.CabinBusy()) context_.channels.PlayCabin(Sounds().PA_CAP_DepDelay, false);
    // The count restarts whether or not the cabin was free to hear it.
    state.DelayTicks = 0;
}

}  // namespace crewcall
