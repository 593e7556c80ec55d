#include "sound/Channels.h"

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

Channels::Channels(AudioDevice& device, EventSink& events)
    : MediaPlayerOne(device, events, "cabin"),
      MediaPlayer1(device, events, "crew"),
      MediaPlayer2(device, events, "music", true) {
    // The music player rewinds before every play itself.
    MediaPlayer2.AutoRewind = false;
}

void Channels::PlayCabin(std::string file, bool wait) { PlayOn(MediaPlayerOne, std::move(file), wait); }

void Channels::PlayCrew(std::string file, bool wait) { PlayOn(MediaPlayer1, std::move(file), wait); }

bool Channels::CabinBusy() const { return IsBusy(MediaPlayerOne); }

bool Channels::CrewBusy() const { return IsBusy(MediaPlayer1); }

bool Channels::MusicBusy() const { return IsBusy(MediaPlayer2); }

}  // namespace crewcall
