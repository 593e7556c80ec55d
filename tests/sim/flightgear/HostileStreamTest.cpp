// FlightGear's stream from whoever sends to the port: non-finite, absurd and endless input is
// refused before it reaches the record, and what is said about it stays short and in proportion
// to time.
#include "common/FaultLines.h"
#include "link/FlightFields.h"
#include "sim/flightgear/FlightGearRecording.h"
#include "sim/flightgear/FlightGearRanges.h"
#include "sim/flightgear/FlightGearRecord.h"
#include "sim/flightgear/FlightGearStream.h"
#include "sim/FsuipcModule.h"
#include "sim/RecordingLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace crewcall {
namespace {

using F = FgField;

// A sample line with every field 0 but the given one.
std::string LineWith(F field, const std::string& value) {
    std::string line;
    for (std::size_t i = 0; i < kFlightGearFieldCount; ++i) {
        if (i > 0) line += ',';
        line += i == std::size_t(field) ? value : "0";
    }
    return line;
}

bool Printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

FlightGearFault FaultOf(const std::string& line) {
    try {
        ParseFlightGearLine(line);
    } catch (const FlightGearLineError& error) {
        EXPECT_LT(std::string(error.what()).size(), 120u) << error.what();
        EXPECT_TRUE(Printable(error.what())) << error.what();
        return error.Fault();
    }
    ADD_FAILURE() << "accepted: " << line.substr(0, 80);
    return FlightGearFault::FieldCount;
}

TEST(FlightGearHostileStream, NonFiniteAndAbsurdValuesAreRefused) {
    const struct {
        F field;
        const char* value;
        FlightGearFault fault;
    } cases[] = {
        {F::AltitudeFt, "nan", FlightGearFault::NotANumber},
        {F::AltitudeFt, "inf", FlightGearFault::NotANumber},
        {F::AltitudeFt, "-infinity", FlightGearFault::NotANumber},
        {F::AltitudeFt, "1e308", FlightGearFault::OutOfRange},
        {F::AltitudeFt, "1e400", FlightGearFault::NotANumber},
        {F::LocalDayS, "NaN", FlightGearFault::NotANumber},
        {F::LocalDayS, "-1", FlightGearFault::OutOfRange},
        {F::OuterMarker, "2", FlightGearFault::OutOfRange},
        {F::KeyShiftC, "nan", FlightGearFault::NotANumber},
        {F::GroundSpeedKt, "-1e20", FlightGearFault::OutOfRange},
        {F::Obs1Deg, "9.2e18", FlightGearFault::OutOfRange},
        {F::AdfKhz, "1e17", FlightGearFault::OutOfRange},
        {F::Tank0CapacityGal, "1e300", FlightGearFault::OutOfRange},
    };
    for (const auto& c : cases) EXPECT_EQ(FaultOf(LineWith(c.field, c.value)), c.fault) << c.value;
}

// Every field at either end of its range converts to a whole number that its record field holds.
TEST(FlightGearHostileStream, EveryValueInRangeFitsTheRecord) {
    for (std::size_t i = 0; i < kFlightGearFieldCount; ++i) {
        const FlightGearFieldRange range = FlightGearRange(F(i));
        for (double value : {range.lowest, range.highest}) {
            FlightGearSample sample;
            sample[F::Tank0CapacityGal] = 1;
            sample[F::Nav1InRange] = sample[F::Nav1Loc] = sample[F::Nav1HasGs] = sample[F::Nav1GsInRange] = 1;
            sample.values[i] = value;
            for (const RecordValue& converted : ConvertFlightGearSample(sample)) {
                const FlightFieldInfo* info = FindFlightField(converted.field);
                ASSERT_NE(info, nullptr);
                const std::int64_t bits = 8 * std::int64_t(info->bytes);
                EXPECT_GE(converted.value, -(std::int64_t{1} << (bits - 1))) << FlightGearChunkNames()[i] << " " << value;
                EXPECT_LT(converted.value, std::int64_t{1} << bits) << FlightGearChunkNames()[i] << " " << value;
            }
        }
    }
}

TEST(FlightGearHostileStream, JunkDatagramsAreQuotedShortAndEscaped) {
    std::mt19937 random(23);
    std::string junk(60 * 1024, '\0');
    for (char& c : junk) c = char(random());
    FaultOf(junk);
    FaultOf("\x1b[2J" + std::string(60000, 'x'));
    FaultOf(std::string(30000, ','));
    FaultOf(LineWith(F::AltitudeFt, "\x1b]0;owned\x07" + std::string(50000, '9')));
}

// Unique 60 KB junk datagrams, 1,000 a second for ten seconds of the bridge's clock: what is
// written about them is a few lines a second, whatever they hold.
TEST(FlightGearHostileStream, AFloodOfJunkSaysAFewLinesASecond) {
    std::mt19937 random(7);
    FaultLines refusals;
    std::size_t written = 0;
    std::string junk(60 * 1024, '0');
    for (char& c : junk) c = char(random() % 3 == 0 ? ',' : random());
    for (std::int64_t ms = 0; ms < 10000; ++ms) {
        for (std::size_t i = 0; i < 64; ++i) junk[i] = char(random());  // each one unlike the others
        try {
            ParseFlightGearLine(junk);
            ADD_FAILURE() << "junk accepted";
        } catch (const FlightGearLineError& error) {
            if (const auto line = refusals.Take(std::to_string(int(error.Fault())), error.what(), ms))
                written += line->size() + 1;
        }
    }
    EXPECT_LT(written, 3u * 10 * 160);
    EXPECT_GT(refusals.Held() + written, 0u);
}

std::string Recording(const std::vector<std::pair<std::string, std::string>>& samples) {
    std::string text = "# recorded\n";
    for (const auto& [elapsed, altitude] : samples) {
        std::string line = LineWith(F::AltitudeFt, altitude);
        text += elapsed + line.substr(1) + "\n";
    }
    return text;
}

std::string RefusalOf(const std::string& text) {
    FsuipcModule module;
    std::istringstream in(text);
    try {
        FlightGearRecording recording(in, "flight.stream", module);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "accepted";
}

TEST(FlightGearHostileRecording, RefusesNonFiniteValuesLongTimesAndLongLines) {
    EXPECT_NE(RefusalOf(Recording({{"0", "100"}, {"0.1", "nan"}})).find("flight.stream:3: field 5"), std::string::npos);
    EXPECT_NE(RefusalOf(Recording({{"0", "100"}, {"1e6", "100"}})).find("flight.stream:3: the elapsed time is beyond 48 hours"),
              std::string::npos);
    EXPECT_EQ(RefusalOf(Recording({{"10", "100"}, {std::to_string(10 + 48 * 3600), "100"}})), "accepted");
    const std::string longLine = Recording({{"0", "100"}}) + std::string(kLongestRecordingLine + 1, '0') + "\n";
    EXPECT_NE(RefusalOf(longLine).find("flight.stream:3: the line is longer than 65536 bytes"), std::string::npos);
}

// FlightGear's first samples while it loads carry an altitude of -9999 ft: left out, as the bridge
// leaves them out live, so that the flight starts at the first sample in range.
TEST(FlightGearHostileRecording, SamplesOutOfRangeAreLeftOut) {
    FsuipcModule module;
    std::istringstream loading(Recording({{"0", "-9999"}, {"0", "-9999"}, {"0.5", "100"}, {"0.7", "-9999"}, {"1.5", "120"}}));
    const FlightGearRecording recording(loading, "flight.stream", module);
    EXPECT_EQ(recording.RefusedSamples(), 3u);
    EXPECT_EQ(*recording.EndMs(), 1000);
    const std::string refusal = RefusalOf(Recording({{"0", "-9999"}, {"0.1", "-9999"}}));
    EXPECT_NE(refusal.find("no samples in range"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("flight.stream:2: field 5"), std::string::npos) << refusal;
}

// Ten minutes at 10 Hz whose altitude changes every sample and whose other fields hold.
TEST(FlightGearHostileRecording, HoldsMemoryInProportionToChanges) {
    std::vector<std::pair<std::string, std::string>> samples;
    constexpr std::size_t kSamples = 6000;
    for (std::size_t i = 0; i < kSamples; ++i) samples.push_back({std::to_string(i / 10.0), std::to_string(1000 + i % 2)});
    const std::string text = Recording(samples);
    FsuipcModule module;
    std::istringstream in(text);
    FlightGearRecording recording(in, "flight.stream", module);
    EXPECT_EQ(*recording.EndMs(), 599900);
    // 16 bytes a sample and 9 for each of its two changes (time and altitude), with room for the
    // vectors' growth: far below the 456 bytes a whole sample takes.
    EXPECT_LT(recording.MemoryBytes(), 2 * kSamples * (16 + 2 * 9) + kFlightGearFieldCount * 9);
    EXPECT_LT(recording.MemoryBytes(), kSamples * sizeof(FlightGearSample) / 6);

    recording.AdvanceTo(*recording.EndMs());
    const FlightFieldInfo* altitude = FindFlightField("Altitude");
    EXPECT_EQ(module.ReadValue(altitude->offset, altitude->bytes, altitude->isSigned), std::int64_t(std::floor(1001 * 0.3048)));
}

}  // namespace
}  // namespace crewcall
