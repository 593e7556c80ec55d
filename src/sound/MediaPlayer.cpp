/*
 * Drives at most one open stream through opening, playing, pausing, seeking and stopping, and
 * tells the event sink when sound starts. Open creates the stream the others act on; with none
 * open they send nothing to the device. Every command but Close and SetVolume clears Wait, and
 * only Play uses its value.
 */
#include "sound/MediaPlayer.h"

#include "common/Errors.h"

#include <algorithm>
#include <utility>

namespace crewcall {

TMediaPlayer::TMediaPlayer(AudioDevice& device, EventSink& events, std::string channel, bool reportsControl)
    : device_(device), events_(events), channel_(std::move(channel)), reportsControl_(reportsControl) {}

bool TMediaPlayer::TakeWait() { return std::exchange(Wait, false); }

void TMediaPlayer::Report(std::string_view detail) { events_.Event(channel_, detail); }

void TMediaPlayer::Open() {
    TakeWait();  // opening always completes before it returns
    Close();
    const bool cd = DeviceType == dtCDAudio;
    // Close has already run, so if opening throws, stream_ stays empty.
    stream_ = cd ? device_.OpenCd() : device_.OpenFile(FileName);
    streamIsCd_ = cd;
    if (volume_ != kFullVolume) stream_->SetVolume(volume_);
}

void TMediaPlayer::Close() {
    if (!stream_) return;
    stream_->Stop();
    stream_.reset();
}

void TMediaPlayer::Play() {
    const bool wait = TakeWait();
    if (!stream_) return;
    try {
        // Rewinding first also lets the check below see a stream no longer at its end, so the
        // replay is reported.
        if (AutoRewind && stream_->AtEnd()) stream_->Rewind();
        // Reported before playing so that the report carries the time the sound starts, also
        // when the play waits for its end.
        if (stream_->Mode() != MciMode::Playing && !stream_->AtEnd()) Report(streamIsCd_ ? "cd" : FileName);
        stream_->Play(wait);
    } catch (const EMCIDeviceError&) {
        // The outcome of a play is not reported to the caller.
    }
}

void TMediaPlayer::Stop() {
    TakeWait();
    if (!stream_) return;
    // Read first, because stopping changes the mode; a stream already stopped then produces no
    // report.
    const MciMode before = stream_->Mode();
    stream_->Stop();
    if (reportsControl_ && (before == MciMode::Playing || before == MciMode::Paused)) Report("stop");
}

void TMediaPlayer::Pause() {
    TakeWait();
    if (!stream_) return;
    switch (stream_->Mode()) {
    case MciMode::Playing:
        stream_->Pause();
        if (reportsControl_) Report("pause");
        break;
    case MciMode::Paused:
        stream_->Resume();
        if (reportsControl_) Report("resume");
        break;
    default:
        break;
    }
}

void TMediaPlayer::Next() {
    TakeWait();
    if (stream_) stream_->Next();
}

void TMediaPlayer::Rewind() {
    TakeWait();
    if (stream_) stream_->Rewind();
}

void TMediaPlayer::SetVolume(int percent) {
    // Stored even with nothing open, so the next Open can apply it; 130 becomes 100.
    volume_ = std::clamp(percent, 0, kFullVolume);
    if (stream_) stream_->SetVolume(volume_);
}

MciMode TMediaPlayer::Mode() const { return stream_ ? stream_->Mode() : MciMode::NotReady; }

}  // namespace crewcall
