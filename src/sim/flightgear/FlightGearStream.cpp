#include "sim/flightgear/FlightGearStream.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace crewcall {

const std::array<std::string_view, kFlightGearFieldCount>& FlightGearChunkNames() {
    static constexpr std::array<std::string_view, kFlightGearFieldCount> kNames = {
#define CREWCALL_FG_NAME(field, chunk) chunk,
        CREWCALL_FLIGHTGEAR_FIELDS(CREWCALL_FG_NAME)
#undef CREWCALL_FG_NAME
    };
    return kNames;
}

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

double Number(std::string_view text, std::size_t index) {
    const std::string_view cell = Trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size())
        throw std::invalid_argument("field " + std::to_string(index + 1) + " (" +
                                    std::string(FlightGearChunkNames()[index]) + ") is not a number: '" +
                                    std::string(cell) + "'");
    return value;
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
        if (index == kFlightGearFieldCount) sample.aircraft = std::string(Trimmed(cell));
        ++index;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (index != kFlightGearFieldCount && index != kFlightGearFieldCount + 1)
        throw std::invalid_argument("a sample has " + std::to_string(kFlightGearFieldCount + 1) + " fields, this one " +
                                    std::to_string(index));
    return sample;
}

}  // namespace crewcall
