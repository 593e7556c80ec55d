#pragma once
#include "ports/Clock.h"
#include "ports/Microphone.h"

#include <cstdint>
#include <vector>

namespace crewcall {

// The microphone of a headless run: from the moment it is opened it hears the utterance given, in
// virtual time (16 samples a millisecond), then silence.
class ReplayMicrophone final : public Microphone {
public:
    explicit ReplayMicrophone(const Clock& clock) : clock_(clock) {}

    // What the microphone will hear from its next opening on.
    void Hear(std::vector<std::int16_t> utterance) { utterance_ = std::move(utterance); }

    void Open() override;
    std::size_t Read(std::span<std::int16_t> out) override;
    void Close() override { open_ = false; }

private:
    const Clock& clock_;
    std::vector<std::int16_t> utterance_;
    std::int64_t openedMs_ = 0;
    std::int64_t delivered_ = 0;
    bool open_ = false;
};

}  // namespace crewcall
