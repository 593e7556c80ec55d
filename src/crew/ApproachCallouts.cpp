#include "crew/ApproachCallouts.h"

#include "link/RecordEncoding.h"
#include "sound/SoundTable.h"

#include <cstdlib>

namespace crewcall {

namespace {

constexpr std::int32_t kMarkerClimbLimit = 100;  // about 0.39 m/s: markers are for level flight or descent
constexpr double kFeetPerMetre = 3.28;
// Metres from feet by the reciprocal of the same 3.28, held in extended precision.
constexpr long double kMetresPerFoot = 1.0L / static_cast<long double>(kFeetPerMetre);

// Needle deflections at or beyond these are past the instrument's usable range.
constexpr int kLocalizerLimit = 124;
constexpr int kGlideSlopeLimit = 116;
constexpr int kDeviationCallout = 25;

}  // namespace

void ApproachCallouts::CallApproach() {
    if (!context_.controls.cbAA.Checked()) return;
    FollowGroundContact();
    ReportLandingLights();
    CallMarkers();
    MeasureRadioHeight();
    const std::int32_t verticalSpeed = context_.link().VerticalSpeed();
    if (verticalSpeed < 0) CallHeight(true);
    if (verticalSpeed > 0) CallHeight(false);
}

// Airborne changes on the third sample that contradicts it: the first arms the count, the next
// two confirm. Samples agreeing with Airborne in between neither advance nor reset the count.
void ApproachCallouts::FollowGroundContact() {
    FlightState& state = context_.state;
    const auto onGround = context_.link().OnGround();
    const bool contradicts = state.Airborne ? onGround > 0 : onGround == 0;
    if (!contradicts) return;
    if (!groundChangePending_) {
        groundChangePending_ = true;
        groundChangeCount_ = 0;
        return;
    }
    if (++groundChangeCount_ <= 1) return;
    groundChangePending_ = false;
    state.Airborne = !state.Airborne;
    if (!state.Airborne) context_.channels.PlayCrew(Sounds().landing, true);
}

void ApproachCallouts::ReportLandingLights() {
    const bool lightsOn = context_.link().LandingLights() != 0;
    if (!landingLightsCalled_ && lightsOn) {
        landingLightsCalled_ = true;
        context_.channels.PlayCrew(Sounds().lights_on, false);
    }
    if (landingLightsCalled_ && !lightsOn) {
        landingLightsCalled_ = false;
        context_.channels.PlayCrew(Sounds().lights_off, false);
    }
}

// Each marker is called once per passage, and only when not climbing.
void ApproachCallouts::CallMarkers() {
    const TFsuipc& link = context_.link();
    if (link.VerticalSpeed() < kMarkerClimbLimit) {
        if (link.DecisionMarker() != 0 && !decisionMarkerCalled_) {
            decisionMarkerCalled_ = true;
            context_.channels.PlayCrew(Sounds().decision, false);
        }
        if (link.OuterMarker() != 0 && !outerMarkerCalled_) {
            outerMarkerCalled_ = true;
            context_.state.OuterMarkerPassed = true;
            context_.channels.PlayCrew(Sounds().outer_mkr, false);
        }
    }
    if (link.DecisionMarker() == 0) decisionMarkerCalled_ = false;
    if (link.OuterMarker() == 0) outerMarkerCalled_ = false;
}

// Height above the ground less the offset measured on the ground at the start of the flight, in
// the unit the heights are called in.
void ApproachCallouts::MeasureRadioHeight() {
    const TFsuipc& link = context_.link();
    FlightState& state = context_.state;
    const std::int32_t metres = link.Altitude() - link.GroundAltitude() / kElevationScale;
    state.RadioHeight = metres * kFeetPerMetre - state.GroundOffsetFt;
    if (context_.controls.rgAltimeter.ItemIndex() != 0)
        state.RadioHeight = static_cast<double>(state.RadioHeight * kMetresPerFoot);
}

// The first band that passes is called; none passing says nothing.
void ApproachCallouts::CallHeight(bool descending) {
    const bool metres = context_.controls.rgAltimeter.ItemIndex() != 0;
    for (const HeightBand& band : HeightBands(metres, descending)) {
        if (!BandPasses(band)) continue;
        context_.state.LastHeightCall = band.number;
        context_.channels.PlayCrew(Sounds().*band.file, false);
        return;
    }
}

bool ApproachCallouts::BandPasses(const HeightBand& band) const {
    const FlightState& state = context_.state;
    if (!(state.RadioHeight > band.above && state.RadioHeight < band.below)) return false;
    if (state.LastHeightCall == band.number) return false;
    const bool lightsOn = context_.link().LandingLights() != 0;
    switch (band.lights) {
    case LightsNeeded::Off:
        return !lightsOn;
    case LightsNeeded::On:
        return lightsOn;
    case LightsNeeded::Any:
        break;
    }
    return true;
}

// "Correct" followed by the directions to fly, as one phrase.
bool ApproachCallouts::CallDeviation() {
    if (!context_.controls.cbAA.Checked()) return true;
    const int localizer = context_.link().Localizer();
    const int glideSlope = context_.link().GlideSlope();
    if (std::abs(localizer) >= kLocalizerLimit || std::abs(glideSlope) >= kGlideSlopeLimit) return true;
    if (std::abs(localizer) < kDeviationCallout && std::abs(glideSlope) < kDeviationCallout) return false;
    Channels& channels = context_.channels;
    channels.PlayCrew(Sounds().idem, true);
    if (localizer <= -kDeviationCallout) channels.PlayCrew(Sounds().right, true);
    if (localizer >= kDeviationCallout) channels.PlayCrew(Sounds().left, true);
    if (glideSlope <= -kDeviationCallout) channels.PlayCrew(Sounds().lower, true);
    if (glideSlope >= kDeviationCallout) channels.PlayCrew(Sounds().higher, true);
    return true;
}

}  // namespace crewcall
