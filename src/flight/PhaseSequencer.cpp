#include "flight/PhaseSequencer.h"

#include "common/Random.h"
#include "link/RecordEncoding.h"
#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"

#include <array>
#include <vector>

namespace crewcall {

namespace {

constexpr std::int32_t kPhaseCount = 28;
constexpr std::int32_t kBrakeSetAbove = 32700;
constexpr double kFeetPerMetre = 3.28;

// Ticks of the waits.
constexpr std::int32_t kShortestBoarding = 900;
constexpr std::int32_t kBoardingSpread = 901;  // boarding lasts 900 to 1800 ticks
constexpr std::int32_t kBoardingWithoutPassengers = 50;
constexpr std::int32_t kBoardingCallBeforeEnd = 300;

// Ground speed in metres per second x kGroundSpeedScale.
constexpr std::int64_t kPushbackMoving = 13000;
constexpr std::int64_t kPushbackStopped = 10000;
constexpr std::int32_t kTaxiing = kGroundSpeedScale;  // 1 m/s

// Altitudes in metres.
constexpr std::int64_t kDescentChecklistBelowCruise = 2300;
constexpr std::int64_t kDescentBelowService = 100;
constexpr std::int32_t kApproachChecklistBelow = 2200;
constexpr double kApproachHeightLimit = 300;  // about 1000 ft

// Lever positions, 0 to kFullTravel.
constexpr std::int32_t kGearLeverMoving = 100;
constexpr std::int32_t kGearLeverDown = kFullTravel;
constexpr std::int32_t kFlapsShortOfDetent = 50;

// Localizer and glide-slope needles: at or beyond this the aircraft is not established.
constexpr int kNeedleOff = 90;

std::int64_t Magnitude(std::int64_t value) { return value < 0 ? -value : value; }

// The text of the selected item, empty when nothing is selected.
std::string SelectedItem(const TComboBox& box) {
    const int index = box.ItemIndex();
    if (index < 0 || index >= static_cast<int>(box.Items().size())) return {};
    return box.Items()[static_cast<std::size_t>(index)];
}

enum class TimeOfDay { Morning, Afternoon, Evening };

TimeOfDay TimeOfDayAt(std::int8_t localHour) {
    if (localHour >= 3 && localHour <= 11) return TimeOfDay::Morning;
    if (localHour >= 12 && localHour <= 17) return TimeOfDay::Afternoon;
    return TimeOfDay::Evening;
}

}  // namespace

void PhaseSequencer::Step(std::int32_t cruiseThreshold, std::int32_t serviceThreshold) {
    using Rule = void (PhaseSequencer::*)();
    static constexpr std::array<Rule, kPhaseCount> kPhases = {
        &PhaseSequencer::Phase0AtTheGate,          &PhaseSequencer::Phase1StartOfFlight,
        &PhaseSequencer::Phase2Boarding,           &PhaseSequencer::Phase3WelcomeAboard,
        &PhaseSequencer::Phase4DoorsToAutomatic,   &PhaseSequencer::Phase5PushbackRequest,
        &PhaseSequencer::Phase6GroundAnswers,      &PhaseSequencer::Phase7ReadyForPushback,
        &PhaseSequencer::Phase8ReleaseBrakeRequest, &PhaseSequencer::Phase9BrakeReleased,
        &PhaseSequencer::Phase10PushingBack,       &PhaseSequencer::Phase11PushbackStarting,
        &PhaseSequencer::Phase12PushbackMoving,    &PhaseSequencer::Phase13SetParkingBrake,
        &PhaseSequencer::Phase14GroundCrewLeaves,  &PhaseSequencer::Phase15TaxiOut,
        &PhaseSequencer::Phase16SafetyBriefing,    &PhaseSequencer::Phase17ReadyForTakeoff,
        &PhaseSequencer::Phase18Takeoff,           &PhaseSequencer::Phase19ClimbAndCruise,
        &PhaseSequencer::Phase20TopOfDescent,      &PhaseSequencer::Phase21Descent,
        &PhaseSequencer::Phase22GearComingDown,    &PhaseSequencer::Phase23FinalApproach,
        &PhaseSequencer::Phase24Landing,           &PhaseSequencer::Phase25AfterLanding,
        &PhaseSequencer::Phase26TaxiIn,            &PhaseSequencer::Phase27AtTheGateAgain,
    };
    const std::int32_t phase = context_.state.Phase;
    if (phase < 0 || phase >= kPhaseCount) return;
    cruiseThreshold_ = cruiseThreshold;
    serviceThreshold_ = serviceThreshold;
    (this->*kPhases[static_cast<std::size_t>(phase)])();
}

// Each rule plays its sounds before it changes the phase, so a sound that cannot be played leaves
// the phase as it was and the same rule runs again on the next step.

void PhaseSequencer::Phase0AtTheGate() {
    context_.state.DelayTicks = 0;
    if (ShiftC()) GoTo(1);
}

void PhaseSequencer::Phase1StartOfFlight() {
    FlightState& state = context_.state;
    const TFsuipc& link = context_.link();
    state.MusicOn = true;
    state.PhaseWait = Passengers() ? kShortestBoarding + RandomBelow(kBoardingSpread) : kBoardingWithoutPassengers;
    state.PhaseTicks = 0;
    // The height the flight starts at, for the approach callouts to measure from.
    const std::int64_t aboveGround = static_cast<std::int64_t>(link.Altitude()) - link.GroundAltitude() / kElevationScale;
    state.GroundOffsetFt = static_cast<double>(aboveGround) * kFeetPerMetre;
    state.LastHeightCall = 0;
    Play(Sounds().CapWarn);
    GoTo(2);
}

void PhaseSequencer::Phase2Boarding() {
    FlightState& state = context_.state;
    if (!Waited()) {
        if (Passengers() && Attendant() && state.PhaseTicks == state.PhaseWait - kBoardingCallBeforeEnd)
            Play(Sounds().PA_Boarding);
        return;
    }
    RestartWait(200);
    if (ChecklistsOn()) checklistRead_ = false;
    GoTo(3);
}

// Boarding complete 200 ticks after entry; 100 ticks later the music stops; on the next step the
// captain's welcome.
void PhaseSequencer::Phase3WelcomeAboard() {
    FlightState& state = context_.state;
    const SoundTable& s = Sounds();
    if (Waited() && boardingDone_) {
        if (Passengers() && state.MusicOn) {
            state.MusicOn = false;  // the welcome follows once the music has stopped
        } else if (Passengers()) {
            std::vector<std::string> welcome = {CaptainWelcome(), AirlineRecording(), s.PA_CAP_Welcome_1};
            // A profile made for a simulator's aircraft has no recording of its name: the
            // captain leaves the name out rather than stumble over it on every flight.
            if (HasAircraftRecording()) welcome.push_back(AircraftRecording());
            welcome.push_back(s.PA_CAP_Welcome_2);
            context_.channels.PlayCabinChain(welcome);
            boardingDone_ = false;
            state.PhaseTicks = 0;
            GoTo(4);
            return;
        } else {
            boardingDone_ = false;
            state.PhaseTicks = 0;
            state.DelayTicks = 0;
            GoTo(4);
            return;
        }
    }
    if (Waited() && !boardingDone_) {
        boardingDone_ = true;
        RestartWait(100);
        if (Passengers()) Play(s.PA_BoardingDone);
    }
}

void PhaseSequencer::Phase4DoorsToAutomatic() {
    FlightState& state = context_.state;
    if (Passengers() && !state.MusicOn) state.MusicOn = true;
    if (context_.link().BeaconLights() == 0 && !ShiftC()) return;
    if (Passengers()) Play(Sounds().PA_CAP_DoorsToAutomatic);
    RestartWait(60);
    GoTo(5);
}

void PhaseSequencer::Phase5PushbackRequest() {
    if (!PushbackOn()) {
        if (BrakeSet() && ChecklistsOn()) ReadChecklist(1);
        GoTo(15);
        return;
    }
    if (!(Waited() && BrakeSet())) return;
    Play(Sounds().PB_CallGround_0);
    RestartWait(20);
    checklistRead_ = false;
    GoTo(6);
}

void PhaseSequencer::Phase6GroundAnswers() {
    if (!Waited()) return;
    Play(Sounds().PB_GroundAnswer);
    RestartWait(10);
    GoTo(7);
}

void PhaseSequencer::Phase7ReadyForPushback() {
    if (!Waited()) return;
    Play(Sounds().PB_Ready_0);
    RestartWait(20);
    GoTo(8);
}

void PhaseSequencer::Phase8ReleaseBrakeRequest() {
    if (!Waited()) return;
    Play(Sounds().PB_ReleaseBrake);
    GoTo(9);
}

void PhaseSequencer::Phase9BrakeReleased() {
    if (!BrakeOff()) return;
    Play(Sounds().PB_BrakeReleased_0);
    RestartWait(20);
    GoTo(10);
}

void PhaseSequencer::Phase10PushingBack() {
    if (!Waited()) return;
    Play(Sounds().PB_PushingBackPlusEngine);
    GoTo(11);
}

void PhaseSequencer::Phase11PushbackStarting() {
    if (ChecklistsOn() && !checklistRead_) {
        ReadChecklist(1);
        checklistRead_ = true;
        return;
    }
    if (Magnitude(context_.link().GroundSpeed()) > kPushbackMoving) {
        checklistRead_ = false;
        GoTo(12);
        return;
    }
    SteerPushback();
}

void PhaseSequencer::Phase12PushbackMoving() {
    SteerPushback();
    const TFsuipc& link = context_.link();
    if (!(Magnitude(link.GroundSpeed()) < kPushbackStopped && link.PushbackDone())) return;
    Play(Sounds().PB_SetParkingBrake);
    GoTo(13);
}

void PhaseSequencer::Phase13SetParkingBrake() {
    if (!BrakeSet()) return;
    Play(Sounds().PB_ParkingBrakeSet_0);
    RestartWait(20);
    GoTo(14);
}

void PhaseSequencer::Phase14GroundCrewLeaves() {
    if (!Waited()) return;
    Play(Sounds().PB_ByeBye);
    GoTo(15);
}

void PhaseSequencer::Phase15TaxiOut() {
    FlightState& state = context_.state;
    if (ChecklistsOn() && !checklistRead_ && BrakeOff()) {
        ReadChecklist(2);
        checklistRead_ = true;
        return;
    }
    // Signed: rolling backwards does not count as taxiing.
    if (context_.link().GroundSpeed() <= kTaxiing) return;
    if (Passengers() && state.MusicOn) {
        state.MusicOn = false;  // the welcome follows once the music has stopped
        return;
    }
    if (Passengers() && Attendant()) {
        context_.channels.PlayCabinChain({Sounds().PA_Welcome_0, AttendantWelcome()});
    }
    RestartWait(300);
    checklistRead_ = false;
    GoTo(16);
}

void PhaseSequencer::Phase16SafetyBriefing() {
    if (!Waited()) return;
    if (Passengers() && Attendant()) Play(Sounds().PA_SafetyMessage);
    RestartWait(200);
    GoTo(17);
}

// Shift+C reads checklist 3 even with the checklists off, and a second Shift+C takes off.
void PhaseSequencer::Phase17ReadyForTakeoff() {
    FlightState& state = context_.state;
    const TFsuipc& link = context_.link();
    if (Passengers() && !state.MusicOn) state.MusicOn = true;
    const bool pitotHeatOn = link.PitotHeat() == 1;
    if ((ChecklistsOn() && !checklistRead_ && Waited() && pitotHeatOn) || (ShiftC() && !checklistRead_)) {
        ReadChecklist(3);
        checklistRead_ = true;
        return;
    }
    if (!((state.FlapsSetting >= 1 && pitotHeatOn) || ShiftC())) return;
    if (Passengers()) Play(Sounds().PA_CAP_PrepforTO);
    state.MusicOn = false;
    checklistRead_ = false;
    state.PhaseTicks = 0;
    GoTo(18);
}

void PhaseSequencer::Phase18Takeoff() {
    if (ChecklistsOn() && !checklistRead_ && Waited() && BrakeSet()) {
        ReadChecklist(4);
        checklistRead_ = true;
        return;
    }
    if (ChecklistsOn() && context_.link().OnGround() != 0) return;
    checklistRead_ = false;
    cruiseReached_ = false;
    GoTo(19);
}

// The cabin service at the service threshold; the cruise announcement 3000 ticks after passing
// the cruise threshold (600 after the service if both come in one step).
void PhaseSequencer::Phase19ClimbAndCruise() {
    FlightState& state = context_.state;
    const std::int32_t altitude = context_.link().Altitude();
    if (altitude > cruiseThreshold_ && !cruiseReached_) {
        cruiseReached_ = true;
        RestartWait(3000);
    }
    if (altitude >= serviceThreshold_ && !snackServed_) {
        if (Passengers() && Attendant()) {
            context_.channels.PlayCabinChain({Sounds().PA_Snack, AttendantWelcome()});
        }
        snackServed_ = true;
        RestartWait(600);
        return;
    }
    if (!(snackServed_ && cruiseReached_ && Waited())) return;
    if (Passengers()) announcements_.AnnounceCruise();
    snackServed_ = false;
    checklistRead_ = false;
    state.PhaseTicks = 0;
    GoTo(20);
}

void PhaseSequencer::Phase20TopOfDescent() {
    const std::int64_t altitude = context_.link().Altitude();
    if (altitude <= cruiseThreshold_ - kDescentChecklistBelowCruise && ChecklistsOn() && !checklistRead_) {
        ReadChecklist(5);
        checklistRead_ = true;
    }
    if (altitude > serviceThreshold_ - kDescentBelowService) return;
    if (ChecklistsOn() && !checklistRead_) {
        ReadChecklist(5);
        checklistRead_ = true;
    }
    checklistRead_ = false;
    cruiseReached_ = false;
    RestartWait(100);
    GoTo(21);
}

void PhaseSequencer::Phase21Descent() {
    const TFsuipc& link = context_.link();
    if (link.Altitude() < kApproachChecklistBelow && ChecklistsOn() && !checklistRead_) {
        ReadChecklist(6);
        checklistRead_ = true;
        return;
    }
    if (Waited() && !descentAnnounced_) {
        if (Passengers() && Attendant()) Play(Sounds().PA_Descent);
        descentAnnounced_ = true;
        return;
    }
    if (!(descentAnnounced_ && link.GearLever() > kGearLeverMoving)) return;
    descentAnnounced_ = false;
    checklistRead_ = false;
    GoTo(22);
}

void PhaseSequencer::Phase22GearComingDown() {
    if (context_.link().GearLever() < kGearLeverDown) return;
    RestartWait(300);
    GoTo(23);
}

// Leaves once established on the localizer and glide slope, past the outer marker, or below the
// height limit; the last checklist is read on the way out.
void PhaseSequencer::Phase23FinalApproach() {
    FlightState& state = context_.state;
    const TFsuipc& link = context_.link();
    if (state.PhaseTicks >= 150 && ChecklistsOn() && !checklistRead_) {
        ReadChecklist(7);
        checklistRead_ = true;
        return;
    }
    // Worked out in metres throughout, so that the limit means the same height whatever unit the
    // altimeter option shows; stored in that unit for the approach callouts' record.
    const double height = ApproachHeightMetres();
    // Feet only on the "Feet" item; any other selection, or none, means metres.
    const bool inFeet = context_.controls.rgAltimeter.ItemIndex() == 0;
    state.RadioHeight = inFeet ? height * kFeetPerMetre : height;
    if (!Waited()) return;
    const bool offNeedles = Magnitude(link.Localizer()) >= kNeedleOff || Magnitude(link.GlideSlope()) >= kNeedleOff;
    const bool markerNotPassed = link.OuterMarker() != 0 || !state.OuterMarkerPassed;
    if (offNeedles && markerNotPassed && height >= kApproachHeightLimit) return;
    if (ChecklistsOn()) ReadChecklist(8);
    RestartWait(100);
    GoTo(24);
}

// All three rules are tried in one step: a gear lever raised sends the flight back to 22 even in
// the step that has just touched down.
void PhaseSequencer::Phase24Landing() {
    const TFsuipc& link = context_.link();
    if (Waited() && checklistRead_) {
        if (Passengers()) Play(Sounds().PA_CAP_PrepForLND);
        checklistRead_ = false;
    }
    if (link.OnGround() >= 1) {
        RestartWait(700);
        GoTo(25);
    }
    if (link.GearLever() == 0) {
        if (Passengers() && Attendant()) Play(Sounds().PA_LndDelay);
        GoTo(22);
    }
}

void PhaseSequencer::Phase25AfterLanding() {
    if (!Waited()) return;
    if (Passengers() && Attendant()) announcements_.AnnounceArrival();
    context_.state.MusicOn = true;
    RestartWait(150);
    GoTo(26);
}

void PhaseSequencer::Phase26TaxiIn() {
    if (!Waited()) return;
    doorsToManualSaid_ = false;
    context_.state.PhaseTicks = 0;
    GoTo(27);
}

// The doors announcement once the flaps are up and the pitot heat is off; Shift+C ends the flight.
void PhaseSequencer::Phase27AtTheGateAgain() {
    const TFsuipc& link = context_.link();
    const bool flapsUp = static_cast<std::int64_t>(link.FlapsLever()) <= link.FlapsIncrement() - kFlapsShortOfDetent;
    if (!doorsToManualSaid_ && flapsUp && link.PitotHeat() == 0) {
        if (Passengers()) Play(Sounds().PA_CAP_DoorsToMan);
        doorsToManualSaid_ = true;
    }
    if (ShiftC()) {
        context_.state.MusicOn = false;
        GoTo(0);
    }
}

bool PhaseSequencer::Waited() const { return context_.state.PhaseTicks >= context_.state.PhaseWait; }

void PhaseSequencer::RestartWait(std::int32_t ticks) {
    context_.state.PhaseTicks = 0;
    context_.state.PhaseWait = ticks;
}

void PhaseSequencer::GoTo(std::int32_t phase) { context_.state.SetPhase(phase); }

void PhaseSequencer::Play(const std::string& file) { context_.channels.PlayCabin(file, false); }

void PhaseSequencer::ReadChecklist(std::uint32_t n) { checklists_.ReadChecklist(n); }

bool PhaseSequencer::BrakeSet() const { return context_.link().ParkingBrake() > kBrakeSetAbove; }

bool PhaseSequencer::BrakeOff() const { return context_.link().ParkingBrake() == 0; }

bool PhaseSequencer::ShiftC() const { return context_.link().KeyPressed(0) != 0; }

// The keypad keys steer the pushback in the simulator.
void PhaseSequencer::SteerPushback() {
    TFsuipc& link = context_.link();
    link.ControlPushback(link.KeyPressed(1), link.KeyPressed(2), link.KeyPressed(3), link.KeyPressed(4),
                         link.KeyPressed(5));
}

bool PhaseSequencer::Passengers() const { return context_.controls.cbPA.Checked(); }
bool PhaseSequencer::Attendant() const { return context_.controls.cbAttendant.Checked(); }
bool PhaseSequencer::ChecklistsOn() const { return context_.controls.cbCL.Checked(); }
bool PhaseSequencer::PushbackOn() const { return context_.controls.cbPB.Checked(); }

std::string PhaseSequencer::CaptainWelcome() const {
    const SoundTable& s = Sounds();
    switch (TimeOfDayAt(context_.link().LocalHour())) {
        case TimeOfDay::Morning: return s.PA_CAP_Welcome_M;
        case TimeOfDay::Afternoon: return s.PA_CAP_Welcome_A;
        case TimeOfDay::Evening: break;
    }
    return s.PA_CAP_Welcome_E;
}

std::string PhaseSequencer::AttendantWelcome() const {
    const SoundTable& s = Sounds();
    switch (TimeOfDayAt(context_.link().LocalHour())) {
        case TimeOfDay::Morning: return s.PA_Welcome_M;
        case TimeOfDay::Afternoon: return s.PA_Welcome_A;
        case TimeOfDay::Evening: break;
    }
    return s.PA_Welcome_E;
}

std::string PhaseSequencer::AirlineRecording() const { return AirlineFile(SelectedItem(context_.controls.cbAirline)); }

std::string PhaseSequencer::AircraftRecording() const {
    return AircraftFile(SelectedItem(context_.controls.cbAircraft));
}

bool PhaseSequencer::HasAircraftRecording() const {
    const std::string aircraft = SelectedItem(context_.controls.cbAircraft);
    return aircraft.empty() || !context_.files.List(AircraftFile(aircraft)).empty();
}

double PhaseSequencer::ApproachHeightMetres() const {
    const TFsuipc& link = context_.link();
    const std::int64_t aboveGround = static_cast<std::int64_t>(link.Altitude()) - link.GroundAltitude() / kElevationScale;
    return static_cast<double>(aboveGround) - context_.state.GroundOffsetFt / kFeetPerMetre;
}

}  // namespace crewcall
