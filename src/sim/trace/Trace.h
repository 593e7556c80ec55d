#pragma once
#include "sim/RecordingLimits.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace crewcall {

class FsuipcModule;

// A recorded flight: from each row's time on, the simulator reports the row's values.
// CSV; '#' starts a comment line; a UTF-8 byte-order mark may open the file; the header names "ms"
// then flight-data fields, and optionally "PushbackState" and "Keys". An empty cell keeps the
// previous value. Values are integers in the raw simulator encodings, decimal or 0x-hex. "Keys"
// lists the hot keys pressed at that moment.
//
// Only what changes is kept: a cell that is empty or repeats its column's value costs nothing, a
// row that changes nothing and presses no key costs nothing, and rows of one time are one moment.
// Each moment costs 16 bytes, each change 8 and each key press 2, whatever the number of columns:
// since a change takes at least two bytes of the file, never more than four times the file's size,
// and a recorded flight, whose values mostly hold, a small part of it.
class Trace {
public:
    static constexpr std::int64_t kLongestMs = kLongestRecordingMs;
    static constexpr std::size_t kLongestLine = kLongestRecordingLine;

    struct Column {
        std::string name;
        std::uint32_t offset = 0;
        std::uint32_t bytes = 0;
    };
    struct KeyPress {
        std::uint8_t code;
        std::uint8_t shift;
    };
    // One value that changes: 40-bit values and the column index packed into 8 bytes.
    struct Change {
        std::int64_t value : 48;
        std::uint64_t column : 16;
    };
    // A moment at which something changes; its changes and key presses run up to the given ends.
    struct Moment {
        std::int64_t ms = 0;
        std::uint32_t changesEnd = 0;
        std::uint32_t keysEnd = 0;
    };

    // Reads a trace; a malformed one is refused with "<source>:<line>: <what is wrong>", quoting at
    // most a few dozen characters of what it found, unprintable bytes escaped.
    static Trace Parse(std::istream& in, const std::string& sourceName);
    static Trace Load(const std::string& path);

    const std::vector<Column>& Columns() const { return columns_; }
    const std::vector<Moment>& Moments() const { return moments_; }
    const std::vector<Change>& Changes() const { return changes_; }
    const std::vector<KeyPress>& Keys() const { return keys_; }
    std::int64_t EndMs() const { return endMs_; }
    // The bytes the kept moments, changes and key presses take.
    std::size_t MemoryBytes() const;

private:
    class Reader;

    std::vector<Column> columns_;
    std::vector<Moment> moments_;
    std::vector<Change> changes_;
    std::vector<KeyPress> keys_;
    std::int64_t endMs_ = 0;
};

// Plays a trace into the simulator stand-in as virtual time passes.
class TracePlayer {
public:
    TracePlayer(const Trace& trace, FsuipcModule& module);
    // Applies every moment whose time has come, in order.
    void AdvanceTo(std::int64_t ms);
    std::int64_t EndMs() const { return trace_.EndMs(); }

private:
    const Trace& trace_;
    FsuipcModule& module_;
    std::size_t next_ = 0;
};

}  // namespace crewcall
