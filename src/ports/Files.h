#pragma once
#include <string>
#include <vector>

namespace crewcall {

// What the program needs of the file system beyond playing sounds.
class Files {
public:
    virtual ~Files() = default;
    // Entries of a folder matching a wildcard such as "Airline\*.wav", relative to the working
    // folder, in the order the file system lists them; the names only, without the folder.
    virtual std::vector<std::string> List(const std::string& pattern) = 0;
    // Full path of the running executable.
    virtual std::string ExecutablePath() = 0;
    // Gives the file at path the new contents in one step: they are written to a new file beside
    // it, which then takes the old file's place, so that a crash, a full disk or a power cut leaves
    // either the old file or the new one, never a mix. False when that could not be done; the old
    // file is then untouched.
    virtual bool ReplaceFile(const std::string& path, const std::string& contents) = 0;
    // Why the last ReplaceFile or MakeFolder failed, in the system's words ("Access is denied",
    // "No space left on device").
    virtual std::string LastFailure() = 0;
    // Removes what replacements of path left behind when they were killed half-way (their
    // temporary files); path itself stays.
    virtual void RemoveTemporaries(const std::string& path) = 0;
    // Whether folder is where an installed program lies (a system prefix such as /usr, "Program
    // Files"): nothing of a user's run belongs there, even when the rights allow it (root, an
    // administrator).
    virtual bool IsInstalledProgramFolder(const std::string& folder) = 0;
    // Whether a new file can be written in folder (an existing folder the user may write in).
    virtual bool CanWriteIn(const std::string& folder) = 0;
    // Creates folder and the folders above it that are missing; true when it exists afterwards.
    virtual bool MakeFolder(const std::string& folder) = 0;
    // The user's own folder for crewcall's files (the settings when the program's folder takes
    // no writes); empty when the system names none.
    virtual std::string UserFolder() = 0;
};

}  // namespace crewcall
