/*
 * Parses trace text into flat lists of changes and key presses, cut into moments, and replays them
 * into an FsuipcModule. The Reader takes the first line that is neither blank nor a comment as the
 * header and every later one as a row. A row appends to the lists and stores their sizes as its
 * moment's ends, so a moment begins where the one before it ended and entries must be appended in
 * time order. TracePlayer walks the moments forward once, relying on those ends. Malformed input
 * leaves as a TraceError naming source and line.
 */
#include "sim/trace/Trace.h"

#include "common/BoundedLines.h"
#include "common/QuotedText.h"
#include "link/FlightFields.h"
#include "link/HotKeys.h"
#include "sim/FsuipcModule.h"

#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace crewcall {

namespace {

// Values past this magnitude fit no field; the limit also keeps every value in a Change.
constexpr std::int64_t kLargestValue = std::int64_t{1} << 40;

class TraceError : public std::runtime_error {
public:
    TraceError(const std::string& source, int line, const std::string& what)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + what) {}
};

// The carriage return counts as blank, so lines ending in CR LF lose it when trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The cells of a line, trimmed; a trailing comma ends with an empty cell.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        const std::size_t comma = line.find(',');
        // Without a comma the count is npos, which takes the rest of the line, so the last cell
        // needs no separate case.
        cells.push_back(Trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) return cells;
        line.remove_prefix(comma + 1);
    }
}

// Accepts an optional sign and then digits up to the end of the text: "-0x1F" gives -31. Empty
// text, a lone sign, a stray character or a magnitude above kLargestValue gives nullopt.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    int base = 10;
    // The prefix counts only with something after it; a bare "0x" stays decimal and fails on the
    // x.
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
        // Checked after every digit, so value is at most 2^40 before the next multiplication and
        // the arithmetic cannot overflow 64 bits.
        if (value > kLargestValue) return std::nullopt;
    }
    return negative ? -value : value;
}

// A value fits a field when it is representable in the field's width, signed or unsigned.
bool FitsWidth(std::int64_t value, std::uint32_t bytes) {
    const std::int64_t bits = 8 * static_cast<std::int64_t>(bytes);
    // One byte takes -128 to 255 and two bytes -32768 to 65535, so a field can be written in
    // either reading.
    return value >= -(std::int64_t{1} << (bits - 1)) && value < (std::int64_t{1} << bits);
}

}  // namespace

// Reads the trace line by line, keeping only what changes.
class Trace::Reader {
public:
    Reader(std::istream& in, const std::string& source) : lines_(in, kLongestLine), source_(source) {}

    Trace Read() {
        bool haveHeader = false;
        while (NextLine()) {
            const std::string_view trimmed = Trim(text_);
            // A '#' starts a comment only as the first character that is not blank; later in a
            // line it is part of a cell.
            if (trimmed.empty() || trimmed[0] == '#') continue;
            // The cells are views into text_, valid only until NextLine overwrites it.
            const std::vector<std::string_view> cells = SplitCells(trimmed);
            if (haveHeader) {
                ReadRow(cells);
            } else {
                ReadHeader(cells);
                haveHeader = true;
            }
        }
        // Input of only blank and comment lines ends up here; a header without rows is accepted
        // and gives a trace without moments.
        if (!haveHeader) Fail("no header line");
        return std::move(trace_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw TraceError(source_, line_, what); }

    // The next line into text_, without its line feed; a line longer than the limit is refused
    // before it is held whole.
    bool NextLine() {
        try {
            const bool more = lines_.Next(text_);
            line_ = lines_.Number();
            return more;
        } catch (const std::length_error& error) {
            // The throw skipped the assignment above, so the number is fetched again for the
            // message to name the refused line.
            line_ = lines_.Number();
            Fail(error.what());
        }
    }

    void ReadHeader(const std::vector<std::string_view>& cells) {
        if (cells[0] != "ms") Fail("the header must start with 'ms'");
        for (std::size_t c = 1; c < cells.size(); ++c) {
            for (std::size_t d = 1; d < c; ++d)
                if (cells[d] == cells[c]) Fail("column " + QuotedText(cells[c]) + " appears twice");
            // The index counts cells, where 0 is always "ms", which frees 0 to mean that there is
            // no such column.
            if (cells[c] == "Keys") keysColumn_ = c;
            trace_.columns_.push_back(ColumnFor(cells[c]));
        }
        // The values start out empty rather than zero, so a column's first value is kept as a
        // change even when it is 0.
        current_.resize(trace_.columns_.size());
        changedAt_.resize(trace_.columns_.size(), kNever);
    }

    Column ColumnFor(std::string_view name) const {
        // The keys get a placeholder column so that cell c still belongs to column c - 1; its zero
        // width is never used, since ReadRow sends these cells to ReadKeys.
        if (name == "Keys") return {"Keys", 0, 0};
        if (name == "PushbackState") return {std::string(name), kPushbackStateOffset, 4};
        if (const FlightFieldInfo* field = FindFlightField(name)) return {std::string(name), field->offset, field->bytes};
        Fail("unknown column " + QuotedText(name));
    }

    void ReadRow(const std::vector<std::string_view>& cells) {
        const auto& columns = trace_.columns_;
        // The columns leave out "ms", hence the + 1. A shorter row is fine: its missing cells keep
        // their values, as empty ones do.
        if (cells.size() > columns.size() + 1) Fail("more cells than the header has columns");
        const std::int64_t ms = ReadTime(cells[0]);
        // Rows of one moment make one moment: a column changed twice in it keeps its last value.
        if (trace_.moments_.empty() || trace_.moments_.back().ms != ms) momentBegin_ = trace_.changes_.size();
        const std::size_t changesBefore = trace_.changes_.size();
        const std::size_t keysBefore = trace_.keys_.size();
        for (std::size_t c = 1; c < cells.size(); ++c) {
            if (c == keysColumn_) ReadKeys(cells[c]);
            else if (!cells[c].empty()) ReadValue(c - 1, cells[c]);
        }
        // Set before the early return, so a last row that changes nothing still extends the flight
        // to its time.
        trace_.endMs_ = ms;
        // A row that only overwrote changes of its own moment also returns here; the lists did not
        // grow, so the ends already stored remain right.
        if (trace_.changes_.size() == changesBefore && trace_.keys_.size() == keysBefore) return;
        // The ends are stored in 32 bits, so larger lists would wrap them.
        if (trace_.changes_.size() > std::numeric_limits<std::uint32_t>::max() ||
            trace_.keys_.size() > std::numeric_limits<std::uint32_t>::max())
            Fail("too many changes");
        if (trace_.moments_.empty() || trace_.moments_.back().ms != ms) trace_.moments_.push_back({ms, 0, 0});
        // With 3 changes at 0 ms and 2 more at 500 ms the ends are 3 and 5, so the second moment
        // owns entries 3 and 4.
        trace_.moments_.back().changesEnd = static_cast<std::uint32_t>(trace_.changes_.size());
        trace_.moments_.back().keysEnd = static_cast<std::uint32_t>(trace_.keys_.size());
    }

    std::int64_t ReadTime(std::string_view cell) {
        const auto ms = ParseInteger(cell);
        if (!ms || *ms < 0) Fail(QuotedText(cell) + " is not a time in ms");
        if (*ms > kLongestMs) Fail(QuotedText(cell) + " ms is beyond " + std::to_string(kLongestMs / 3600000) + " hours of flight");
        // Equal times pass, since several rows may describe one moment; the order is what lets the
        // player stop at the first moment still to come.
        if (*ms < lastMs_) Fail("time goes backwards");
        lastMs_ = *ms;
        return *ms;
    }

    // A value that repeats what its column already holds changes nothing and is not kept.
    void ReadValue(std::size_t column, std::string_view cell) {
        const Column& info = trace_.columns_[column];
        const auto value = ParseInteger(cell);
        if (!value) Fail(info.name + ": " + QuotedText(cell) + " is not an integer");
        if (!FitsWidth(*value, info.bytes))
            Fail(info.name + ": " + (cell.size() <= 40 ? std::string(cell) : QuotedText(cell)) + " does not fit " +
                 std::to_string(info.bytes) + " bytes");
        if (current_[column] == value) return;
        current_[column] = value;
        // An entry from momentBegin_ on belongs to the moment being read and is overwritten in
        // place. The second test rules out kNever, the largest index, for a column not yet
        // changed.
        if (changedAt_[column] >= momentBegin_ && changedAt_[column] < trace_.changes_.size()) {
            trace_.changes_[changedAt_[column]].value = *value;
            return;
        }
        // Taken before the append, so it is the index the new entry gets.
        changedAt_[column] = trace_.changes_.size();
        trace_.changes_.push_back({*value, column});
    }

    void ReadKeys(std::string_view cell) {
        while (!cell.empty()) {
            const std::size_t end = cell.find_first_of(" \t");
            const std::string_view word = cell.substr(0, end);
            cell.remove_prefix(end == std::string_view::npos ? cell.size() : end + 1);
            // Two separators in a row leave an empty word between them. A key named twice is
            // pressed twice: presses are not merged as values are.
            if (word.empty()) continue;
            const HotKey* found = nullptr;
            for (const HotKey& key : kHotKeys)
                if (word == key.name) found = &key;
            if (!found) Fail("unknown key " + QuotedText(word) + " (keys: ShiftC, Num0 .. Num4)");
            trace_.keys_.push_back({found->code, found->shift});
        }
    }

    BoundedLines lines_;
    // A reference, so the Reader must not outlive the string; Parse uses it only as a temporary.
    const std::string& source_;
    Trace trace_;
    std::string text_;
    int line_ = 0;
    std::size_t keysColumn_ = 0;  // 0: no keys column
    std::int64_t lastMs_ = 0;
    std::vector<std::optional<std::int64_t>> current_;  // each column's value so far
    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);
    std::vector<std::size_t> changedAt_;  // each column's last change, kNever before its first
    std::size_t momentBegin_ = 0;         // the first change of the moment being read
};

Trace Trace::Parse(std::istream& in, const std::string& source) { return Reader(in, source).Read(); }

Trace Trace::Load(const std::string& path) {
    // Binary mode leaves line endings as they are in the file; Trim handles the carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the trace");
    return Parse(in, path);
}

std::size_t Trace::MemoryBytes() const {
    // Capacity counts the reserved space too, not just the entries in use; the columns and their
    // names are left out.
    return moments_.capacity() * sizeof(Moment) + changes_.capacity() * sizeof(Change) +
           keys_.capacity() * sizeof(KeyPress);
}

// Both are kept by reference and must outlive the player.
TracePlayer::TracePlayer(const Trace& trace, FsuipcModule& module) : trace_(trace), module_(module) {}

// The position stays in next_ between calls, so no moment is played twice: an earlier ms does
// nothing, and a jump ahead plays all the moments in between.
void TracePlayer::AdvanceTo(std::int64_t ms) {
    const auto& moments = trace_.Moments();
    const auto& columns = trace_.Columns();
    for (; next_ < moments.size() && moments[next_].ms <= ms; ++next_) {
        const Trace::Moment& moment = moments[next_];
        const std::uint32_t changesBegin = next_ == 0 ? 0 : moments[next_ - 1].changesEnd;
        const std::uint32_t keysBegin = next_ == 0 ? 0 : moments[next_ - 1].keysEnd;
        // Values are written before the keys are pressed, so the module already has the moment's
        // values when a press reaches it.
        for (std::uint32_t i = changesBegin; i < moment.changesEnd; ++i) {
            const Trace::Change change = trace_.Changes()[i];
            const Trace::Column& column = columns[change.column];
            module_.WriteValue(column.offset, column.bytes, change.value);
        }
        for (std::uint32_t i = keysBegin; i < moment.keysEnd; ++i)
            module_.PressKey(trace_.Keys()[i].code, trace_.Keys()[i].shift);
    }
}

}  // namespace crewcall
