#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crewcall {

class FsuipcModule;

// What a companion has done to the module, seen from the module's side: it connected (wrote its
// library version), claimed hot keys, keeps reading the flight (exchanges served, in hundreds) and
// commanded pushback. The stand-in prints these as they
// happen, so that whoever started it can follow the companion without looking inside it.
class ModuleWatch {
public:
    // The changes since the last look, one line each: "connected", "keys <claimed slots>",
    // "exchanges <served, a multiple of 100>", "pushback <command>".
    std::vector<std::string> Changes(const FsuipcModule& module);

private:
    bool connected_ = false;
    std::uint32_t claimedKeys_ = 0;
    std::uint64_t exchangeHundreds_ = 0;
    std::optional<std::int32_t> pushback_;
};

}  // namespace crewcall
