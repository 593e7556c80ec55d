#pragma once
#include "ports/Microphone.h"

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace crewcall {

// The pilot's microphone on Linux: an SDL2 capture device (the default input, or one named in the
// settings) opened at 16 kHz mono, 16-bit, only while the talk key's listening lasts. SDL's audio
// thread hands the samples over; the window's thread takes them.
class SdlMicrophone final : public Microphone {
public:
    // device: SDL's name of a capture device; empty for the default one.
    explicit SdlMicrophone(std::string device = {});
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    // The device the next Open uses.
    void SetDevice(std::string device) { device_ = std::move(device); }
    // Throws std::runtime_error naming SDL's reason when no capture device opens.
    void Open() override;
    std::size_t Read(std::span<std::int16_t> out) override;
    void Close() override;

private:
    static void Captured(void* self, Uint8* stream, int bytes);

    std::string device_;
    SDL_AudioDeviceID id_ = 0;
    bool subsystemStarted_ = false;
    std::mutex mutex_;
    std::deque<std::int16_t> heard_;
};

}  // namespace crewcall
