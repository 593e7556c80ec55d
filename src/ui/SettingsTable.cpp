/*
 * Moves settings between the sections of an IniFile and the controls of the main window. Two
 * constant tables list the rows of the common section and of an aircraft's section. For each row,
 * FindControlRow gives the control's kind, its key and the function that finds it in
 * WindowControls; the kind then decides how the value is converted. Loading goes through
 * PutSetting, and saving makes the same choice in the other direction.
 */
#include "ui/SettingsTable.h"

#include "common/Convert.h"
#include "controls/ControlTable.h"

#include <stdexcept>
#include <string>

namespace crewcall {

namespace {

// These defaults need not match the design values in WindowControls: Edit6 is designed with "9"
// but gets 1 when its key is missing, and cbSource goes from index 0 to 2. Loading a file without
// the section therefore still changes controls.
constexpr SettingRow kCommon[] = {
    {"cbPB", 1},      {"cbPA", 1}, {"cbAirline", 0}, {"rgCruise", 0}, {"Edit1", 33000}, {"cbSource", 2},
    {"Edit6", 1},     {"Edit2", 1}, {"cbMode", 0},   {"Edit7", 5},    {"cbCL", 0},       {"cbAttendant", 1},
};

// The defaults equal the controls' design values.
constexpr SettingRow kAircraft[] = {
    {"cbGA", 1},       {"cbFA", 1},       {"RadioGroup1", 0}, {"eMaxFlaps", 40},  {"CheckBox1", 0},
    {"CheckBox2", 0},  {"CheckBox3", 0},  {"CheckBox4", 0},   {"CheckBox5", 0},   {"CheckBox6", 0},
    {"CheckBox7", 0},  {"CheckBox8", 0},  {"CheckBox9", 0},   {"CheckBox10", 0},  {"CheckBox11", 0},
    {"CheckBox12", 0}, {"cbAA", 1},       {"rgAltimeter", 0}, {"cbSpeed", 1},     {"rgSpeed", 0},
    {"Edit3", 125},    {"Edit4", 140},    {"Edit5", 165},     {"Edit10", 135},    {"Edit11", 330},
};

// Finds the control and checks its class in one step. A row without a model function yields a null
// pointer, and so does a cast to the wrong class, so the single test below catches both kinds of
// table mistake.
template <typename Control>
Control& ModelOf(const ControlRow& row, WindowControls& controls) {
    auto* control = dynamic_cast<Control*>(row.model ? row.model(controls) : nullptr);
    if (!control) throw std::logic_error("control " + std::string(row.name) + " keeps no setting of that kind");
    return *control;
}

}  // namespace

std::span<const SettingRow> CommonSettings() { return kCommon; }

std::span<const SettingRow> AircraftSettings() { return kAircraft; }

std::string_view SettingKey(const SettingRow& row) { return FindControlRow(row.control).settingsKey; }

void LoadSetting(const IniFile& ini, std::string_view section, const SettingRow& row, WindowControls& controls) {
    LoadSetting(ini, section, row, row.defaultValue, controls);
}

// The integer default serves every kind of control. For a check box it is turned into a boolean
// first, so 1 means checked; for Edit1, a missing key gives 33000, which PutSetting writes as the
// text "33000".
void LoadSetting(const IniFile& ini, std::string_view section, const SettingRow& row, std::int32_t defaultValue,
                 WindowControls& controls) {
    const ControlRow& control = FindControlRow(row.control);
    const std::string_view key = control.settingsKey;
    const std::int32_t value = control.kind == ControlKind::CheckBox
                                   ? std::int32_t(ini.ReadBool(section, key, defaultValue != 0))
                                   : ini.ReadInteger(section, key, defaultValue);
    PutSetting(row, value, controls);
}

void PutSetting(const SettingRow& row, std::int32_t value, WindowControls& controls) {
    const ControlRow& control = FindControlRow(row.control);
    switch (control.kind) {
    case ControlKind::CheckBox:
        ModelOf<TCheckBox>(control, controls).SetChecked(value != 0);
        break;
    case ControlKind::RadioGroup:
        ModelOf<TRadioGroup>(control, controls).SetItemIndex(value);
        break;
    case ControlKind::ComboBox:
        ModelOf<TComboBox>(control, controls).SetItemIndex(value);
        break;
    case ControlKind::Edit:
        ModelOf<TEdit>(control, controls).SetText(IntToStr(value));
        break;
    // Reached when a row names a control of a kind that holds no value, which is a mistake in the
    // tables and not in the user's file.
    default:
        throw std::logic_error("control " + std::string(row.control) + " keeps no setting");
    }
}

void SaveSetting(IniFile& ini, std::string_view section, const SettingRow& row, WindowControls& controls) {
    const ControlRow& control = FindControlRow(row.control);
    const std::string_view key = control.settingsKey;
    switch (control.kind) {
    case ControlKind::CheckBox:
        ini.WriteBool(section, key, ModelOf<TCheckBox>(control, controls).Checked());
        break;
    case ControlKind::RadioGroup:
        ini.WriteInteger(section, key, ModelOf<TRadioGroup>(control, controls).ItemIndex());
        break;
    case ControlKind::ComboBox:
        ini.WriteInteger(section, key, ModelOf<TComboBox>(control, controls).ItemIndex());
        break;
    case ControlKind::Edit:
        // The text is converted before WriteInteger is called, so when StrToInt throws, this key
        // keeps what it had. Rows saved earlier by the caller are already in ini by then.
        ini.WriteInteger(section, key, StrToInt(ModelOf<TEdit>(control, controls).Text()));
        break;
    default:
        throw std::logic_error("control " + std::string(row.control) + " keeps no setting");
    }
}

}  // namespace crewcall
