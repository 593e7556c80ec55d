#include "ui/IniFile.h"

#include "common/Convert.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace crewcall {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

// "[name]", blanks allowed around it; the name runs to the last "]" of the line.
std::optional<std::string_view> SectionNameOf(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.front() != '[') return std::nullopt;
    const std::size_t close = text.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return text.substr(1, close - 1);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
    std::size_t valueStart;  // where the text after "=" begins in the line
};

std::optional<KeyLine> KeyOf(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(text.substr(0, equals));
    if (key.empty() || key.front() == ';' || key.front() == '[') return std::nullopt;
    return KeyLine{key, Trim(text.substr(equals + 1)), equals + 1};
}

// A value in matching quotes stands for what is between them.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A value must stay on its own line.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

// The whole file; nullopt, with why, when it exists but is not to be read: a link or anything but
// a regular file (which may lead into a file the user does not own), one too large for settings,
// or one that cannot be read. A missing file is empty.
std::optional<std::string> ReadWholeFile(const std::string& fileName, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(fileName, ec);
    if (status.type() == fs::file_type::not_found) return std::string();
    if (status.type() == fs::file_type::symlink) why = "it is a symbolic link";
    else if (!ec && status.type() != fs::file_type::regular) why = "it is not a regular file";
    else if (fs::file_size(fileName, ec) > IniFile::kLargestBytes)
        why = "it is larger than " + std::to_string(IniFile::kLargestBytes / (1024 * 1024)) + " MB";
    if (!why.empty()) return std::nullopt;
    why = "it cannot be read";
    if (ec) return std::nullopt;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) contents.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    why.clear();
    return contents;
}

}  // namespace

std::string SafeSectionName(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        if (c == '[') c = '(';
        else if (c == ']') c = ')';
        else if (c == '\r' || c == '\n') c = ' ';
    }
    return safe;
}

// A key is made safe the same way, since a key line that began with a bracket would read as a
// section; and trimmed, as a key is read.
std::string SafeKeyName(std::string_view key) { return std::string(Trim(SafeSectionName(key))); }

IniFile::IniFile(std::string fileName, Files& files) : fileName_(std::move(fileName)), files_(files) {
    const std::optional<std::string> contents = ReadWholeFile(fileName_, refusal_);
    if (contents) Parse(*contents);
}

void IniFile::Parse(const std::string& contents) {
    const std::size_t firstBreak = contents.find('\n');
    if (firstBreak != std::string::npos) newLine_ = firstBreak > 0 && contents[firstBreak - 1] == '\r' ? "\r\n" : "\n";

    std::size_t start = 0;
    while (start < contents.size()) {
        const std::size_t end = contents.find('\n', start);
        Line line;
        if (end == std::string::npos) {
            // A last line ending in a lone carriage return ends as if with a line feed.
            const bool cr = contents.back() == '\r';
            line.text = contents.substr(start, contents.size() - start - (cr ? 1 : 0));
            // Built, then moved in: GCC 12 warns falsely (-Wrestrict) on assigning the literal.
            line.eol = std::string(cr ? "\r" : "");
            start = contents.size();
        } else {
            const bool crlf = end > start && contents[end - 1] == '\r';
            line.text = contents.substr(start, end - start - (crlf ? 1 : 0));
            line.eol = crlf ? "\r\n" : "\n";
            start = end + 1;
        }
        std::string_view text = line.text;
        if (lines_.empty() && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
        if (const auto name = SectionNameOf(text)) headers_.push_back({lines_.size(), std::string(*name)});
        lines_.push_back(std::move(line));
    }
}

std::size_t IniFile::FindSection(std::string_view section) const {
    const std::string name = SafeSectionName(section);
    for (const Header& header : headers_)
        if (SameName(header.name, name)) return header.line;
    return npos;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const Header& header : headers_)
        if (FindSection(header.name) == header.line) names.push_back(header.name);
    return names;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    const std::size_t header = FindSection(section);
    return header != npos && FindKey(header, key) != npos;
}

std::size_t IniFile::SectionEnd(std::size_t headerLine) const {
    for (const Header& header : headers_)
        if (header.line > headerLine) return header.line;
    return lines_.size();
}

std::size_t IniFile::FindKey(std::size_t headerLine, std::string_view key) const {
    const std::size_t end = SectionEnd(headerLine);
    for (std::size_t i = headerLine + 1; i < end; ++i) {
        const auto line = KeyOf(lines_[i].text);
        if (line && SameName(line->key, key)) return i;
    }
    return npos;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    const std::size_t header = FindSection(section);
    if (header == npos) return std::string(defaultValue);
    const std::size_t found = FindKey(header, SafeKeyName(key));
    if (found == npos) return std::string(defaultValue);
    return std::string(Unquote(KeyOf(lines_[found].text)->value));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    std::string text = ReadString(section, key, "");
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");
    std::int32_t value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::InsertLine(std::size_t at, std::string text) {
    // The line before gets a whole line break: none, or a lone carriage return on the last line.
    if (at > 0 && lines_[at - 1].eol.find('\n') == std::string::npos) lines_[at - 1].eol = newLine_;
    const bool isHeader = SectionNameOf(text).has_value();
    for (Header& header : headers_)
        if (header.line >= at) ++header.line;
    if (isHeader) {
        const auto place = std::find_if(headers_.begin(), headers_.end(), [&](const Header& h) { return h.line > at; });
        headers_.insert(place, Header{at, std::string(*SectionNameOf(text))});
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), newLine_});
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string name = SafeSectionName(section);
    const std::string keyName = SafeKeyName(key);
    const std::string text = OneLine(value);

    const std::size_t header = FindSection(name);
    if (header == npos) {
        InsertLine(lines_.size(), "[" + name + "]");
        InsertLine(lines_.size(), keyName + "=" + text);
        return;
    }
    if (const std::size_t found = FindKey(header, keyName); found != npos) {
        std::string& line = lines_[found].text;
        line = line.substr(0, KeyOf(line)->valueStart) + text;
        return;
    }
    std::size_t lastKey = header;
    for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (KeyOf(lines_[i].text)) lastKey = i;
    InsertLine(lastKey + 1, keyName + "=" + text);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, IntToStr(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string IniFile::Contents() const {
    std::string contents;
    for (const Line& line : lines_) {
        contents += line.text;
        contents += line.eol;
    }
    return contents;
}

// A file without a write permission for anyone was made read-only by its owner: it is not saved
// over, even where its folder would let a new file take its place.
bool SettingsFileIsReadOnly(const std::string& fileName) {
    std::error_code ec;
    const fs::perms perms = fs::status(fileName, ec).permissions();
    if (ec || perms == fs::perms::unknown) return false;
    return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

void IniFile::Save() {
    if (!refusal_.empty()) throw EIniFileException("Unable to write to " + fileName_ + ": " + refusal_ + ", so it is kept as it is");
    if (SettingsFileIsReadOnly(fileName_)) throw EIniFileException("Unable to write to " + fileName_ + ": the file is read-only");
    if (!files_.ReplaceFile(fileName_, Contents()))
        throw EIniFileException("Unable to write to " + fileName_ + ": " + files_.LastFailure());
}

}  // namespace crewcall
