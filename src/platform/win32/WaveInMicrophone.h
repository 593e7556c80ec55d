#pragma once
#include "platform/win32/WindowsApi.h"
#include "ports/Microphone.h"

#include <mmsystem.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace crewcall {

// The pilot's microphone on Windows: a waveIn device (the default input, or one named in the
// settings) opened at 16 kHz mono, 16-bit, only while the talk key's listening lasts. The device
// fills a ring of buffers queued to it; each Read takes the ones it has filled, in order, and
// gives them back to it. No callback and no thread: the window's thread asks often enough (the
// ring holds two seconds).
class WaveInMicrophone final : public Microphone {
public:
    // device: a capture device's name as Windows lists it; empty for the default one.
    explicit WaveInMicrophone(std::string device = {}) : device_(std::move(device)) {}
    ~WaveInMicrophone() override { Close(); }
    WaveInMicrophone(const WaveInMicrophone&) = delete;
    WaveInMicrophone& operator=(const WaveInMicrophone&) = delete;

    // The device the next Open uses.
    void SetDevice(std::string device) { device_ = std::move(device); }
    // Throws std::runtime_error naming Windows' reason when no capture device opens.
    void Open() override;
    std::size_t Read(std::span<std::int16_t> out) override;
    void Close() override;

private:
    UINT DeviceId() const;
    void TakeFilledBuffers();

    std::string device_;
    HWAVEIN handle_ = nullptr;
    // The buffers stay where they are while the device holds them: both are sized once, at Open.
    std::vector<std::vector<std::int16_t>> buffers_;
    std::vector<WAVEHDR> headers_;
    std::size_t next_ = 0;  // the buffer the device fills first of those it holds
    std::deque<std::int16_t> heard_;
};

}  // namespace crewcall
