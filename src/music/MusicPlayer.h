#pragma once
#include "parts/PartContext.h"

#include <cstdint>
#include <string>

namespace crewcall {

// Background music on its own channel (MediaPlayer2), from the numbered music files or the audio
// CD. UpdateMusic makes the channel follow the cabin programme's wish, MusicOn; the handlers of the
// five music controls prepare the channel but never start it.
class MusicPlayer {
public:
    explicit MusicPlayer(PartContext& context) : context_(context) {}

    // Once per tick: pauses while music is not wanted, resumes, and starts the next play when the
    // file or the disc has ended, choosing the file by the mode and the repeat count.
    void UpdateMusic();

    void cbSourceChange();
    void cbModeChange();
    void Edit6Change();
    void Edit7Change();
    void Edit2Change();

    // Opens the channel on a music file, stopped at its start.
    void OpenFile(const std::string& name);
    // Stops the channel, enables the track edit and opens the CD.
    void PrepareCd();

    // Plays of the current file counted against the repeat count.
    std::int32_t MusicRepeatCount() const { return repeatCount_; }
    void ResetRepeatCount() { repeatCount_ = 1; }

private:
    TMediaPlayer& Channel() const { return context_.channels.MediaPlayer2; }
    void StartPlay(int source);
    void PlayFromTrack();
    void PrepareRandomFile();
    // The quantity or the repeat count changed: a new file, unless the CD plays.
    void RedrawUnlessCd();

    PartContext& context_;
    std::int32_t repeatCount_ = 1;
};

}  // namespace crewcall
