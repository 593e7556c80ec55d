/*
 * Gives cabin, crew and music a player each and starts cabin and crew files through one shared
 * sequence of open and play. Chain plays use the same sequence but hand a failed open to
 * ChainReport, so the next file still gets its turn. Crew plays, chained or not, tell OnCrewPlay
 * first.
 */
#include "sound/Channels.h"

#include "common/Errors.h"

#include <utility>

namespace crewcall {

namespace {

void PlayOn(TMediaPlayer& player, std::string file, bool wait) {
    player.FileName = std::move(file);
    player.Open();
    player.Wait = wait;
    player.Play();
}

bool IsBusy(const TMediaPlayer& player) { return player.Mode() == mpPlaying; }

}  // namespace

std::string_view ChannelName(ChannelId id) {
    switch (id) {
    case ChannelId::Cabin: return "cabin";
    case ChannelId::Crew: return "crew";
    case ChannelId::Music: return "music";
    }
    return "";
}

Channels::Channels(AudioDevice& device, EventSink& events)
    : MediaPlayerOne(device, events, std::string(ChannelName(ChannelId::Cabin))),
      MediaPlayer1(device, events, std::string(ChannelName(ChannelId::Crew))),
      MediaPlayer2(device, events, std::string(ChannelName(ChannelId::Music)), true) {
    // The music player rewinds before every play itself.
    MediaPlayer2.AutoRewind = false;
}

void Channels::PlayCabin(std::string file, bool wait) { PlayOn(MediaPlayerOne, std::move(file), wait); }

void Channels::PlayCrew(std::string file, bool wait) {
    // Called before the file is moved into the player, and so also for a file that then fails to
    // open.
    if (OnCrewPlay) OnCrewPlay(file);
    PlayOn(MediaPlayer1, std::move(file), wait);
}

void Channels::PlayCabinChain(const std::vector<std::string>& files) {
    // Only the last file plays without waiting: three files get wait, wait, no wait. An empty list
    // plays nothing.
    for (std::size_t i = 0; i < files.size(); ++i) PlayInChain(MediaPlayerOne, files[i], i + 1 < files.size());
}

void Channels::PlayCrewInChain(std::string file, bool wait) {
    if (OnCrewPlay) OnCrewPlay(file);
    PlayInChain(MediaPlayer1, std::move(file), wait);
}

void Channels::PlayInChain(TMediaPlayer& player, std::string file, bool wait) {
    try {
        PlayOn(player, std::move(file), wait);
    } catch (const EMCIDeviceError& error) {
        if (!ChainReport) throw;
        ChainReport(error.what());
    }
}

bool Channels::CabinBusy() const { return IsBusy(MediaPlayerOne); }

bool Channels::CrewBusy() const { return IsBusy(MediaPlayer1); }

bool Channels::MusicBusy() const { return IsBusy(MediaPlayer2); }

TMediaPlayer& Channels::Player(ChannelId id) {
    // Casting const away is valid because this overload is only called on a Channels that is not
    // const.
    return const_cast<TMediaPlayer&>(static_cast<const Channels&>(*this).Player(id));
}

const TMediaPlayer& Channels::Player(ChannelId id) const {
    switch (id) {
    case ChannelId::Cabin: return MediaPlayerOne;
    case ChannelId::Crew: return MediaPlayer1;
    case ChannelId::Music: break;
    }
    // Music leaves the switch to return here, which also gives the compiler a value on every path.
    return MediaPlayer2;
}

}  // namespace crewcall
