#include "crew/SpeedCallouts.h"

#include "common/Errors.h"
#include "link/RecordEncoding.h"
#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"

#include <cstddef>
#include <string>

namespace crewcall {

namespace {

// km/h to knots by the reciprocal of 1.853, held in extended precision.
constexpr long double kKnotsPerKmh = 1.0L / static_cast<long double>(1.853);

constexpr std::int32_t kTakeoffCommandThrottle = 12000;
constexpr std::int32_t kTakeoffPowerThrottle = 13000;
constexpr std::int32_t kTakeoffRearmThrottle = 500;
constexpr std::int32_t kTakeoffFlapsLever = 250;
constexpr std::int32_t kTakeoffPowerIas = 1000;  // 7.8 kt: the aircraft rolls
constexpr std::int32_t kCalledV1Low = 80;        // the recorded V1 values: 80 to 300 kt in tens
constexpr std::int32_t kCalledV1High = 300;

constexpr std::int32_t kTakeoffRollThrottle = 8000;
constexpr std::int32_t kRollStoppedIas = 2560;        // 20 kt
constexpr std::int32_t kSpeedIncreasingIas = 5120;    // 40 kt
constexpr std::int32_t kSpeedIncreasingMargin = 2560;  // said only for a V1 above 60 kt
constexpr std::int32_t kLadderV1Margin = 10;          // no ladder call within 10 units of V1

constexpr std::int16_t kReversersBelow = -10;
constexpr std::int32_t kReverseRequestIas = 10240;  // 80 kt
constexpr std::int32_t kIdleThrottle = 200;
constexpr std::int32_t kPowerThrottle = 250;
constexpr std::int32_t kReverseThrottle = -5;
constexpr std::int32_t kForwardThrottle = -4;
constexpr std::int32_t kReverseOffIas = 7040;  // 55 kt

// What the reverser dialogue looks at in one sample.
struct RollSample {
    std::int32_t throttle;
    std::int32_t ias;
    bool onGround;
};

bool PowerAboveRequestSpeed(const RollSample& s) { return s.throttle > kPowerThrottle && s.ias > kReverseRequestIas; }
bool IdleAboveRequestSpeed(const RollSample& s) {
    return s.onGround && s.throttle < kIdleThrottle && s.ias > kReverseRequestIas;
}
bool InReverse(const RollSample& s) { return s.throttle < kReverseThrottle; }
bool InReverseBelowOffSpeed(const RollSample& s) { return InReverse(s) && s.ias < kReverseOffIas; }
bool OutOfReverse(const RollSample& s) { return s.throttle >= kForwardThrottle; }

// One step of the dialogue: from a state, when the sample meets the condition, to the next state
// with the crew's callout, if it has one.
template <typename State>
struct ReverserStep {
    State from;
    bool (*when)(const RollSample&);
    State to;
    const std::string SoundTable::*file;
};

// The captain asks for reverse at the third idle sample on the ground above 80 kt; power above
// 80 kt starts the count again. The count is listed from its top so that a sample counts once.
constexpr ReverserStep<ReverseCall> kReverseCallSteps[] = {
    {ReverseCall::OneIdleSample, PowerAboveRequestSpeed, ReverseCall::Armed, nullptr},
    {ReverseCall::TwoIdleSamples, PowerAboveRequestSpeed, ReverseCall::Armed, nullptr},
    {ReverseCall::TwoIdleSamples, IdleAboveRequestSpeed, ReverseCall::Asked, &SoundTable::capt_reverse_on},
    {ReverseCall::OneIdleSample, IdleAboveRequestSpeed, ReverseCall::TwoIdleSamples, nullptr},
    {ReverseCall::Armed, IdleAboveRequestSpeed, ReverseCall::OneIdleSample, nullptr},
};

// The crew reports reverse on; in reverse below 55 kt the captain asks for it off; the crew
// reports it off once the levers leave the reverse range. One sample may take the first two steps.
constexpr ReverserStep<Reversers> kReverserSteps[] = {
    {Reversers::Stowed, InReverse, Reversers::Deployed, &SoundTable::reverse_on},
    {Reversers::Deployed, InReverseBelowOffSpeed, Reversers::OffAsked, &SoundTable::capt_reverse_off},
    {Reversers::OffAsked, OutOfReverse, Reversers::Stowed, &SoundTable::reverse_off},
};

// The steps are tried in turn against the same sample; each callout waits for the one before.
template <typename State, std::size_t N>
void Walk(const ReverserStep<State> (&steps)[N], State& state, const RollSample& sample, Channels& channels) {
    for (const ReverserStep<State>& step : steps) {
        if (state != step.from || !step.when(sample)) continue;
        state = step.to;
        if (step.file != nullptr) channels.PlayCrew(Sounds().*step.file, true);
    }
}

}  // namespace

void SpeedCallouts::CallSpeeds() {
    if (!context_.controls.cbSpeed.Checked()) return;
    try {
        CallTakeoff();
        ReplyTakeoffPower();
        RearmTakeoff();
        if (context_.link().ReverseAvail() < kReversersBelow) CallReversers();
        if (OnGround()) CallTakeoffRoll();
        CallV2();
        CallLadder();
    } catch (const EConvertError&) {
        // Already reported by numbers_; the rest of this call is skipped.
    }
}

bool SpeedCallouts::OnGround() const { return context_.link().OnGround() >= 1; }

std::int64_t SpeedCallouts::SpeedReference(const TEdit& edit, std::int32_t offset) {
    const std::int64_t raw = (std::int64_t{numbers_.Int(edit)} + offset) * kAirspeedScale;
    if (context_.controls.rgSpeed.ItemIndex() == 0) return raw;
    return static_cast<std::int64_t>(raw * kKnotsPerKmh);
}

// The captain's takeoff command at takeoff power with flaps set and pitot heat on, naming V1 in
// tens as typed when there is a recording for it.
void SpeedCallouts::CallTakeoff() {
    const TFsuipc& link = context_.link();
    if (takeoffCalled_ || link.Throttle() <= kTakeoffCommandThrottle || !OnGround() ||
        link.FlapsLever() < kTakeoffFlapsLever || link.PitotHeat() != 1)
        return;
    const std::int32_t v1 = numbers_.Int(context_.controls.Edit3);
    takeoffCalled_ = true;
    Channels& channels = context_.channels;
    if (v1 < kCalledV1Low || v1 > kCalledV1High) {
        channels.PlayCrew(Sounds().capt_takeoff, false);
        return;
    }
    channels.PlayCrew(Sounds().capt_takeoff, true);
    channels.PlayCrew(SpeedFile(v1 / 10), false);
}

void SpeedCallouts::ReplyTakeoffPower() {
    const TFsuipc& link = context_.link();
    if (!takeoffCalled_ || takeoffPowerCalled_ || link.Throttle() <= kTakeoffPowerThrottle || !OnGround() ||
        link.IndicatedAirspeed() < kTakeoffPowerIas)
        return;
    takeoffPowerCalled_ = true;
    context_.channels.PlayCrew(Sounds().Takeoff, false);
}

// After landing, or a rejected takeoff, the next takeoff is called again.
void SpeedCallouts::RearmTakeoff() {
    if ((takeoffCalled_ || takeoffPowerCalled_) && OnGround() && context_.link().Throttle() < kTakeoffRearmThrottle) {
        takeoffCalled_ = false;
        takeoffPowerCalled_ = false;
    }
}

// The captain's call for reverse and the reversers' callouts, in that order against each sample.
// Asking for reverse off ends the landing's dialogue: the captain's call is armed again.
void SpeedCallouts::CallReversers() {
    const TFsuipc& link = context_.link();
    const RollSample sample{link.Throttle(), link.IndicatedAirspeed(), OnGround()};
    Walk(kReverseCallSteps, reverseCall_, sample, context_.channels);
    const Reversers before = reversers_;
    Walk(kReverserSteps, reversers_, sample, context_.channels);
    if (before != Reversers::OffAsked && reversers_ == Reversers::OffAsked) reverseCall_ = ReverseCall::Armed;
}

void SpeedCallouts::SetTakeoffRollFlags() {
    speedIncreasingCalled_ = true;
    v1Called_ = true;
    rotateCalled_ = true;
    v2Called_ = true;
}

// Speed increasing, V1 and rotate, each once per takeoff run; re-armed when the aircraft has
// slowed below 20 kt on the ground.
void SpeedCallouts::CallTakeoffRoll() {
    const TFsuipc& link = context_.link();
    const std::int32_t ias = link.IndicatedAirspeed();
    if (ias <= kRollStoppedIas && speedIncreasingCalled_) {
        speedIncreasingCalled_ = false;
        v1Called_ = false;
        rotateCalled_ = false;
        v2Called_ = false;
    }
    if (link.Throttle() <= kTakeoffRollThrottle) return;
    Channels& channels = context_.channels;
    const std::int64_t v1 = SpeedReference(context_.controls.Edit3);
    if (!speedIncreasingCalled_ && v1 - kSpeedIncreasingIas > kSpeedIncreasingMargin && ias >= kSpeedIncreasingIas) {
        speedIncreasingCalled_ = true;
        channels.PlayCrew(Sounds().V_rastet, false);
    }
    if (!v1Called_ && ias >= v1) {
        speedIncreasingCalled_ = true;
        v1Called_ = true;
        channels.PlayCrew(Sounds().rubezh, false);
    }
    const std::int64_t vr = SpeedReference(context_.controls.Edit4);
    if (!rotateCalled_ && ias >= vr) {
        speedIncreasingCalled_ = true;
        v1Called_ = true;
        rotateCalled_ = true;
        channels.PlayCrew(Sounds().rotate, false);
    }
}

// V2 may come on the ground or in the air.
void SpeedCallouts::CallV2() {
    const TFsuipc& link = context_.link();
    if (v2Called_ || link.Throttle() <= kTakeoffRollThrottle) return;
    if (link.IndicatedAirspeed() < SpeedReference(context_.controls.Edit5)) return;
    SetTakeoffRollFlags();
    context_.channels.PlayCrew(Sounds().bezopasnaya, false);
}

// The group of the selected unit is cleared in the air and when stopped, as long as its first
// entry shows it was used.
void SpeedCallouts::CallLadder() {
    const TFsuipc& link = context_.link();
    const bool kmh = context_.controls.rgSpeed.ItemIndex() != 0;
    const LadderGroup group = LadderGroupOf(kmh);
    if (link.OnGround() == 0 && ladderCalled_[group.first]) ClearLadderGroup(group);
    if (!OnGround()) return;
    if (link.IndicatedAirspeed() <= kRollStoppedIas && ladderCalled_[group.first]) ClearLadderGroup(group);
    if (link.Throttle() > kTakeoffRollThrottle)
        CallTakeoffLadder(kmh);
    else
        CallLandingLadder(kmh);
}

void SpeedCallouts::ClearLadderGroup(LadderGroup group) {
    for (int entry = group.first; entry <= group.last; ++entry) ladderCalled_[entry] = false;
}

void SpeedCallouts::CallTakeoffLadder(bool kmh) {
    const std::int64_t limit = SpeedReference(context_.controls.Edit3, -kLadderV1Margin);
    const std::int32_t ias = context_.link().IndicatedAirspeed();
    for (const TakeoffRung& rung : TakeoffLadder(kmh)) {
        if (ladderCalled_[rung.entry] || limit <= rung.threshold || ias < rung.threshold) continue;
        ladderCalled_[rung.entry] = true;
        context_.channels.PlayCrew(Sounds().*LadderFile(rung.entry), false);
    }
}

// Decelerating after touchdown: each range is called as the speed falls into it, then the
// captain asks for reverse if nobody has yet, reversers or not.
void SpeedCallouts::CallLandingLadder(bool kmh) {
    if (context_.state.Airborne) return;
    const std::int32_t ias = context_.link().IndicatedAirspeed();
    Channels& channels = context_.channels;
    for (const LandingRung& rung : LandingLadder(kmh)) {
        if (ladderCalled_[rung.entry] || !InRange(rung, ias)) continue;
        ladderCalled_[rung.entry] = true;
        channels.PlayCrew(Sounds().*LadderFile(rung.entry), rung.wait);
    }
    if (reverseCall_ != ReverseCall::Asked && ias > kReverseRequestIas) {
        reverseCall_ = ReverseCall::Asked;
        channels.PlayCrew(Sounds().capt_reverse_on, false);
    }
}

}  // namespace crewcall
