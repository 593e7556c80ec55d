#pragma once
#include "ports/AudioDevice.h"
#include "ports/EventSink.h"

#include <memory>
#include <string>
#include <string_view>

namespace crewcall {

enum TMPDeviceTypes { dtAutoSelect, dtCDAudio };

inline constexpr int kFullVolume = 100;

// The player modes under the names the window's code compares with.
inline constexpr MciMode mpNotReady = MciMode::NotReady;
inline constexpr MciMode mpStopped = MciMode::Stopped;
inline constexpr MciMode mpPlaying = MciMode::Playing;
inline constexpr MciMode mpRecording = MciMode::Recording;
inline constexpr MciMode mpSeeking = MciMode::Seeking;
inline constexpr MciMode mpPaused = MciMode::Paused;
inline constexpr MciMode mpOpen = MciMode::Open;

// A media player: one device instance at a time, opened from FileName (or the audio CD) and
// driven by the usual commands. Every play that starts sound is reported to the event sink under
// the player's channel name, with the file name as the system wrote it, or "cd". A player that
// reports control also reports "pause", "resume" and "stop" when sound pauses, resumes or stops.
class TMediaPlayer {
public:
    TMediaPlayer(AudioDevice& device, EventSink& events, std::string channel, bool reportsControl = false);

    std::string FileName;
    TMPDeviceTypes DeviceType = dtAutoSelect;
    // At the end of the file, a play first seeks to the start.
    bool AutoRewind = true;
    // Applies to the next command only: that command returns once it has completed.
    bool Wait = false;

    // Closes what was open, stopping it, then opens FileName, or the CD for dtCDAudio. A failure
    // throws EMCIDeviceError with the device's text and leaves the player with nothing open.
    void Open();
    void Close();
    // Plays from the current position. Nothing open, or a device that fails, does nothing.
    void Play();
    // Stopping a player with nothing open does nothing.
    void Stop();
    // Pauses when playing, resumes when paused.
    void Pause();
    // Moves to the next track of the CD.
    void Next();
    // Moves to the start.
    void Rewind();
    // The open device's mode; not ready when nothing is open.
    MciMode Mode() const;
    // The channel's loudness, 0 to 100 %, clamped; it holds for what is open now and for every
    // device opened later.
    void SetVolume(int percent);
    int Volume() const { return volume_; }

private:
    // Wait is taken by the command about to run and cleared for the ones after it.
    bool TakeWait();
    void Report(std::string_view detail);

    AudioDevice& device_;
    EventSink& events_;
    std::string channel_;
    bool reportsControl_;
    std::unique_ptr<AudioStream> stream_;
    bool streamIsCd_ = false;
    int volume_ = kFullVolume;
};

}  // namespace crewcall
