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
};

}  // namespace crewcall
