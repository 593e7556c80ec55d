/*
 * Translates the aircraft's plain units into the raw integers of the flight-data record and writes
 * them into the module. Most groups of values look their fields up by name to get offset and
 * width, while the fuel tanks go by word number and the pushback state through a call of its own.
 * The aircraft is only read, and nothing is remembered from one run to the next, so each run
 * writes the full set of values again.
 */
#include "sim/builtin/FlightRecordWriter.h"

#include "link/FlightFields.h"
#include "link/RecordEncoding.h"
#include "sim/builtin/Atmosphere.h"
#include "sim/builtin/IlsGeometry.h"
#include "sim/FsuipcModule.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace crewcall {

namespace {

// The value of a flight-data field, by name.
class RecordWriter {
public:
    explicit RecordWriter(FsuipcModule& module) : module_(module) {}
    // The name must be one the field table knows, as its entry supplies the offset and the width
    // of the write.
    void Set(std::string_view field, std::int64_t value) {
        const FlightFieldInfo* info = FindFlightField(field);
        module_.WriteValue(info->offset, info->bytes, value);
    }
    void SetTankWord(int word, std::int64_t value) { module_.WriteValue(kTankOffsets[word], 4, value); }

private:
    static constexpr auto kTankOffsets = FuelTankOffsets();
    FsuipcModule& module_;
};

// Halves round away from zero, so climbs and descents of equal size give equal numbers apart from
// the sign.
std::int64_t Rounded(double value) { return std::llround(value); }

void WriteMotion(const Aircraft& a, RecordWriter& out) {
    // On the ground the roll derives the indicated speed straight from the ground speed, so no
    // density correction applies; in the air the correction is the one the dynamics use.
    const double trueKt = a.onGround ? a.indicatedKt
                                     : atmosphere::TrueAirspeedKt(a.indicatedKt, a.altitudeM, a.temperatureDeviationC);
    out.Set("OnGround", a.onGround ? 1 : 0);
    out.Set("GroundSpeed", Rounded(a.groundSpeedMs * kGroundSpeedScale));
    out.Set("TrueAirspeed", Rounded(trueKt * kAirspeedScale));
    out.Set("IndicatedAirspeed", Rounded(a.indicatedKt * kAirspeedScale));
    // The simulator reports the whole metres of the altitude.
    out.Set("Altitude", static_cast<std::int64_t>(std::floor(a.altitudeM)));
    out.Set("GroundAltitude", Rounded(a.groundElevationM * kElevationScale));
    out.Set("VerticalSpeed", Rounded(a.verticalSpeedMs * kVerticalSpeedScale));
}

void WriteWeather(const Aircraft& a, RecordWriter& out) {
    const double surfaceC = atmosphere::TemperatureC(a.groundElevationM, a.temperatureDeviationC);
    const double outsideC = atmosphere::TemperatureC(a.altitudeM, a.temperatureDeviationC);
    out.Set("SurfaceTemp", Rounded(surfaceC * kTemperatureScale));
    out.Set("OutsideTemp", Rounded(outsideC * kTemperatureScale));
    // The cast drops the minutes: 14:59 is reported as 14.
    out.Set("LocalHour", static_cast<std::int64_t>(a.localTimeS / 3600) % 24);
}

void WriteControls(const Aircraft& a, RecordWriter& out) {
    out.Set("ParkingBrake", a.parkingBrake ? kParkingBrakeSet : 0);
    out.Set("Throttle", Rounded(a.throttle));
    out.Set("ReverseAvail", a.hasReversers ? kHasReverseThrust : 0);
    out.Set("GearLever", a.gearLever);
    out.Set("GearPosition", Rounded(a.gearPosition));
    out.Set("FlapsPosition", Rounded(a.flapsPosition));
    // The lever shows the new detent at once while the position follows at 2 degrees a second, 2.5
    // s from up to 5 degrees.
    out.Set("FlapsLever", kFlapDetents[a.flapsDetent].lever);
    out.Set("FlapsIncrement", kFlapsIncrement);
    out.Set("Spoilers", a.spoilers);
    out.Set("PitotHeat", a.pitotHeat ? 1 : 0);
    out.Set("NavLights", a.navLights ? 1 : 0);
    out.Set("BeaconLights", a.beaconLights ? 1 : 0);
    out.Set("LandingLights", a.landingLights ? 1 : 0);
}

void WriteRadios(const Aircraft& a, RecordWriter& out) {
    out.Set("Nav1Freq", a.nav1Bcd);
    out.Set("AdfFreq", a.adfBcd);
    out.Set("AdfFreqExt", a.adfExtBcd);
    out.Set("Obs1", a.obs1Deg);
    out.Set("AltimeterSetting", Rounded(a.altimeterMb * kAltimeterScale));
    // Without reception, or on the ground, both needles read zero and both markers are off.
    const bool ils = a.ilsReceived && !a.onGround;
    const double height = a.HeightM();
    out.Set("Localizer", ils ? ils::LocalizerNeedle(a.runwayDistanceM, a.lateralOffsetM) : 0);
    out.Set("GlideSlope", ils ? ils::GlideSlopeNeedle(a.runwayDistanceM, height) : 0);
    out.Set("OuterMarker", ils && ils::MarkerReceived(ils::kOuterMarkerM, a.runwayDistanceM, height) ? 1 : 0);
    out.Set("DecisionMarker", ils && ils::MarkerReceived(ils::kMiddleMarkerM, a.runwayDistanceM, height) ? 1 : 0);
}

void WriteFuelAndLoad(const Aircraft& a, RecordWriter& out) {
    out.Set("ZeroFuelWeight", Rounded(a.zeroFuelWeightLb * kWeightScale));
    out.Set("FuelUnitWeight", Rounded(a.fuelLbPerGallon * kWeightScale));
    // Tank slots of the record: centre, left main, then right main in the fifth pair; the others
    // are absent on this aircraft.
    constexpr int kTankSlot[] = {0, 1, 4};
    // Every slot is written, so the absent tanks read zero level and zero capacity.
    for (int slot = 0; slot < kFuelTankWords / 2; ++slot) {
        double level = 0;
        double capacity = 0;
        for (std::size_t tank = 0; tank < a.tanks.size(); ++tank) {
            if (kTankSlot[tank] != slot) continue;
            capacity = a.tanks[tank].capacityGallons;
            // The level is a share of the capacity: 1249.36 of 1288 gallons gives 0.97 before
            // scaling.
            level = capacity > 0 ? a.tanks[tank].gallons / capacity : 0;
        }
        // Level and capacity form a pair, so slot 4, the right main, fills words 8 and 9.
        out.SetTankWord(2 * slot, Rounded(level * kFullTankLevel));
        out.SetTankWord(2 * slot + 1, Rounded(capacity));
    }
}

}  // namespace

void WriteFlightRecord(const Aircraft& aircraft, FsuipcModule& module) {
    RecordWriter out(module);
    WriteMotion(aircraft, out);
    WriteWeather(aircraft, out);
    WriteControls(aircraft, out);
    WriteRadios(aircraft, out);
    WriteFuelAndLoad(aircraft, out);
    module.SetPushbackState(aircraft.pushbackState);
}

}  // namespace crewcall
