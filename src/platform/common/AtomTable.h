#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace crewcall {

// Global atoms as a host without the system's own table keeps them: a name gets the lowest free
// number of the string-atom range (0xC000..0xFFFF) and keeps it while it is referenced; a number
// whose name was deleted is free again, so a long run of opens and closes never runs out.
class AtomTable {
public:
    static constexpr std::uint16_t kFirstAtom = 0xC000;

    // The atom for name (a further reference when it exists), or 0 when the range is full.
    std::uint16_t Add(const std::string& name);
    void Delete(std::uint16_t atom);
    // The name of a live atom, or nullptr.
    const std::string* Name(std::uint16_t atom) const;
    std::size_t Size() const { return atoms_.size(); }

private:
    struct Entry {
        std::string name;
        int references;
    };
    std::map<std::uint16_t, Entry> atoms_;
};

}  // namespace crewcall
