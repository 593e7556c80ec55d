#include "crew/FlapsCallouts.h"

#include "common/Errors.h"
#include "link/RecordEncoding.h"
#include "sound/SoundTable.h"

#include <cmath>
#include <cstdlib>

namespace crewcall {

namespace {

using S = SoundTable;

// A setting in degrees, the open band of flap angles that announces it, and its file.
struct FlapsSetting {
    float above;
    float below;
    std::int32_t degrees;
    const std::string SoundTable::*file;
};

constexpr FlapsSetting kSettings[] = {
    {0.5f, 1.5f, 1, &S::flaps_1},     {1.5f, 2.5f, 2, &S::flaps_2},     {2.5f, 3.5f, 3, &S::flaps_3},
    {3.5f, 4.5f, 4, &S::flaps_4},     {4.5f, 5.5f, 5, &S::flaps_5},     {9.5f, 10.5f, 10, &S::flaps_10},
    {14.5f, 15.5f, 15, &S::flaps_15}, {19.5f, 20.5f, 20, &S::flaps_20}, {24.5f, 25.5f, 25, &S::flaps_25},
    {29.5f, 30.5f, 30, &S::flaps_30}, {34.5f, 35.5f, 35, &S::flaps_35}, {39.5f, 40.5f, 40, &S::flaps_40},
};

// The degrees of the twelve detent boxes, CheckBox1 to CheckBox12, in the order they are matched.
constexpr std::int32_t kDetentBoxDegrees[] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40};

constexpr float kUpAngle = 0.5f;
constexpr std::int32_t kUpLever = 20;
constexpr std::int64_t kDetentTolerance = 50;
constexpr long double kSteadyAngle = 0.1L;
constexpr std::int32_t kSteadyCalls = 2;  // settled at the third steady call
constexpr long double kPerFullTravel = 1.0L / kFullTravel;

}  // namespace

void FlapsCallouts::CallFlaps() {
    const std::int32_t lever = context_.link().FlapsLever();
    if (lever == leverSettled_) {
        moving_ = false;
        return;
    }
    if (!moving_) CallTransition(lever);
    try {
        FollowAngle(lever);
    } catch (const EConvertError&) {
        // Already reported by numbers_; the rest of this call is skipped.
    }
}

// Only a change of direction is called: two steps out say "extending" once.
void FlapsCallouts::CallTransition(std::int32_t lever) {
    const bool announce = context_.controls.cbFA.Checked();
    if (lever < leverSettled_ && !retractingCalled_ && announce) {
        extendingCalled_ = false;
        retractingCalled_ = true;
        context_.channels.PlayCrew(Sounds().flaps_trans_up, false);
    }
    if (lever > leverSettled_ && !extendingCalled_ && announce) {
        extendingCalled_ = true;
        retractingCalled_ = false;
        context_.channels.PlayCrew(Sounds().flaps_trans_down, false);
    }
    moving_ = true;
}

// The flaps have settled when the angle has moved by less than 0.1 degree at three calls in a row.
void FlapsCallouts::FollowAngle(std::int32_t lever) {
    const long double maxFlaps = numbers_.Float(context_.controls.eMaxFlaps);
    angle_ = static_cast<float>(context_.link().FlapsPosition() * kPerFullTravel * maxFlaps);
    if (std::fabs(static_cast<long double>(angle_) - anglePrev_) >= kSteadyAngle) {
        settleCount_ = 0;
    } else if (++settleCount_ > kSteadyCalls) {
        settleCount_ = 0;
        leverSettled_ = lever;
        if (context_.controls.cbFA.Checked()) {
            if (context_.controls.RadioGroup1.ItemIndex() == 0)
                AnnounceFromAngle();
            else
                AnnounceFromDetents(lever);
        }
    }
    anglePrev_ = angle_;
}

// "FS 2002 flaps": the setting whose band holds the angle; an angle between bands says nothing.
void FlapsCallouts::AnnounceFromAngle() {
    if (angle_ < kUpAngle) {
        AnnounceUp();
        return;
    }
    for (const FlapsSetting& setting : kSettings) {
        if (angle_ > setting.above && angle_ < setting.below) {
            AnnounceSetting(setting.degrees);
            return;
        }
    }
}

// Old style: the first detent box whose detent lies within 50 of the lever, by the detent numbers
// of FlapDetents, whether its box is ticked or not.
void FlapsCallouts::AnnounceFromDetents(std::int32_t lever) {
    if (lever < kUpLever) {
        AnnounceUp();
        return;
    }
    const std::int64_t increment = context_.link().FlapsIncrement();
    for (const std::int32_t degrees : kDetentBoxDegrees) {
        const std::int64_t detentLever = increment * context_.state.FlapDetents[degrees];
        if (std::llabs(lever - detentLever) < kDetentTolerance) {
            AnnounceSetting(degrees);
            return;
        }
    }
}

void FlapsCallouts::AnnounceSetting(std::int32_t degrees) {
    for (const FlapsSetting& setting : kSettings) {
        if (setting.degrees != degrees) continue;
        context_.channels.PlayCrew(Sounds().*setting.file, false);
        context_.state.FlapsSetting = degrees;
        return;
    }
}

// Flaps up goes out on the cabin channel.
void FlapsCallouts::AnnounceUp() {
    context_.channels.PlayCabin(Sounds().flaps_up, false);
    context_.state.FlapsSetting = 0;
}

}  // namespace crewcall
