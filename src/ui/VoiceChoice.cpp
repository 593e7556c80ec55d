/*
 * Reads the saved voice pack's name and tracks the user's choice by name, with an index worked out
 * on demand for the window.
 */
#include "ui/VoiceChoice.h"

#include "ui/IniFile.h"
#include "ui/SettingsLocation.h"

#include <algorithm>
#include <utility>

namespace crewcall {

std::string SavedVoice(Files& files) {
    return IniFile(ChooseSettingsFile(files, SettingsBesideExecutable(files)), files).ReadString(kVoiceSection, kVoiceKey, "");
}

void VoiceChoice::SetPacks(std::vector<std::string> names, std::string playing) {
    names_ = std::move(names);
    playing_ = std::move(playing);
    // Every call drops an earlier choice, so a switch is pending only after Choose picks another
    // pack.
    chosen_ = playing_;
}

int VoiceChoice::Index() const {
    const auto found = std::find(names_.begin(), names_.end(), chosen_);
    return found == names_.end() ? -1 : int(found - names_.begin());
}

bool VoiceChoice::Choose(int index) {
    if (index < 0 || std::size_t(index) >= names_.size()) return false;
    chosen_ = names_[std::size_t(index)];
    return true;
}

}  // namespace crewcall
