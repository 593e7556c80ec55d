#pragma once
#include "ports/Files.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// A settings file that could not be written; the text is "Unable to write to <file name>: " and
// the reason.
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings file in the profile format: "[Section]" lines and "Key=Value" lines.
//
// Reading: section and key names are compared without regard to letter case; the first section
// of a name and the first key of a name in it count; names and values are trimmed of blanks, and a
// value in matching quotes loses them. Lines before the first section, lines without "=" and
// lines starting with ";" are no keys. A missing file, section or key, or a value that is not an
// integer, gives the default.
//
// Writing: each write replaces the value of its key's line, or adds the key after the last key of
// its section, or adds the section at the end; every other line stays as it was, byte for byte.
// Writes collect in memory; Save puts them all into the file in one step, so that a failure at
// any moment leaves the old file whole.
class IniFile {
public:
    // A settings file holds a few kilobytes; one of several megabytes is not read (it could hold
    // millions of sections).
    static constexpr std::uintmax_t kLargestBytes = 8 * 1024 * 1024;

    // Reads the file now. A missing file reads as empty; one that exists but cannot be read, is a
    // link or not a regular file, or is over kLargestBytes gives the defaults and refuses to be
    // saved over, so its contents are never lost. A read-only file is read but not saved over.
    IniFile(std::string fileName, Files& files);

    // Why the file was not read (empty when it was, or when it is missing).
    const std::string& Refusal() const { return refusal_; }

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal, or hexadecimal after "0x"/"0X" in a text longer than two characters.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // An integer other than 0; the default counts as 1 or 0.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // The names of the sections, in file order, each name once.
    std::vector<std::string> Sections() const;
    bool HasKey(std::string_view section, std::string_view key) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    // "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Replaces the file with the contents written so far, in one step. Throws EIniFileException,
    // with the system's reason, when that fails; the file on disk is then the old one.
    void Save();

    // The whole file as it would be saved.
    std::string Contents() const;

private:
    struct Line {
        std::string text;  // without its line break
        std::string eol;   // "\r\n", "\n", or for the last line "\r" or "" (no break)
    };
    struct Header {
        std::size_t line;
        std::string name;
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void Parse(const std::string& contents);
    std::size_t FindSection(std::string_view section) const;
    std::size_t SectionEnd(std::size_t headerLine) const;
    std::size_t FindKey(std::size_t headerLine, std::string_view key) const;
    void InsertLine(std::size_t at, std::string text);

    std::string fileName_;
    Files& files_;
    std::string refusal_;
    std::string newLine_ = "\r\n";
    std::vector<Line> lines_;
    std::vector<Header> headers_;  // the section lines, in file order
};

// The section name a free text gives, such as an aircraft's file name: brackets would end the
// name early or start another section, and line breaks would start another line, so '[' becomes
// '(', ']' becomes ')', and carriage return and line feed become a blank.
std::string SafeSectionName(std::string_view name);

// The key name a write uses and a read looks for: brackets and line breaks replaced as in a section
// name, so that no key can ever become a section header or another line, and blanks trimmed.
std::string SafeKeyName(std::string_view key);

// Whether the file exists without a write permission for anyone: its owner made it read-only.
bool SettingsFileIsReadOnly(const std::string& fileName);

}  // namespace crewcall
