#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace crewcall::fuzz {

// Takes an input apart into the pieces a target needs; past the end every piece is empty or 0.
class FuzzInput {
public:
    explicit FuzzInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Empty() const { return at_ >= bytes_.size(); }

    std::uint8_t Byte() { return Empty() ? 0 : bytes_[at_++]; }

    std::uint32_t Word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t(Byte()) << (8 * i);
        return value;
    }

    // A piece of up to maxLength bytes, its length taken from the input first.
    std::string Text(std::size_t maxLength) {
        const std::size_t length = std::min<std::size_t>(Byte() % (maxLength + 1), bytes_.size() - std::min(at_, bytes_.size()));
        std::string text(reinterpret_cast<const char*>(bytes_.data()) + at_, length);
        at_ += length;
        return text;
    }

    // Everything not taken yet.
    std::string Rest() {
        if (Empty()) return {};
        std::string text(reinterpret_cast<const char*>(bytes_.data()) + at_, bytes_.size() - at_);
        at_ = bytes_.size();
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace crewcall::fuzz
