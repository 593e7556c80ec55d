// The settings file: any file read, any writes made, and the saved file read again give back what
// was written, and each key stays in its section.
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "ports/Files.h"
#include "ui/IniFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace crewcall::fuzz {

namespace {

namespace fs = std::filesystem;

// The file's place for this process, and a replacement without the trip to the disk platter.
class ScratchFiles final : public Files {
public:
    ScratchFiles() : path_((fs::temp_directory_path() / ("crewcall-fuzz-" + std::to_string(::getpid()) + ".INI")).string()) {}
    ~ScratchFiles() override {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

    std::vector<std::string> List(const std::string&) override { return {}; }
    std::string ExecutablePath() override { return {}; }
    bool ReplaceFile(const std::string& path, const std::string& contents) override {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
        return true;
    }
    std::string LastFailure() override { return {}; }
    void RemoveTemporaries(const std::string&) override {}
    bool IsInstalledProgramFolder(const std::string&) override { return false; }
    bool CanWriteIn(const std::string&) override { return true; }
    bool MakeFolder(const std::string&) override { return true; }
    std::string UserFolder() override { return {}; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A value that no read of a written key can give: values never hold a line feed.
constexpr std::string_view kAbsent = "\n";

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The profile format has no way to write a key that is empty, starts a comment or holds the "="
// that ends it; such keys are left out of the round-trip rules.
bool FormatCanHold(const std::string& key) {
    const std::string name = SafeKeyName(key);
    return !name.empty() && name.front() != ';' && name.find('=') == std::string::npos;
}

}  // namespace

void SettingsFile(std::span<const std::uint8_t> input) {
    static ScratchFiles files;
    FuzzInput in(input);
    const std::string contents = in.Text(200);
    files.ReplaceFile(files.Path(), contents);
    IniFile ini(files.Path(), files);
    Require(ini.Contents() == contents, "an untouched file is kept byte for byte");

    // What each written key reads as right after its write, by section and key as the file
    // compares them.
    std::map<std::pair<std::string, std::string>, std::pair<std::pair<std::string, std::string>, std::string>> written;
    while (!in.Empty()) {
        const std::string section = in.Text(12);
        const std::string key = in.Text(12);
        const std::string value = in.Text(16);
        ini.WriteString(section, key, value);
        if (!FormatCanHold(key)) continue;
        const std::string read = ini.ReadString(section, key, kAbsent);
        Require(read != kAbsent, "a written key is found where it was written");
        written[{Lower(SafeSectionName(section)), Lower(SafeKeyName(key))}] = {{section, key}, read};
    }
    for (const auto& [name, entry] : written)
        Require(ini.ReadString(entry.first.first, entry.first.second, kAbsent) == entry.second,
                "a write leaves every other key as it was");

    ini.Save();
    const IniFile again(files.Path(), files);
    Require(again.Contents() == ini.Contents(), "the saved file reads back byte for byte");
    for (const auto& [name, entry] : written)
        Require(again.ReadString(entry.first.first, entry.first.second, kAbsent) == entry.second,
                "the saved file reads as the written one");

    // A last line ending in a lone carriage return reads as with a line feed.
    if (!contents.empty() && contents.back() == '\r') {
        files.ReplaceFile(files.Path(), contents + "\n");
        const IniFile withFeed(files.Path(), files);
        files.ReplaceFile(files.Path(), contents);
        const IniFile withReturn(files.Path(), files);
        for (const auto& [name, entry] : written)
            Require(withFeed.ReadString(entry.first.first, entry.first.second, kAbsent) ==
                        withReturn.ReadString(entry.first.first, entry.first.second, kAbsent),
                    "a last line's lone carriage return reads as a line feed");
    }
}

}  // namespace crewcall::fuzz
