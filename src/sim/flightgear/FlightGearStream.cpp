/*
 * Parses one comma-separated line into a sample, or throws an error carrying the kind of fault.
 * Cells are checked from left to right, each number against the range at its own index, so the
 * first bad cell decides which fault is reported. The cell count and the aircraft name are checked
 * only once the whole line has been split.
 */
#include "sim/flightgear/FlightGearStream.h"

#include "common/QuotedText.h"
#include "sim/flightgear/FlightGearRanges.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace crewcall {

// Expands the same field list as the FgField enum, so a name's index is its field's value and the
// two cannot drift apart.
const std::array<std::string_view, kFlightGearFieldCount>& FlightGearChunkNames() {
    static constexpr std::array<std::string_view, kFlightGearFieldCount> kNames = {
#define CREWCALL_FG_NAME(field, chunk) chunk,
        CREWCALL_FLIGHTGEAR_FIELDS(CREWCALL_FG_NAME)
#undef CREWCALL_FG_NAME
    };
    return kNames;
}

namespace {

// The result points into the text passed in and is valid only as long as that text is.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Counts from 1 for the reader: index 0 becomes "field 1 (elapsed-s)".
std::string FieldName(std::size_t index) {
    return "field " + std::to_string(index + 1) + " (" + std::string(FlightGearChunkNames()[index]) + ")";
}

// A cell as a finite number inside its field's range: "nan", "inf" and 1e308 fit a double but
// no aircraft, and would turn into undefined whole numbers in the record.
double Number(std::string_view text, std::size_t index) {
    const std::string_view cell = Trimmed(text);
    double value = 0;
    // from_chars skips no leading blanks, hence the trimming, and stops quietly at the first
    // character it cannot use. Comparing end with the cell's end is what refuses "12abc".
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value))
        throw FlightGearLineError(FlightGearFault::NotANumber,
                                  FieldName(index) + " is not a number: " + QuotedText(cell));
    const FlightGearFieldRange range = FlightGearRange(FgField(index));
    // Both limits are themselves allowed, so a flag of exactly 0 or 1 passes.
    if (value < range.lowest || value > range.highest)
        throw FlightGearLineError(FlightGearFault::OutOfRange, FieldName(index) + " is out of range: " +
                                                                   QuotedText(cell));
    return value;
}

// An aircraft name goes into the settings as a section name: short and printable only.
bool PlainName(std::string_view name) {
    if (name.size() > kLongestAircraftName) return false;
    // Where char is signed, bytes from 0x80 up are negative; the cast makes them compare as large
    // values, so non-ASCII text is refused. An empty name passes, as a line without one needs.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

}  // namespace

FlightGearSample ParseFlightGearLine(std::string_view line) {
    line = Trimmed(line);
    FlightGearSample sample;
    std::size_t index = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string_view cell = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        if (index < kFlightGearFieldCount) sample.values[index] = Number(cell, index);
        // Cells past the name are counted but not stored, so the error can give the line's real
        // number of fields.
        if (index == kFlightGearFieldCount) sample.aircraft = std::string(Trimmed(cell));
        ++index;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Accepts 57 cells, or 58 with the name. A comma after the last number makes an empty 58th
    // cell, which reads as no name.
    if (index != kFlightGearFieldCount && index != kFlightGearFieldCount + 1)
        throw FlightGearLineError(FlightGearFault::FieldCount, "a sample has " + std::to_string(kFlightGearFieldCount + 1) +
                                                                   " fields, this one " + std::to_string(index));
    if (!PlainName(sample.aircraft))
        throw FlightGearLineError(FlightGearFault::AircraftName, "the aircraft name is not a plain name of at most " +
                                                                     std::to_string(kLongestAircraftName) + " characters: " +
                                                                     QuotedText(sample.aircraft));
    return sample;
}

}  // namespace crewcall
