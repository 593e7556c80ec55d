/*
 * Finds the voice packs installed with the program and settles which sound set to play.
 * ChooseSoundSet drives the rest: it gathers the packs, chooses one by saved name or language, and
 * offers its folder to FindSoundFolder as the last candidate, so that sounds in the working folder
 * or beside the program win over it.
 */
#include "platform/common/VoicePacks.h"

#include "platform/common/SoundFolder.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace crewcall {

namespace fs = std::filesystem;

namespace {

// The packs the program comes with, by the language they speak.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kPackLanguages{{
    {"en", "English"},
    {"ru", "Russian"},
}};

// Adds to what packs already holds: a name found by an earlier call keeps its folder, which makes
// the order of the calls in FindVoicePacks decide between packs of the same name.
void AddPacksIn(const fs::path& folder, std::vector<VoicePack>& packs) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that one entry whose type cannot be read is passed over without
        // ending the walk.
        std::error_code typeError;
        if (it->is_directory(typeError) && HoldsSounds(it->path())) found.push_back(it->path());
    }
    // Listed in a steady order, whatever order the folder gives.
    std::sort(found.begin(), found.end());
    for (const fs::path& pack : found) {
        const std::string name = pack.filename().string();
        const bool known = std::any_of(packs.begin(), packs.end(), [&](const VoicePack& p) { return p.name == name; });
        if (!known) packs.push_back({name, pack});
    }
}

// The result points into packs and lasts only while that vector is alive and unchanged. An empty
// name matches nothing.
const VoicePack* Named(const std::vector<VoicePack>& packs, std::string_view name) {
    const auto found = std::find_if(packs.begin(), packs.end(), [&](const VoicePack& p) { return !name.empty() && p.name == name; });
    return found == packs.end() ? nullptr : &*found;
}

}  // namespace

std::vector<VoicePack> FindVoicePacks(const fs::path& executable) {
    std::vector<VoicePack> packs;
    if (executable.empty()) return packs;
    AddPacksIn(executable.parent_path(), packs);
    AddPacksIn(InstalledDataFolder(executable) / "voices", packs);
    return packs;
}

const VoicePack* ChooseVoicePack(const std::vector<VoicePack>& packs, std::string_view chosen, std::string_view language) {
    // With "French" saved but not installed and the language "ru", the search goes on to
    // "Russian", then "English", then the first pack in the list.
    if (const VoicePack* pack = Named(packs, chosen)) return pack;
    for (const auto& [code, name] : kPackLanguages)
        if (language == code)
            if (const VoicePack* pack = Named(packs, name)) return pack;
    if (const VoicePack* pack = Named(packs, "English")) return pack;
    return packs.empty() ? nullptr : &packs.front();
}

SoundSetChoice ChooseSoundSet(const fs::path& executable, std::string_view savedVoice, std::string_view language) {
    SoundSetChoice choice;
    choice.packs = FindVoicePacks(executable);
    // pack points into choice.packs, so that list must not change until pack has been used for the
    // last time below.
    const VoicePack* pack = ChooseVoicePack(choice.packs, savedVoice, language);
    choice.folder = FindSoundFolder(SoundFolderCandidates(executable, pack ? pack->folder : fs::path()));
    // When an earlier candidate won, the sounds are not the pack's, and voice stays empty to say
    // so.
    if (pack && choice.folder == pack->folder) choice.voice = pack->name;
    return choice;
}

std::vector<std::string> VoicePackNames(const std::vector<VoicePack>& packs) {
    std::vector<std::string> names;
    for (const VoicePack& pack : packs) names.push_back(pack.name);
    return names;
}

}  // namespace crewcall
