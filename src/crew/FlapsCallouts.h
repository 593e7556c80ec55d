#pragma once
#include "crew/OptionNumbers.h"
#include "parts/PartContext.h"

#include <cstdint>

namespace crewcall {

// Flap transitions and settled flap settings.
class FlapsCallouts {
public:
    explicit FlapsCallouts(PartContext& context) : context_(context), numbers_(context) {}
    // An eMaxFlaps that does not hold a number ends the call before the angle is worked out; it
    // is reported once while its text stays.
    void CallFlaps();

private:
    void CallTransition(std::int32_t lever);
    void FollowAngle(std::int32_t lever);
    void AnnounceFromAngle();
    void AnnounceFromDetents(std::int32_t lever);
    void AnnounceSetting(std::int32_t degrees);
    void AnnounceUp();

    PartContext& context_;
    OptionNumbers numbers_;

    std::int32_t leverSettled_ = 0;  // the lever where the flaps last settled
    float angle_ = 0;
    float anglePrev_ = 0;
    std::int32_t settleCount_ = 0;
    bool moving_ = false;
    bool extendingCalled_ = false;
    bool retractingCalled_ = false;
};

}  // namespace crewcall
