#pragma once
#include "link/Fsuipc_fs.h"
#include "parts/PartContext.h"
#include "sound/SayNumber.h"

#include <cstdint>
#include <string>

namespace crewcall {

// Live values the checklists read aloud, from the sampled flight record.

// Fuel on board in whole tonnes, halves rounded up.
std::int32_t FuelTonnes(const FlightRecord& record);
// Zero-fuel weight in whole tonnes, truncated.
std::int32_t ZeroFuelTonnes(const FlightRecord& record);
// NAV1 frequency in hundredths of a megahertz (0x1305 is 113.05 MHz, 11305).
std::int32_t Nav1Hundredths(const FlightRecord& record);
// ADF frequency in tenths of a kilohertz (1234.5 kHz is 12345).
std::int32_t AdfTenths(const FlightRecord& record);

// The crew reads the eight checklists aloud on the crew channel: recorded lines with live values
// spoken between them. Each line and word is played to its end before the next, so a reading
// returns when it is over. A line or word that cannot be played, or a speed or height option that
// is not a whole number, ends the reading there and reaches the caller.
class Checklists {
public:
    explicit Checklists(PartContext& context) : context_(context) {}

    // Reads checklist n, 1 to 8; any other n reads nothing.
    void ReadChecklist(std::uint32_t n);

private:
    struct Values;

    // One member per checklist, each reading its lines and values in order.
    void Checklist1(const Values& values);
    void Checklist2(const Values& values);
    void Checklist3(const Values& values);
    void Checklist4(const Values& values);
    void Checklist5(const Values& values);
    void Checklist6(const Values& values);
    void Checklist7(const Values& values);
    void Checklist8(const Values& values);

    void Line(const std::string& file);
    void SpoilersLine(const Values& values);
    void Say(std::int32_t value, NumberUnit unit);
    // The whole number in an option's edit, converted when the reading reaches it.
    std::int32_t OptionNumber(const TEdit& edit) const;

    PartContext& context_;
};

}  // namespace crewcall
