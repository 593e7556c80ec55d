#pragma once
#include "ports/Files.h"

#include <string>
#include <vector>

namespace crewcall {

// Folder listings, the executable's path and settings-file replacement on Windows. Names are the
// system's own: backslash folders, wildcards and letter case as the file system treats them.
class WinFiles final : public Files {
public:
    // Every entry matching the pattern, relative to the working folder, in the order the file
    // system lists them: hidden and system entries and folders included. A missing folder lists
    // nothing.
    std::vector<std::string> List(const std::string& pattern) override;
    // Empty when the system cannot tell it.
    std::string ExecutablePath() override;
    // Writes a temporary file in the same folder, flushes it to the disk and moves it over path,
    // the move itself written through. A read-only target is not replaced.
    bool ReplaceFile(const std::string& path, const std::string& contents) override;
    // The system's message for the error of the last call that failed.
    std::string LastFailure() override { return lastFailure_; }
    // The temporary files "<path>.<process>.tmp" beside path.
    void RemoveTemporaries(const std::string& path) override;
    // Tried by creating a file there that goes away when closed: the rights the system grants this
    // user, not the folder's attributes, decide.
    // A folder inside "Program Files" (either of them) or the Windows folder.
    bool IsInstalledProgramFolder(const std::string& folder) override;
    bool CanWriteIn(const std::string& folder) override;
    bool MakeFolder(const std::string& folder) override;
    // %APPDATA%\crewcall.
    std::string UserFolder() override;

private:
    // Keeps the system's message for the calling thread's last error and answers false.
    bool Failed();

    std::string lastFailure_;
};

}  // namespace crewcall
