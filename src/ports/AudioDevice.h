#pragma once
#include <memory>
#include <string>

namespace crewcall {

// Modes of an open device, numbered as the media player numbers them.
enum class MciMode { NotReady = 0, Stopped = 1, Playing = 2, Recording = 3, Seeking = 4, Paused = 5, Open = 6 };

// One open device instance: a sound file or the audio CD.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Plays from the current position. With wait, returns when the end is reached.
    virtual void Play(bool wait) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Moves to the start.
    virtual void Rewind() = 0;
    // Moves to the next track (CD only; a file ignores it).
    virtual void Next() = 0;
    virtual bool AtEnd() const = 0;
    virtual MciMode Mode() const = 0;
    // The loudness of this stream from now on, 0 (silent) to 100 (as recorded); a new stream
    // plays at 100.
    virtual void SetVolume(int percent) = 0;
};

// What a media player needs of a sound device. Opening fails with EMCIDeviceError carrying the
// device's error text, which names the file.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // name is relative to the working folder, with backslashes, as the sound catalogue writes it.
    virtual std::unique_ptr<AudioStream> OpenFile(const std::string& name) = 0;
    virtual std::unique_ptr<AudioStream> OpenCd() = 0;
};

}  // namespace crewcall
