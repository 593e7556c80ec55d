// The settings file and the log where another user or a careless one may have put anything in
// their place: a link into someone else's file, a folder, a pipe, a read-only file. Whatever is
// there, nothing is written through a link, a read-only file keeps its contents, nothing blocks,
// and the log and its older file stay within their limit.
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "ports/Files.h"
#include "ui/IniFile.h"
#include "ui/SaidLog.h"
#include "ui/SettingsLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace crewcall::fuzz {

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real file system without the trips to the disk: a replacement takes the old file's place
// by a rename, as the platforms' own does.
class PlaceFiles final : public Files {
public:
    explicit PlaceFiles(std::string userFolder) : userFolder_(std::move(userFolder)) {}
    std::vector<std::string> List(const std::string&) override { return {}; }
    std::string ExecutablePath() override { return {}; }
    bool ReplaceFile(const std::string& path, const std::string& contents) override {
        const std::string temporary = path + ".new";
        std::ofstream(temporary, std::ios::binary | std::ios::trunc) << contents;
        std::error_code ec;
        fs::rename(temporary, path, ec);
        if (ec) fs::remove(temporary, ec);
        return !ec;
    }
    std::string LastFailure() override { return "failed"; }
    void RemoveTemporaries(const std::string&) override {}
    bool IsInstalledProgramFolder(const std::string&) override { return false; }
    bool CanWriteIn(const std::string& folder) override { return ::access(folder.c_str(), W_OK) == 0; }
    bool MakeFolder(const std::string& folder) override {
        std::error_code ec;
        fs::create_directories(folder, ec);
        return fs::is_directory(folder, ec);
    }
    std::string UserFolder() override { return userFolder_; }

private:
    std::string userFolder_;
};

constexpr const char* kTheirs = "someone else's\n";

// Puts one of the things a place may hold at path.
void Prepare(const fs::path& path, std::uint8_t kind, const fs::path& victim, const std::string& text) {
    switch (kind % 7) {
    case 0: break;  // nothing
    case 1: std::ofstream(path, std::ios::binary) << text; break;
    case 2: fs::create_symlink(victim, path); break;
    case 3: fs::create_directory(path); break;
    case 4: ::mkfifo(path.c_str(), 0600); break;
    case 5:
        std::ofstream(path, std::ios::binary) << text;
        fs::permissions(path, fs::perms(0444));
        break;
    case 6: fs::create_symlink(path.string() + ".nowhere", path); break;
    }
}

}  // namespace

void SettingsAndLogPlace(std::span<const std::uint8_t> input) {
    FuzzInput in(input);
    const fs::path root = fs::temp_directory_path() / ("crewcall-fuzz-place-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    const fs::path program = root / "program";
    fs::create_directories(program);
    const fs::path victim = root / "victim";
    std::ofstream(victim, std::ios::binary) << kTheirs;

    const std::string settings = (program / "crewcall.INI").string();
    const std::string log = (program / "crewcall.log").string();
    const std::uint8_t settingsKind = in.Byte();
    Prepare(settings, settingsKind, victim, in.Text(64));
    Prepare(log, in.Byte(), victim, in.Text(64));
    Prepare(log + ".1", in.Byte(), victim, in.Text(64));
    const std::uintmax_t limit = 16 + in.Byte();
    const std::string readOnlyBefore = settingsKind % 7 == 5 ? FileText(settings) : "";

    PlaceFiles files((root / "home").string());
    const std::string chosen = ChooseSettingsFile(files, settings);
    IniFile ini(chosen, files);
    ini.WriteString("Common", "Key", in.Text(16));
    try {
        ini.Save();
    } catch (const EIniFileException&) {
    }

    SaidLog said(log, limit);
    while (!in.Empty())
        if (!said.Append(in.Text(24))) break;

    Require(FileText(victim) == kTheirs, "nothing is written through a link");
    if (settingsKind % 7 == 5) Require(FileText(settings) == readOnlyBefore, "a read-only settings file keeps its contents");
    for (const std::string& path : {log, log + ".1"}) {
        const fs::file_status status = fs::symlink_status(path, ec);
        if (fs::is_regular_file(status)) Require(fs::file_size(path, ec) <= std::max<std::uintmax_t>(limit, 64) + 25,
                                                 "the log stays within its limit");
    }
    fs::remove_all(root, ec);
}

}  // namespace crewcall::fuzz
