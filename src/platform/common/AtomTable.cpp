/*
 * Keeps reference-counted numbers for names: an entry goes only after as many Delete calls as Add
 * calls.
 */
#include "platform/common/AtomTable.h"

namespace crewcall {

std::uint16_t AtomTable::Add(const std::string& name) {
    for (auto& [atom, entry] : atoms_) {
        if (entry.name == name) {
            ++entry.references;
            return atom;
        }
    }
    // The live atoms are ordered: the first gap is the lowest free number.
    std::uint32_t free = kFirstAtom;
    // With 0xC000 and 0xC002 live, the walk stops at 0xC001. The counter is 32 bits wide so that a
    // full range shows as 0x10000 instead of wrapping to 0.
    for (const auto& [atom, entry] : atoms_) {
        if (atom != free) break;
        ++free;
    }
    if (free > 0xFFFF) return 0;
    atoms_[std::uint16_t(free)] = Entry{name, 1};
    return std::uint16_t(free);
}

void AtomTable::Delete(std::uint16_t atom) {
    const auto it = atoms_.find(atom);
    if (it != atoms_.end() && --it->second.references == 0) atoms_.erase(it);
}

const std::string* AtomTable::Name(std::uint16_t atom) const {
    const auto it = atoms_.find(atom);
    return it == atoms_.end() ? nullptr : &it->second.name;
}

}  // namespace crewcall
