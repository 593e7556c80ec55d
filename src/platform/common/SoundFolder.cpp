/*
 * Picks the folder to play sounds from: SoundFolderCandidates lists the places in order of
 * preference, and FindSoundFolder takes the first that HoldsSounds accepts.
 */
#include "platform/common/SoundFolder.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace crewcall {

namespace fs = std::filesystem;

namespace {

bool IsWavName(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".wav";
}

}  // namespace

bool HoldsSounds(const fs::path& folder) {
    std::error_code ec;
    // A folder that is absent or cannot be listed sets ec, which ends the loop, so it counts as
    // one without sounds.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (IsWavName(it->path()) && it->is_regular_file(typeError)) return true;
    }
    return false;
}

fs::path InstalledDataFolder(const fs::path& executable) {
    // Worked out on the text alone: "/usr/bin/crewcall" gives "/usr/bin/../share/crewcall" and
    // then "/usr/share/crewcall". The disk is not consulted, so symbolic links are not followed.
    return (executable.parent_path() / ".." / "share" / "crewcall").lexically_normal();
}

std::vector<fs::path> SoundFolderCandidates(const fs::path& executable, const fs::path& voicePack) {
    std::vector<fs::path> candidates{fs::path(".")};
    if (!executable.empty()) candidates.push_back(executable.parent_path());
    if (!voicePack.empty()) candidates.push_back(voicePack);
    return candidates;
}

fs::path FindSoundFolder(const std::vector<fs::path>& candidates) {
    const auto found = std::find_if(candidates.begin(), candidates.end(), HoldsSounds);
    return found == candidates.end() ? fs::path(".") : *found;
}

}  // namespace crewcall
