#pragma once
#include <cstdint>
#include <vector>

namespace crewcall {

// Builds a request area the way a client lays it out.
class Batch {
public:
    Batch& Read(std::uint32_t offset, std::uint32_t size) {
        Word(1), Word(offset), Word(size), Word(0);
        bytes_.resize(bytes_.size() + size, 0);
        return *this;
    }
    Batch& Write(std::uint32_t offset, std::vector<std::uint8_t> data) {
        Word(2), Word(offset), Word(std::uint32_t(data.size()));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    Batch& Word(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(std::uint8_t(value >> (8 * i)));
        return *this;
    }
    // The area as sent: terminator, then room up to the mapping's size.
    std::vector<std::uint8_t> Area(std::size_t size = 0x8000, bool terminate = true) {
        std::vector<std::uint8_t> area = bytes_;
        if (terminate) area.insert(area.end(), 4, 0);
        if (area.size() < size) area.resize(size, 0);
        return area;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace crewcall
