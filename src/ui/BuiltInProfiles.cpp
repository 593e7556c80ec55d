#include "ui/BuiltInProfiles.h"

#include "common/Convert.h"

#include <algorithm>
#include <set>
#include <string>

namespace crewcall {

namespace {

// FlightGear's Cessna 172P: flaps 10, 20 and 30 over the lever's full travel, rotation at 55 kt,
// climb at 62 kt, approach at 65 kt, and the decision height of a Category I approach.
constexpr SettingRow kCessna172[] = {
    {"RadioGroup1", 0}, {"eMaxFlaps", 30}, {"Edit3", 50}, {"Edit4", 55}, {"Edit5", 62}, {"Edit10", 65}, {"Edit11", 200},
};

// FlightGear's ufo has no gear, no flaps and no take-off speeds.
constexpr SettingRow kUfo[] = {
    {"cbGA", 0},
    {"cbFA", 0},
    {"cbSpeed", 0},
};

constexpr BuiltInProfile kProfiles[] = {
    {"Boeing 737-800", {}}, {"Airbus A320", {}}, {"Tu-154M", {}}, {"c172p", kCessna172}, {"ufo", kUfo},
};

std::set<std::string> LetterPairs(std::string_view text) {
    const std::string lower = Lowercase(text);
    std::set<std::string> pairs;
    for (std::size_t i = 0; i + 1 < lower.size(); ++i) pairs.insert(lower.substr(i, 2));
    return pairs;
}

// How alike two names are: twice the pairs they share over the pairs both have, 0 to 1.
double Likeness(std::string_view a, std::string_view b) {
    const std::set<std::string> pa = LetterPairs(a), pb = LetterPairs(b);
    if (pa.empty() || pb.empty()) return 0;
    const auto shared = std::count_if(pa.begin(), pa.end(), [&pb](const std::string& p) { return pb.count(p) != 0; });
    return 2.0 * double(shared) / double(pa.size() + pb.size());
}

}  // namespace

std::int32_t BuiltInProfile::ValueOf(const SettingRow& row) const {
    const auto own = std::find_if(values.begin(), values.end(),
                                  [&row](const SettingRow& value) { return value.control == row.control; });
    return own != values.end() ? own->defaultValue : row.defaultValue;
}

std::span<const BuiltInProfile> BuiltInProfiles() { return kProfiles; }

const BuiltInProfile* FindBuiltInProfile(std::string_view name) {
    const std::string wanted = Lowercase(name);
    for (const BuiltInProfile& profile : kProfiles)
        if (Lowercase(profile.name) == wanted) return &profile;
    return nullptr;
}

const BuiltInProfile& ClosestBuiltInProfile(std::string_view title) {
    const BuiltInProfile* closest = &kProfiles[0];
    double best = 0;
    for (const BuiltInProfile& profile : kProfiles) {
        const double likeness = Likeness(title, profile.name);
        if (likeness > best) {
            best = likeness;
            closest = &profile;
        }
    }
    return *closest;
}

}  // namespace crewcall
