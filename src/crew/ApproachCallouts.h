#pragma once
#include "crew/RadioHeightBands.h"
#include "parts/PartContext.h"

#include <cstdint>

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
    void FollowGroundContact();
    void ReportLandingLights();
    void CallMarkers();
    void MeasureRadioHeight();
    void CallHeight(bool descending);
    bool BandPasses(const HeightBand& band) const;

    PartContext& context_;
    // A sample contradicting Airborne is being confirmed by the samples after it.
    bool groundChangePending_ = false;
    std::int32_t groundChangeCount_ = 0;
    bool landingLightsCalled_ = false;
    bool decisionMarkerCalled_ = false;
    bool outerMarkerCalled_ = false;
};

}  // namespace crewcall
