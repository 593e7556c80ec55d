/*
 * Reads a CSV trace whole, then plays its rows into the module as time moves on. Parse resolves
 * each header name to an offset and width once and holds every value to that width, so TracePlayer
 * can write without further lookups. The ms column is not kept among the columns, so cell c of a
 * line belongs to column c - 1. TracePlayer holds references to the trace and the module, so both
 * must outlive it, and it only moves forward.
 */
#include "sim/Trace.h"

#include "link/FlightFields.h"
#include "link/HotKeys.h"
#include "sim/FsuipcModule.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace crewcall {

namespace {

class TraceError : public std::runtime_error {
public:
    TraceError(const std::string& source, int line, const std::string& what)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + what) {}
};

// Blank text gives an empty string. '\r' counts as blank, which removes the rest of a CRLF line
// ending.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ',')) cells.push_back(Trim(cell));
    // getline yields no cell after a final comma: "0,5," would give two cells, so the empty third
    // is added here.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    int base = 10;
    // Needs at least one character after the prefix; a bare "0x" is read as decimal and refused at
    // the 'x'.
    if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        // Tested after every digit, so value * base stays far from overflowing however long the
        // text is. The limit still leaves room for any 32-bit value, signed or unsigned.
        if (value > (std::int64_t{1} << 40)) return std::nullopt;
    }
    return negative ? -value : value;
}

// A value fits a field when it is representable in the field's width, signed or unsigned.
bool FitsWidth(std::int64_t value, std::uint32_t bytes) {
    // One byte takes -128 to 255, so a trace may write the same bits as -1 or as 255.
    const std::int64_t bits = 8 * static_cast<std::int64_t>(bytes);
    return value >= -(std::int64_t{1} << (bits - 1)) && value < (std::int64_t{1} << bits);
}

Trace::Column ColumnFor(const std::string& name, const std::string& source, int line) {
    if (name == "PushbackState") return {name, kPushbackStateOffset, 4};
    if (const FlightFieldInfo* field = FindFlightField(name)) return {name, field->offset, field->bytes};
    throw TraceError(source, line, "unknown column '" + name + "'");
}

// Names are separated by blanks and kept in their written order; an empty cell gives no presses.
std::vector<Trace::KeyPress> ParseKeys(const std::string& cell, const std::string& source, int line) {
    std::vector<Trace::KeyPress> keys;
    std::stringstream stream(cell);
    std::string word;
    while (stream >> word) {
        const HotKey* found = nullptr;
        for (const HotKey& key : kHotKeys)
            if (word == key.name) found = &key;
        if (!found) throw TraceError(source, line, "unknown key '" + word + "' (keys: ShiftC, Num0 .. Num4)");
        keys.push_back({found->code, found->shift});
    }
    return keys;
}

}  // namespace

Trace Trace::Parse(std::istream& in, const std::string& source) {
    Trace trace;
    std::string text;
    int line = 0;
    bool haveHeader = false;
    int keysColumn = -1;
    std::int64_t lastMs = std::numeric_limits<std::int64_t>::min();
    while (std::getline(in, text)) {
        ++line;
        const std::string trimmed = Trim(text);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const std::vector<std::string> cells = SplitCells(trimmed);
        if (!haveHeader) {
            if (cells.empty() || cells[0] != "ms") throw TraceError(source, line, "the header must start with 'ms'");
            for (std::size_t c = 1; c < cells.size(); ++c) {
                for (std::size_t d = 1; d < c; ++d)
                    if (cells[d] == cells[c]) throw TraceError(source, line, "column '" + cells[c] + "' appears twice");
                if (cells[c] == "Keys") {
                    keysColumn = static_cast<int>(c);
                    // A placeholder that keeps columns and cells in step. Its value in each row
                    // stays empty, so TracePlayer never calls WriteValue with a width of 0, which
                    // would throw.
                    trace.columns_.push_back({"Keys", 0, 0});
                } else {
                    trace.columns_.push_back(ColumnFor(cells[c], source, line));
                }
            }
            haveHeader = true;
            continue;
        }
        // The extra one is the ms cell: with two columns, three cells are accepted and a fourth is
        // refused.
        if (cells.size() > trace.columns_.size() + 1)
            throw TraceError(source, line, "more cells than the header has columns");
        Row row;
        row.line = line;
        const auto ms = ParseInteger(cells[0]);
        if (!ms || *ms < 0) throw TraceError(source, line, "'" + cells[0] + "' is not a time in ms");
        // Equal times are allowed; such rows are applied in file order.
        if (*ms < lastMs) throw TraceError(source, line, "time goes backwards");
        row.ms = lastMs = *ms;
        // All values start empty, so a row with fewer cells than the header leaves the remaining
        // fields unchanged.
        row.values.resize(trace.columns_.size());
        for (std::size_t c = 1; c < cells.size(); ++c) {
            const Column& column = trace.columns_[c - 1];
            if (static_cast<int>(c) == keysColumn) {
                row.keys = ParseKeys(cells[c], source, line);
                continue;
            }
            if (cells[c].empty()) continue;
            const auto value = ParseInteger(cells[c]);
            if (!value) throw TraceError(source, line, column.name + ": '" + cells[c] + "' is not an integer");
            if (!FitsWidth(*value, column.bytes))
                throw TraceError(source, line, column.name + ": " + cells[c] + " does not fit " +
                                                   std::to_string(column.bytes) + " bytes");
            row.values[c - 1] = value;
        }
        trace.rows_.push_back(std::move(row));
    }
    // A header without rows is accepted, and EndMs is then 0.
    if (!haveHeader) throw TraceError(source, line, "no header line");
    return trace;
}

Trace Trace::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open the trace");
    return Parse(in, path);
}

TracePlayer::TracePlayer(const Trace& trace, FsuipcModule& module) : trace_(trace), module_(module) {}

void TracePlayer::AdvanceTo(std::int64_t ms) {
    const auto& rows = trace_.Rows();
    const auto& columns = trace_.Columns();
    // next_ survives between calls, so each row is applied once. With rows at 0, 100 and 200,
    // AdvanceTo(150) applies the first two and a later AdvanceTo(120) does nothing.
    for (; next_ < rows.size() && rows[next_].ms <= ms; ++next_) {
        const Trace::Row& row = rows[next_];
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (row.values[c]) module_.WriteValue(columns[c].offset, columns[c].bytes, *row.values[c]);
        // Keys come after the row's values, so the flight data is up to date when a press is
        // marked. Only slots claimed by then are marked; a press is not kept for a later claim.
        for (const auto& key : row.keys) module_.PressKey(key.code, key.shift);
    }
}

}  // namespace crewcall
