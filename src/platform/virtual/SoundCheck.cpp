/*
 * Collects sound names from a phrase table, and tells which names of such a list have no regular
 * file in a sound folder.
 */
#include "platform/virtual/SoundCheck.h"

#include "platform/common/SoundPath.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace crewcall {

namespace {

// Searching backwards from position 0 can match only at the very start of the name.
bool IsUsersOwn(const std::string& name) { return name.rfind("Airline\\", 0) == 0 || name.rfind("Aircraft\\", 0) == 0; }

}  // namespace

std::vector<std::string> SoundNamesFromPhraseTable(const std::string& phraseTable) {
    std::ifstream table(phraseTable);
    if (!table) throw std::runtime_error("cannot read the phrase table " + phraseTable);
    std::vector<std::string> names;
    for (std::string line; std::getline(table, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        // Without a tab the whole line is the name.
        const std::string name = line.substr(0, line.find('\t'));
        if (!IsUsersOwn(name)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> MissingSounds(const std::string& soundFolder, const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        const auto path = ResolveSoundPath(soundFolder, name);
        // The error code keeps a failed look at the file from throwing; the name then counts as
        // missing.
        std::error_code ec;
        if (!path || !std::filesystem::is_regular_file(*path, ec)) missing.push_back(name);
    }
    return missing;
}

}  // namespace crewcall
