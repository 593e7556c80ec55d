// The FlightGear bridge's conversion: stream samples to the flight-data record's raw encodings.
#include "sim/flightgear/FlightGearRecord.h"
#include "sim/flightgear/FlightGearStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

using F = FgField;

// A c172p standing on runway 08L at Honolulu, as the stream reports it, engine running.
FlightGearSample Parked() {
    // Fields not set here are expected to read as zero, and cases that change nothing depend on
    // it: "no centre tank" and "no reversers reported" both expect 0 from values this function
    // never assigns. Changing a value below also changes the expected numbers of the cases that
    // read it unchanged.
    FlightGearSample s;
    s[F::ElapsedS] = 120;
    // 16.7 ft is 5.09 m, which the whole-metre altitude field holds as 5. The ground elevation
    // keeps a fraction instead: 3.94 x 256 = 1008.64, rounded to 1009.
    s[F::AltitudeFt] = 16.7;
    s[F::GroundElevationM] = 3.94;
    s[F::OutsideDegc] = 27.5;
    s[F::SurfaceDegc] = 27.7;
    s[F::Wow0] = s[F::Wow1] = s[F::Wow2] = 1;
    s[F::ParkingBrake] = 1;
    // GearRetractable stays unset, so this is a fixed gear; the retractable cases have to set it
    // before the lever or position values count.
    s[F::GearDown] = 1;
    s[F::GearPosition] = 1;
    // The flaps increment is this share of the full lever travel: 0.333 x 16383 = 5455.5, rounded
    // to 5456. With no detent reported it falls back to a third, 16383 / 3 = 5461.
    s[F::FlapsFirstDetent] = 0.333;
    s[F::Nav1Mhz] = 109.5;
    s[F::Obs1Deg] = 89;
    // Chosen to have both a thousands digit and a tenth, because the record splits them off:
    // 0x0234 holds the hundreds, tens and units, and the extension 0x0105 holds the 1 in its high
    // byte and the 5 in its low byte.
    s[F::AdfKhz] = 1234.5;
    s[F::AltimeterHpa] = 1013.25;
    // 45000 s is 12.5 hours, so the expected hour of 12 also shows that the fraction is dropped
    // and not rounded up.
    s[F::LocalDayS] = 45000;
    // Zero-fuel weight is the total less the fuel: (2300 - 240) x 256 = 527360.
    s[F::WeightLb] = 2300;
    s[F::FuelLb] = 240;
    s[F::FuelDensityPpg] = 6.0;
    // A tank level is the filled share of its capacity scaled by 8388608 (2 to the 23rd): 20 / 28
    // gives 5991863. The capacity must therefore be set along with the contents.
    s[F::Tank0Gal] = s[F::Tank1Gal] = 20;
    s[F::Tank0CapacityGal] = s[F::Tank1CapacityGal] = 28;
    return s;
}

// Converts the whole sample on each call and returns the first value with a matching name, so
// callers can look fields up in any order.
std::int64_t Field(const FlightGearSample& sample, std::string_view name) {
    for (const RecordValue& value : ConvertFlightGearSample(sample))
        if (value.field == name) return value.value;
    // The failure is recorded here because the 0 returned below would otherwise satisfy each case
    // that expects 0, hiding a misspelt or dropped field. It is non-fatal, so the remaining cases
    // still run.
    ADD_FAILURE() << "no field " << name;
    return 0;
}

struct Case {
    const char* what;
    // An empty function checks the parked values as they stand.
    std::function<void(FlightGearSample&)> change;
    const char* field;
    std::int64_t expected;
};

// Each case changes the parked sample and names one field of the record with the value it must hold.
const std::vector<Case> kCases = {
    {"ground speed kt to m/s x 65536", [](auto& s) { s[F::GroundSpeedKt] = 10; }, "GroundSpeed", 337146},
    {"altitude ft to whole metres, rounded down", [](auto& s) { s[F::AltitudeFt] = 1000; }, "Altitude", 304},
    {"parked altitude", [](auto&) {}, "Altitude", 5},
    {"ground elevation m x 256", [](auto&) {}, "GroundAltitude", 1009},
    {"climb fps to m/s x 256", [](auto& s) { s[F::VerticalSpeedFps] = 10; }, "VerticalSpeed", 780},
    {"descent is negative", [](auto& s) { s[F::VerticalSpeedFps] = -12.5; }, "VerticalSpeed", -975},
    {"indicated airspeed x 128", [](auto& s) { s[F::IndicatedKt] = 85.5; }, "IndicatedAirspeed", 10944},
    {"true airspeed x 128", [](auto& s) { s[F::TrueKt] = 90; }, "TrueAirspeed", 11520},
    {"outside temperature x 256", [](auto&) {}, "OutsideTemp", 7040},
    {"surface temperature x 256", [](auto&) {}, "SurfaceTemp", 7091},
    {"below freezing", [](auto& s) { s[F::OutsideDegc] = -40.25; }, "OutsideTemp", -10304},
    {"flaps lever 0..1 to 0..16383", [](auto& s) { s[F::FlapsLever] = 1; }, "FlapsLever", 16383},
    {"flaps position", [](auto& s) { s[F::FlapsPosition] = 0.5; }, "FlapsPosition", 8192},
    {"flaps increment from the first detent", [](auto&) {}, "FlapsIncrement", 5456},
    {"flaps increment without detents: three steps", [](auto& s) { s[F::FlapsFirstDetent] = 0; }, "FlapsIncrement", 5461},
    {"retractable gear lever up", [](auto& s) { s[F::GearRetractable] = 1; s[F::GearDown] = 0; }, "GearLever", 0},
    {"retractable gear lever down", [](auto& s) { s[F::GearRetractable] = 1; }, "GearLever", 16383},
    {"retractable gear in transit", [](auto& s) { s[F::GearRetractable] = 1; s[F::GearPosition] = 0.25; }, "GearPosition", 4096},
    {"fixed gear reports the lever down", [](auto& s) { s[F::GearDown] = 0; }, "GearLever", 16383},
    {"fixed gear reports the gear down", [](auto& s) { s[F::GearPosition] = 0; }, "GearPosition", 16383},
    {"parking brake set", [](auto&) {}, "ParkingBrake", 32767},
    {"parking brake released", [](auto& s) { s[F::ParkingBrake] = 0; }, "ParkingBrake", 0},
    {"on ground on all wheels", [](auto&) {}, "OnGround", 1},
    {"on ground on one wheel", [](auto& s) { s[F::Wow0] = s[F::Wow2] = 0; }, "OnGround", 1},
    {"in the air", [](auto& s) { s[F::Wow0] = s[F::Wow1] = s[F::Wow2] = 0; }, "OnGround", 0},
    {"full throttle", [](auto& s) { s[F::Throttle] = 1; }, "Throttle", 16384},
    {"full reverse", [](auto& s) { s[F::Throttle] = 1; s[F::Reverser] = 1; }, "Throttle", -4096},
    {"NAV1 113.05 MHz", [](auto& s) { s[F::Nav1Mhz] = 113.05; }, "Nav1Freq", 0x1305},
    {"NAV1 109.50 MHz", [](auto&) {}, "Nav1Freq", 0x0950},
    {"ADF 1234.5 kHz", [](auto&) {}, "AdfFreq", 0x0234},
    {"ADF 1234.5 kHz extension", [](auto&) {}, "AdfFreqExt", 0x0105},
    {"ADF 350 kHz", [](auto& s) { s[F::AdfKhz] = 350; }, "AdfFreq", 0x0350},
    {"ADF 350 kHz extension", [](auto& s) { s[F::AdfKhz] = 350; }, "AdfFreqExt", 0},
    {"altimeter hPa x 16", [](auto&) {}, "AltimeterSetting", 16212},
    {"local hour from the day's seconds", [](auto&) {}, "LocalHour", 12},
    {"last second of the day", [](auto& s) { s[F::LocalDayS] = 86399; }, "LocalHour", 23},
    {"OBS", [](auto&) {}, "Obs1", 89},
    {"zero-fuel weight lb x 256", [](auto&) {}, "ZeroFuelWeight", 527360},
    {"fuel unit weight lb/gal x 256", [](auto&) {}, "FuelUnitWeight", 1536},
    {"left tank level", [](auto&) {}, "FuelTanks2", 5991863},
    {"left tank capacity", [](auto&) {}, "FuelTanks3", 28},
    {"right tank level", [](auto&) {}, "FuelTanks8", 5991863},
    {"right tank capacity", [](auto&) {}, "FuelTanks9", 28},
    {"no centre tank", [](auto&) {}, "FuelTanks1", 0},
    {"third tank is the centre", [](auto& s) { s[F::Tank2Gal] = 50; s[F::Tank2CapacityGal] = 100; }, "FuelTanks0", 4194304},
    {"spoilers", [](auto& s) { s[F::Spoilers] = 1; }, "Spoilers", 16383},
    {"lights", [](auto& s) { s[F::LandingLights] = 1; }, "LandingLights", 1},
    {"beacon", [](auto& s) { s[F::Beacon] = 1; }, "BeaconLights", 1},
    {"pitot heat", [](auto& s) { s[F::PitotHeat] = 1; }, "PitotHeat", 1},
    {"outer marker", [](auto& s) { s[F::OuterMarker] = 1; }, "OuterMarker", 1},
    {"middle marker is the decision marker", [](auto& s) { s[F::MiddleMarker] = 1; }, "DecisionMarker", 1},
    {"the inner marker is no decision marker", [](auto& s) { s[F::InnerMarker] = 1; }, "DecisionMarker", 0},
    {"no reversers reported", [](auto&) {}, "ReverseAvail", 0},
};

TEST(FlightGearConversion, EachFieldFromTheSample) {
    for (const Case& c : kCases) {
        // A fresh sample for each case keeps one case's change from leaking into the next.
        FlightGearSample sample = Parked();
        c.change(sample);
        EXPECT_EQ(Field(sample, c.field), c.expected) << c.what;
    }
}

// On an ILS: FlightGear's needles point to the course and to the path, full scale at +-1.
FlightGearSample OnIls(double localizerNorm, double glideSlopeNorm) {
    FlightGearSample s = Parked();
    // Takes the weight off all three wheels, since a single one still down counts as on the
    // ground.
    s[F::Wow0] = s[F::Wow1] = s[F::Wow2] = 0;
    // Both needles need these flags; the test without signal clears them in turn.
    s[F::Nav1InRange] = s[F::Nav1Loc] = s[F::Nav1HasGs] = s[F::Nav1GsInRange] = 1;
    s[F::Nav1LocNorm] = localizerNorm;
    s[F::Nav1GsNorm] = glideSlopeNorm;
    return s;
}

// The record's localizer needle is positive right of the course (the crew then calls "left"), the
// glide-slope needle positive below the path (the crew calls "higher"); full scale is 127.
TEST(FlightGearConversion, NeedlesLeftRightAboveBelow) {
    struct Needles {
        const char* where;
        double localizerNorm, glideSlopeNorm;
        std::int64_t localizer, glideSlope;
    };
    // The localizer changes sign and the glide slope keeps it: 0.4 x 127 = 50.8 becomes -51, and
    // 0.5 x 127 = 63.5 becomes 64. Halves round away from zero, as -64 shows. Input beyond full
    // scale is held at 127, so -1.3 does not give 165.
    const Needles cases[] = {
        {"established", 0, 0, 0, 0},
        {"left of the course: needle to the right", 0.4, 0, -51, 0},
        {"right of the course: needle to the left", -0.4, 0, 51, 0},
        {"below the path: needle up", 0, 0.5, 0, 64},
        {"above the path: needle down", 0, -0.5, 0, -64},
        {"far right and far low: full scale", -1.3, 1.6, 127, 127},
    };
    for (const Needles& c : cases) {
        const FlightGearSample sample = OnIls(c.localizerNorm, c.glideSlopeNorm);
        EXPECT_EQ(Field(sample, "Localizer"), c.localizer) << c.where;
        EXPECT_EQ(Field(sample, "GlideSlope"), c.glideSlope) << c.where;
    }
}

TEST(FlightGearConversion, NeedlesCentredWithoutSignal) {
    // Both needles are deflected by 0.8 throughout this test, so a 0 can come only from the
    // cleared flags. Losing the station centres the glide slope too, although its own flags are
    // still set.
    FlightGearSample noLocalizer = OnIls(0.8, 0.8);
    noLocalizer[F::Nav1InRange] = 0;
    EXPECT_EQ(Field(noLocalizer, "Localizer"), 0);
    EXPECT_EQ(Field(noLocalizer, "GlideSlope"), 0);
    FlightGearSample vor = OnIls(0.8, 0.8);
    vor[F::Nav1Loc] = vor[F::Nav1HasGs] = 0;
    EXPECT_EQ(Field(vor, "Localizer"), 0);
    EXPECT_EQ(Field(vor, "GlideSlope"), 0);
    // Losing only the glide slope must leave the localizer working: 0.8 x 127 = 101.6, hence -102.
    FlightGearSample noGlideSlope = OnIls(0.8, 0.8);
    noGlideSlope[F::Nav1GsInRange] = 0;
    EXPECT_EQ(Field(noGlideSlope, "Localizer"), -102);
    EXPECT_EQ(Field(noGlideSlope, "GlideSlope"), 0);
}

TEST(FlightGearConversion, EveryRecordFieldIsConverted) {
    const auto values = ConvertFlightGearSample(Parked());
    // The 22 are the fuel tank values, FuelTanks0 to FuelTanks21, which close the list.
    EXPECT_EQ(values.size(), 34u + 22u);
    EXPECT_EQ(values.front().field, "ParkingBrake");
    EXPECT_EQ(values.back().field, "FuelTanks21");
}

// The bridge reads the stream by position: its field list must be the protocol file's chunks.
TEST(FlightGearStream, FieldsFollowTheShippedProtocol) {
    std::ifstream in(CREWCALL_SOURCE_DIR "/data/flightgear/Protocol/crewcall.xml");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // Matches each name element in document order, wherever it stands in the file, so a name added
    // for another purpose would shift the comparison.
    const std::regex chunkName("<name>([^<]*)</name>");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), chunkName); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    // Has to be fatal, as the loop below indexes names up to the field count. The extra one is the
    // aircraft's name, which comes last.
    ASSERT_EQ(names.size(), kFlightGearFieldCount + 1);
    for (std::size_t i = 0; i < kFlightGearFieldCount; ++i) EXPECT_EQ(names[i], FlightGearChunkNames()[i]) << "field " << i;
    EXPECT_EQ(names.back(), kAircraftChunkName);
}

TEST(FlightGearStream, ParsesALineAndRefusesBadOnes) {
    std::string line = "12.5";
    // Starts at 1 because "12.5" is already field 0. The line is left without a newline so that
    // the checks below can append to it.
    for (std::size_t i = 1; i < kFlightGearFieldCount; ++i) line += i == 1 ? ",42.25" : ",0";
    const FlightGearSample sample = ParseFlightGearLine(line + "\n");
    EXPECT_DOUBLE_EQ(sample[F::ElapsedS], 12.5);
    EXPECT_DOUBLE_EQ(sample[F::GroundSpeedKt], 42.25);

    EXPECT_EQ(sample.aircraft, "") << "a recording from before the stream named the aircraft";
    EXPECT_EQ(ParseFlightGearLine(line + ",c172p\n").aircraft, "c172p");
    // One value past the aircraft is too many, just as a short or empty line is too few.
    EXPECT_THROW(ParseFlightGearLine(line + ",c172p,0"), std::invalid_argument);
    EXPECT_THROW(ParseFlightGearLine("12.5,1,2"), std::invalid_argument);
    EXPECT_THROW(ParseFlightGearLine(""), std::invalid_argument);
    try {
        // Swaps only field 1 for a word: ",42.25" is 6 characters long, so the rest resumes at the
        // next comma. The field count stays right, and the refusal can come only from the word.
        ParseFlightGearLine("12.5,fast" + line.substr(line.find(",42.25") + 6));
        FAIL() << "a word is not a number";
    } catch (const std::invalid_argument& error) {
        // The message must name the chunk at fault, so that a bad line can be traced to its field.
        EXPECT_NE(std::string(error.what()).find("ground-speed-kt"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace crewcall
