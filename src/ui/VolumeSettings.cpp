/*
 * Copies the channel volumes between their players and the settings file, one key for each
 * channel.
 */
#include "ui/VolumeSettings.h"

namespace crewcall {

std::string_view VolumeKey(ChannelId id) {
    switch (id) {
    case ChannelId::Cabin: return "Cabin";
    case ChannelId::Crew: return "Crew";
    case ChannelId::Music: break;
    }
    // Music leaves the switch by break to reach this return, which also gives the function a
    // result after the switch.
    return "Music";
}

void LoadVolumes(const IniFile& ini, Channels& channels) {
    for (const ChannelId id : kChannelIds)
        channels.Player(id).SetVolume(ini.ReadInteger(kVolumeSection, VolumeKey(id), kFullVolume));
}

void SaveVolumes(IniFile& ini, const Channels& channels) {
    for (const ChannelId id : kChannelIds) ini.WriteInteger(kVolumeSection, VolumeKey(id), channels.Player(id).Volume());
}

}  // namespace crewcall
