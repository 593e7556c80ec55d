/*
 * Moves one aircraft's settings between the window's controls and its section of the settings
 * file, and answers clicks that change those controls. The selected aircraft names the section;
 * loaded_ remembers which one last filled the controls, so SaveLoaded still writes to it after the
 * selection has moved on.
 */
#include "ui/AircraftProfiles.h"

#include "ui/SettingsTable.h"
#include "ui/UnitConversions.h"

namespace crewcall {

namespace {

constexpr int kHighestDetent = 40;

}  // namespace

std::string AircraftProfiles::SectionName() const { return controls_.cbAircraft.SelectedItem(); }

namespace {

void SaveSection(IniFile& ini, const std::string& section, WindowControls& controls) {
    for (const SettingRow& row : AircraftSettings()) SaveSetting(ini, section, row, controls);
}

}  // namespace

void AircraftProfiles::Load(const IniFile& ini) {
    const std::string section = SectionName();
    loaded_ = section;
    // A built-in profile, when found, supplies the fallback values in place of each row's own
    // default.
    const BuiltInProfile* builtIn = FindBuiltInProfile(section);
    for (const SettingRow& row : AircraftSettings())
        LoadSetting(ini, section, row, builtIn ? builtIn->ValueOf(row) : row.defaultValue, controls_);
}

void AircraftProfiles::LoadBuiltIn(const BuiltInProfile& profile) {
    loaded_ = SectionName();
    for (const SettingRow& row : AircraftSettings()) PutSetting(row, profile.ValueOf(row), controls_);
}

void AircraftProfiles::Save(IniFile& ini) { SaveSection(ini, SectionName(), controls_); }

void AircraftProfiles::SaveLoaded(IniFile& ini) {
    // Nothing is written before a first load.
    if (loaded_) SaveSection(ini, *loaded_, controls_);
}

void AircraftProfiles::RadioGroup1Click() {
    const bool fs2002 = controls_.RadioGroup1.ItemIndex() == ItemIndex::kFs2002Flaps;
    controls_.eMaxFlaps.SetEnabled(fs2002);
    controls_.Label2.SetEnabled(fs2002);
    for (TCheckBox* box : controls_.FlapBoxes()) box->SetEnabled(!fs2002);
}

void AircraftProfiles::CheckBox1Click(const TCheckBox& sender) {
    // Size 41 gives indexes 0 to kHighestDetent.
    std::int32_t (&detents)[41] = state_.FlapDetents;
    if (sender.Tag >= 0 && sender.Tag <= kHighestDetent) detents[sender.Tag] = sender.Checked() ? 1 : 0;
    // Renumbers the ticked detents in rising order: with 1, 5 and 15 ranked 1, 2, 3, ticking 10
    // makes it 3 and 15 becomes 4. Index 0 stays out of the ranking.
    std::int32_t rank = 0;
    for (int degrees = 1; degrees <= kHighestDetent; ++degrees)
        if (detents[degrees] != 0) detents[degrees] = ++rank;
}

void AircraftProfiles::rgSpeedClick() {
    const bool toKmh = controls_.rgSpeed.ItemIndex() == ItemIndex::kKmh;
    // One after the other: an edit that holds no number stops the rest, the ones before it converted.
    for (TEdit* edit : {&controls_.Edit3, &controls_.Edit4, &controls_.Edit5, &controls_.Edit10})
        edit->SetText(ConvertSpeedText(edit->Text(), toKmh));
}

void AircraftProfiles::rgAltimeterClick() {
    controls_.Edit11.SetText(ConvertHeightText(controls_.Edit11.Text(), controls_.rgAltimeter.ItemIndex() == ItemIndex::kFeet));
}

}  // namespace crewcall
