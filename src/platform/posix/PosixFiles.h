#pragma once
#include "ports/Files.h"

#include <string>
#include <vector>

namespace crewcall {

// Folder listings and the executable's path on a POSIX system. Patterns are written as the
// system writes them: backslash folders, "*" and "?" wildcards, letter case ignored.
class PosixFiles final : public Files {
public:
    // Listings are taken relative to baseFolder: the working folder unless a headless run points
    // it at its sound folder.
    explicit PosixFiles(std::string baseFolder = ".");

    // Entries of the folder, relative to the base folder, whose names match the last element of
    // the pattern, in the order the folder lists them; hidden entries and folders included. A
    // missing folder lists nothing.
    std::vector<std::string> List(const std::string& pattern) override;
    // From /proc/self/exe; empty when it cannot be read.
    std::string ExecutablePath() override;
    // Writes a hidden temporary file in the same folder, flushes it to the disk, renames it over
    // path and flushes the folder. A path that is a symbolic link has its target replaced. The
    // new file keeps the old one's permissions.
    bool ReplaceFile(const std::string& path, const std::string& contents) override;
    std::string LastFailure() override { return lastFailure_; }
    // The hidden temporary files named after path.
    void RemoveTemporaries(const std::string& path) override;
    // A folder under /usr, /opt, /bin, /sbin or /snap, or a "bin" folder of an installed layout
    // (the program's data in "../share/crewcall").
    bool IsInstalledProgramFolder(const std::string& folder) override;
    // A writable folder where the effective user may create files.
    bool CanWriteIn(const std::string& folder) override;
    bool MakeFolder(const std::string& folder) override;
    // $XDG_CONFIG_HOME/crewcall, else ~/.config/crewcall.
    std::string UserFolder() override;

private:
    // Keeps the reason of the error in errno and answers false.
    bool Failed();

    std::string baseFolder_;
    std::string lastFailure_;
};

// Whether name matches pattern ("*" any run of characters, "?" one character), letter case
// ignored.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

}  // namespace crewcall
