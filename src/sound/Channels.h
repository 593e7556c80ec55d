#pragma once
#include "sound/MediaPlayer.h"
#include "sound/PackLanguage.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// The channels by what they carry, for what is said of each one (its volume, what it plays).
enum class ChannelId { Cabin, Crew, Music };
inline constexpr std::array kChannelIds = {ChannelId::Cabin, ChannelId::Crew, ChannelId::Music};
// "cabin", "crew" or "music": the channel's name in the events of its plays.
std::string_view ChannelName(ChannelId id);

// The three sound channels of the main window. Each is a player of its own, so a play on one
// neither stops nor waits for the others; a channel is busy while its player is playing.
class Channels {
public:
    Channels(AudioDevice& device, EventSink& events);

    TMediaPlayer MediaPlayerOne;  // cabin
    TMediaPlayer MediaPlayer1;    // crew
    TMediaPlayer MediaPlayer2;    // music: no automatic rewind, reports pause, resume and stop

    // Opens the file on the channel, cutting off what it was playing, and plays it; with wait,
    // returns when the file has played to its end. A file that cannot be opened throws
    // EMCIDeviceError and leaves the channel not busy.
    void PlayCabin(std::string file, bool wait);
    void PlayCrew(std::string file, bool wait);

    // Plays one file of a chain (a composed announcement, a checklist line, a word of a spoken
    // number). A file that cannot be opened goes to ChainReport and counts as played, so the chain
    // goes on with its next file instead of starting over on every later step. Without a
    // ChainReport the error ends the step as for any play.
    void PlayCrewInChain(std::string file, bool wait);
    // A composed cabin announcement: each file played to its end, the last one left playing.
    void PlayCabinChain(const std::vector<std::string>& files);
    std::function<void(const std::string& text)> ChainReport;
    // Told of every file the crew channel is about to play, so that what the crew said last can be
    // said again.
    std::function<void(const std::string& file)> OnCrewPlay;

    bool CabinBusy() const;
    bool CrewBusy() const;
    bool MusicBusy() const;

    TMediaPlayer& Player(ChannelId id);
    const TMediaPlayer& Player(ChannelId id) const;

    // The language the sound set speaks, which decides how numbers are composed from its words.
    PackLanguage Language() const { return language_; }
    void SetLanguage(PackLanguage language) { language_ = language; }

private:
    PackLanguage language_ = PackLanguage::Russian;
    void PlayInChain(TMediaPlayer& player, std::string file, bool wait);
};

}  // namespace crewcall
