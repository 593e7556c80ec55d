#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace crewcall {

// Where the pilot's voice comes from: 16-bit mono samples at 16 kHz. Open starts capturing, Read
// takes what has been heard since the last Read (at most out.size() samples), Close stops. Nothing
// is captured while closed: there is no open microphone but while the talk key is pressed.
class Microphone {
public:
    virtual ~Microphone() = default;
    virtual void Open() = 0;
    virtual std::size_t Read(std::span<std::int16_t> out) = 0;
    virtual void Close() = 0;
};

}  // namespace crewcall
