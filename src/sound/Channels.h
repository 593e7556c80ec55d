#pragma once
#include "sound/MediaPlayer.h"

#include <string>

namespace crewcall {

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

    bool CabinBusy() const;
    bool CrewBusy() const;
    bool MusicBusy() const;
};

}  // namespace crewcall
