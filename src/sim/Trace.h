#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace crewcall {

class FsuipcModule;

// A recorded flight: from each row's time on, the simulator reports the row's values.
// CSV; '#' starts a comment line; the header names "ms" then flight-data fields, and optionally
// "PushbackState" and "Keys". An empty cell keeps the previous value. Values are integers in the
// raw simulator encodings, decimal or 0x-hex. "Keys" lists the hot keys pressed at that moment.
class Trace {
public:
    struct Column {
        std::string name;
        std::uint32_t offset = 0;
        std::uint32_t bytes = 0;
    };
    struct KeyPress {
        std::uint8_t code;
        std::uint8_t shift;
    };
    struct Row {
        std::int64_t ms = 0;
        int line = 0;
        std::vector<std::optional<std::int64_t>> values;  // one per column
        std::vector<KeyPress> keys;
    };

    // Reads a trace; a malformed one is refused with "<source>:<line>: <what is wrong>".
    static Trace Parse(std::istream& in, const std::string& sourceName);
    static Trace Load(const std::string& path);

    const std::vector<Column>& Columns() const { return columns_; }
    const std::vector<Row>& Rows() const { return rows_; }
    std::int64_t EndMs() const { return rows_.empty() ? 0 : rows_.back().ms; }

private:
    std::vector<Column> columns_;
    std::vector<Row> rows_;
};

// Plays a trace into the simulator stand-in as virtual time passes.
class TracePlayer {
public:
    TracePlayer(const Trace& trace, FsuipcModule& module);
    // Applies every row whose time has come, in order.
    void AdvanceTo(std::int64_t ms);
    std::int64_t EndMs() const { return trace_.EndMs(); }

private:
    const Trace& trace_;
    FsuipcModule& module_;
    std::size_t next_ = 0;
};

}  // namespace crewcall
