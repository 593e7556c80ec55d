#pragma once
#include "controls/WindowControls.h"
#include "ui/IniFile.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace crewcall {

inline constexpr std::string_view kCommonSection = "Common";

// One key of a settings section: the control that shows its value (the key's name is the
// control's settings key in the control table) and the value used when the key is missing or
// unreadable. The control's kind says how the value goes in and out: a check box as a boolean, a
// radio group or combo box as its selected index, an edit as its text read as an integer.
struct SettingRow {
    std::string_view control;
    std::int32_t defaultValue;
};

// Section "Common", in the order it is read at start-up and written at close.
std::span<const SettingRow> CommonSettings();
// An aircraft's section, in the order its profile is read and written.
std::span<const SettingRow> AircraftSettings();

// The key a row is stored under.
std::string_view SettingKey(const SettingRow& row);

// Reads the key and puts its value into the control at once; the control's handler runs as it
// would for the same change made by the user, and what it throws ends the load.
void LoadSetting(const IniFile& ini, std::string_view section, const SettingRow& row, WindowControls& controls);
// The same with a value from elsewhere, the row's default standing for a missing key.
void LoadSetting(const IniFile& ini, std::string_view section, const SettingRow& row, std::int32_t defaultValue,
                 WindowControls& controls);
// Puts the value into the row's control as a load does.
void PutSetting(const SettingRow& row, std::int32_t value, WindowControls& controls);

// Writes the control's value under the key. An edit whose text is no integer throws EConvertError.
void SaveSetting(IniFile& ini, std::string_view section, const SettingRow& row, WindowControls& controls);

}  // namespace crewcall
