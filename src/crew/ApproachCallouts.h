#pragma once
#include "flight/PartContext.h"

namespace crewcall {

// Touchdown, landing lights, markers, radio heights, and corrections off the localizer and
// glide slope.
class ApproachCallouts {
public:
    explicit ApproachCallouts(PartContext& context) : context_(context) {}
    void CallApproach();
    // True when something needed saying (or nothing can be said), false otherwise.
    bool CallDeviation();

private:
    PartContext& context_;
};

}  // namespace crewcall
