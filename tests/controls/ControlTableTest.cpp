/*
 * Holds the table that describes the window's controls against the controls built from it and
 * against the settings tables. One test walks the rows and looks each name up in a fresh set of
 * controls, another pins chosen design values, and a third follows setting rows back to their
 * control rows by name. FindControlRow throws on an unknown name, so a broken link also fails the
 * test that follows it.
 */
#include "controls/ControlTable.h"
#include "controls/WindowControls.h"
#include "ui/SettingsTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace crewcall {
namespace {

TEST(ControlTable, EveryModelIsBuiltFromItsRow) {
    WindowControls controls;
    int models = 0;
    for (const ControlRow& row : ControlTable()) {
        TControl* control = controls.Find(row.name);
        // Works in both directions: a row with a model must have a control, and a row without one
        // must not. A mismatch ends the test here, before the pointer is used.
        ASSERT_EQ(control != nullptr, row.model != nullptr) << row.name;
        if (!control) continue;
        ++models;
        EXPECT_EQ(control->Name, row.name);
        EXPECT_EQ(control->Enabled(), row.enabled) << row.name;
        EXPECT_EQ(control->TabStop(), row.tabStop) << row.name;
        if (!row.label.empty()) {
            EXPECT_EQ(FindControlRow(row.label).kind, ControlKind::Label) << row.name;
        }
    }
    EXPECT_EQ(models, 25 + 15 + 14);  // the controls of the two panes and their fourteen labels
}

TEST(ControlTable, DesignValuesOfTheWindow) {
    WindowControls controls;
    EXPECT_TRUE(controls.cbGA.Checked());
    EXPECT_FALSE(controls.cbCL.Checked());
    EXPECT_EQ(controls.RadioGroup1.Items.at(1), "\"Old\" style flaps (for some FS 2000 AC)");
    EXPECT_EQ(controls.eMaxFlaps.Text(), "40");
    EXPECT_EQ(controls.CheckBox6.Caption, "Flaps 10");
    EXPECT_EQ(controls.CheckBox6.Tag, 10);
    EXPECT_FALSE(controls.CheckBox12.Enabled());
    EXPECT_FALSE(controls.CheckBox12.TabStop());
    // With no item selected the text field still shows a text of its own, here the control's name.
    EXPECT_EQ(controls.cbAirline.Text(), "cbAirline");
    EXPECT_EQ(controls.cbAirline.ItemIndex(), -1);
    EXPECT_EQ(controls.cbSource.Text(), "File");
    EXPECT_EQ(controls.Edit6.Text(), "9");
    EXPECT_FALSE(controls.Edit7.Enabled());
    EXPECT_FALSE(controls.Button2.Enabled());
    EXPECT_EQ(controls.Label14.Caption, "Decision height - ");

    const ControlRow& box = FindControlRow("CheckBox7");  // second column, third row
    EXPECT_EQ(box.place.left, 136);
    EXPECT_EQ(box.place.top, 248);
    EXPECT_EQ(MainWindowDesign().caption, "Crew announcements during flight");
}

TEST(ControlTable, SettingsTablesUseTheKeysOfTheirControls) {
    const struct {
        std::span<const SettingRow> rows;
        SettingsSection section;
        std::size_t count;
    } sections[] = {{CommonSettings(), SettingsSection::Common, 12}, {AircraftSettings(), SettingsSection::Aircraft, 25}};
    for (const auto& s : sections) {
        EXPECT_EQ(s.rows.size(), s.count);
        // The set is made anew for each section, so a key must be unique within its section but
        // may appear in both.
        std::set<std::string> keys;
        for (const SettingRow& row : s.rows) {
            EXPECT_EQ(FindControlRow(row.control).section, s.section) << row.control;
            EXPECT_TRUE(keys.insert(std::string(SettingKey(row))).second) << row.control;
        }
    }
    // Indexes 0 and 11 are the ends of the 12 common rows and 24 is the last of the 25 aircraft
    // rows, so reordering the ends of a table shows up here.
    EXPECT_EQ(SettingKey(CommonSettings()[0]), "Pushback");
    EXPECT_EQ(SettingKey(CommonSettings()[11]), "Attendant");
    EXPECT_EQ(SettingKey(AircraftSettings()[24]), "DH");
}

TEST(ControlTable, UnknownNameIsRefused) { EXPECT_THROW(FindControlRow("Edit99"), std::out_of_range); }

}  // namespace
}  // namespace crewcall
