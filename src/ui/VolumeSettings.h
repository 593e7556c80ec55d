#pragma once
#include "sound/Channels.h"
#include "ui/IniFile.h"

#include <string_view>

namespace crewcall {

// The volume of each channel in a section of its own, "Volume", with the keys "Cabin", "Crew" and
// "Music" in percent. A file of an earlier version lacks the section: every channel then plays at
// 100 %. Values outside 0 to 100 are brought into it.
inline constexpr std::string_view kVolumeSection = "Volume";

std::string_view VolumeKey(ChannelId id);
void LoadVolumes(const IniFile& ini, Channels& channels);
void SaveVolumes(IniFile& ini, const Channels& channels);

}  // namespace crewcall
