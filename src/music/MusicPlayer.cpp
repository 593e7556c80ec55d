/*
 * Keeps the music channel in step with the music flag and the music controls. UpdateMusic looks at
 * the channel's mode and pauses it, resumes it or passes a stopped one to StartPlay. StartPlay
 * plays whatever FileName and DeviceType the last OpenFile or PrepareCd left, unless a new file is
 * due. The control handlers only stop or load the channel, so a change is heard once UpdateMusic
 * next finds it stopped.
 */
#include "music/MusicPlayer.h"

#include "common/Convert.h"
#include "common/Random.h"
#include "sound/ComposedNames.h"

namespace crewcall {

void MusicPlayer::UpdateMusic() {
    TMediaPlayer& channel = Channel();
    if (!context_.state.MusicOn) {
        // Only a playing channel may be paused here: Pause on a paused one resumes it, as the last
        // step below relies on.
        if (channel.Mode() == mpPlaying) channel.Pause();
        return;
    }
    const int source = context_.controls.cbSource.ItemIndex();
    if (source == ItemIndex::kNoMusic) return;
    if (channel.Mode() == mpStopped) StartPlay(source);
    // Paused while music was not wanted: resume where it stopped.
    if (channel.Mode() == mpPaused) channel.Pause();
}

void MusicPlayer::StartPlay(int source) {
    WindowControls& controls = context_.controls;
    TMediaPlayer& channel = Channel();
    if (source == ItemIndex::kFile) {
        ++repeatCount_;
        // With Edit7 at 3, a file drawn here plays at counts 1, 2 and 3; the next start makes the
        // count 4 and draws again. In other modes the count also returns to 1, but the same file
        // goes on.
        if (StrToInt(controls.Edit7.Text()) < repeatCount_) {
            if (controls.cbMode.ItemIndex() == ItemIndex::kChanging)
                channel.FileName = MusicFile(RandomBelow(StrToInt(controls.Edit6.Text())));
            repeatCount_ = 1;
        }
    }
    channel.Open();
    channel.Rewind();
    channel.Play();
    if (source == ItemIndex::kCd) PlayFromTrack();
}

// The disc plays from its first track; skip on to the chosen one, or to the last the disc has.
void MusicPlayer::PlayFromTrack() {
    TMediaPlayer& channel = Channel();
    const std::int32_t track = StrToInt(context_.controls.Edit2.Text());
    // Track 3 takes two steps; track 1 or lower takes none.
    for (std::int32_t i = 1; i < track; ++i) {
        channel.Wait = true;
        channel.Next();
        channel.Play();
    }
    channel.Wait = false;
}

void MusicPlayer::OpenFile(const std::string& name) {
    TMediaPlayer& channel = Channel();
    channel.FileName = name;
    // Replaces the dtCDAudio that PrepareCd may have left, before Open uses it.
    channel.DeviceType = dtAutoSelect;
    channel.Open();
}

void MusicPlayer::PrepareRandomFile() { OpenFile(MusicFile(RandomBelow(StrToInt(context_.controls.Edit6.Text())))); }

void MusicPlayer::PrepareCd() {
    TMediaPlayer& channel = Channel();
    channel.Stop();
    context_.controls.Edit2.SetEnabled(true);
    channel.FileName.clear();
    channel.DeviceType = dtCDAudio;
    channel.Open();
}

void MusicPlayer::cbSourceChange() {
    switch (context_.controls.cbSource.ItemIndex()) {
    case ItemIndex::kFile:
    case ItemIndex::kNoMusic:
        Channel().Stop();
        context_.controls.Edit2.SetEnabled(false);
        PrepareRandomFile();
        break;
    case ItemIndex::kCd:
        PrepareCd();
        break;
    default:
        Channel().Stop();
        break;
    }
}

void MusicPlayer::cbModeChange() {
    WindowControls& controls = context_.controls;
    const int mode = controls.cbMode.ItemIndex();
    if (mode == ItemIndex::kContinuous) controls.Edit7.SetEnabled(false);
    if (mode == ItemIndex::kChanging) controls.Edit7.SetEnabled(true);
    RedrawUnlessCd();
}

void MusicPlayer::Edit6Change() { RedrawUnlessCd(); }

void MusicPlayer::Edit7Change() { RedrawUnlessCd(); }

// Stopping is enough: the next start from the CD reads the track number afresh in PlayFromTrack.
void MusicPlayer::Edit2Change() { Channel().Stop(); }

void MusicPlayer::RedrawUnlessCd() {
    if (context_.controls.cbSource.ItemIndex() == ItemIndex::kCd) return;
    Channel().Stop();
    PrepareRandomFile();
}

}  // namespace crewcall
