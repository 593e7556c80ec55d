#include "sim/builtin/IlsGeometry.h"

#include "link/RecordEncoding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crewcall::ils {

namespace {

// The localizer antenna stands beyond the far end of the runway, the glide-slope antenna beside
// the touchdown zone.
constexpr double kLocalizerBeyondThresholdM = 3000;
constexpr double kGlideSlopeBeyondThresholdM = 300;
// Angular deviation at full needle deflection.
constexpr double kLocalizerFullScaleDeg = 2.5;
constexpr double kGlideSlopeFullScaleDeg = 0.7;
// From the threshold on the glide slope is no guide any more: the pilot flares by sight.
constexpr double kGlideSlopeUnusableM = kGlideSlopeBeyondThresholdM;
constexpr double kFullDeflection = kFullNeedle;
// Marker cones open about 40 degrees either side of the vertical.
constexpr double kMarkerConeSlope = 0.84;
constexpr double kMarkerMinHalfWidthM = 150;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

std::int8_t Needle(double deviationDeg, double fullScaleDeg) {
    const double deflection = std::round(deviationDeg / fullScaleDeg * kFullDeflection);
    return static_cast<std::int8_t>(std::clamp(deflection, -kFullDeflection, kFullDeflection));
}

}  // namespace

double GlidePathHeightM(double distanceM) {
    return (distanceM + kGlideSlopeBeyondThresholdM) * std::tan(kGlidePathDegrees * std::numbers::pi / 180.0);
}

std::int8_t LocalizerNeedle(double distanceM, double lateralOffsetM) {
    const double range = distanceM + kLocalizerBeyondThresholdM;
    if (range <= 0) return 0;
    return Needle(Degrees(std::atan2(lateralOffsetM, range)), kLocalizerFullScaleDeg);
}

std::int8_t GlideSlopeNeedle(double distanceM, double heightM) {
    const double range = distanceM + kGlideSlopeBeyondThresholdM;
    if (range <= kGlideSlopeUnusableM) return 0;
    return Needle(kGlidePathDegrees - Degrees(std::atan2(heightM, range)), kGlideSlopeFullScaleDeg);
}

bool MarkerReceived(double markerM, double distanceM, double heightM) {
    const double halfWidth = std::max(kMarkerMinHalfWidthM, kMarkerConeSlope * heightM);
    return std::abs(distanceM - markerM) < halfWidth;
}

}  // namespace crewcall::ils
