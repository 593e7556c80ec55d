#pragma once
#include "ui/SettingsTable.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace crewcall {

// A profile that comes with the program: the values an aircraft of that name starts from until
// its own section holds others. Keys it does not name take the profile table's defaults, which
// suit an airliner.
struct BuiltInProfile {
    std::string_view name;
    std::span<const SettingRow> values;

    // The value this profile starts the row's key from.
    std::int32_t ValueOf(const SettingRow& row) const;
};

std::span<const BuiltInProfile> BuiltInProfiles();

// The built-in profile of that aircraft (letter case aside), or none.
const BuiltInProfile* FindBuiltInProfile(std::string_view name);

// The built-in profile whose name is most like the title (shared pairs of letters, letter case
// aside), the first of the list when none shares any: where a profile for an aircraft new to the
// window starts.
const BuiltInProfile& ClosestBuiltInProfile(std::string_view title);

}  // namespace crewcall
