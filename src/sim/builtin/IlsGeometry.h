#pragma once
#include <cstdint>

namespace crewcall {

// The instrument landing system of the destination runway as the aircraft receives it: needle
// deflections and marker beacons from its distance to the threshold, its offset from the course
// and its height above the runway.
namespace ils {

inline constexpr double kGlidePathDegrees = 3.0;
inline constexpr double kOuterMarkerM = 7400;   // from the threshold
inline constexpr double kMiddleMarkerM = 1050;

// Height of the glide path above the runway at that distance from the threshold.
double GlidePathHeightM(double distanceM);

// Localizer needle, -127..127: positive when the aircraft is right of the course.
std::int8_t LocalizerNeedle(double distanceM, double lateralOffsetM);
// Glide-slope needle, -127..127: positive when the aircraft is below the path.
std::int8_t GlideSlopeNeedle(double distanceM, double heightM);

// Whether the marker at markerM from the threshold is received: inside its cone, at least a few
// seconds wide at approach speed.
bool MarkerReceived(double markerM, double distanceM, double heightM);

}  // namespace ils
}  // namespace crewcall
