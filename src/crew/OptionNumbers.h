#pragma once
#include "controls/Controls.h"
#include "parts/PartContext.h"

#include <cstdint>
#include <map>
#include <string>

namespace crewcall {

// Reads the number in an option's edit for a watcher, anew at each use. A text that is not a
// number is reported once while that text stays in the edit (a new bad text, or the same one
// after a good one, is reported again) and the EConvertError goes on to the watcher, which leaves
// the rest of its call; the tick and the other watchers carry on.
class OptionNumbers {
public:
    explicit OptionNumbers(PartContext& context) : context_(context) {}

    std::int32_t Int(const TEdit& edit);
    long double Float(const TEdit& edit);

private:
    template <class Convert>
    auto Read(const TEdit& edit, Convert convert);

    PartContext& context_;
    std::map<const TEdit*, std::string> reportedText_;  // the bad text last reported, per edit
};

}  // namespace crewcall
