/*
 * Builds the window's control models from the control table in two passes. The functions here
 * first create each control from the row of its name, copying caption, items and starting value.
 * Once all members exist, the constructor body applies the settings that most of those functions
 * leave out.
 */
#include "controls/WindowControls.h"

#include "controls/ControlTable.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace crewcall {

namespace {

// A row of the wrong kind would supply a meaningless design value, such as a text for a check box,
// so the mismatch throws.
const ControlRow& RowOfKind(std::string_view name, ControlKind kind) {
    const ControlRow& row = FindControlRow(name);
    if (row.kind != kind) throw std::logic_error("control " + std::string(name) + " is of another kind");
    return row;
}

std::vector<std::string> ItemsOf(const ControlRow& row) { return {row.items.begin(), row.items.end()}; }

}  // namespace

TCheckBox CheckBoxFromTable(std::string_view name) {
    const ControlRow& row = RowOfKind(name, ControlKind::CheckBox);
    return TCheckBox(std::string(row.name), std::string(row.caption), row.design.checked);
}

TRadioGroup RadioGroupFromTable(std::string_view name) {
    const ControlRow& row = RowOfKind(name, ControlKind::RadioGroup);
    return TRadioGroup(std::string(row.name), std::string(row.caption), ItemsOf(row), row.design.index);
}

TEdit EditFromTable(std::string_view name) {
    const ControlRow& row = RowOfKind(name, ControlKind::Edit);
    return TEdit(std::string(row.name), std::string(row.design.text));
}

TComboBox ComboBoxFromTable(std::string_view name) {
    const ControlRow& row = RowOfKind(name, ControlKind::ComboBox);
    return TComboBox(std::string(row.name), ItemsOf(row), row.design.index, std::string(row.design.text));
}

TButton ButtonFromTable(std::string_view name) {
    const ControlRow& row = RowOfKind(name, ControlKind::Button);
    return TButton(std::string(row.name), std::string(row.caption), row.enabled);
}

TLabel LabelFromTable(std::string_view name) {
    const ControlRow& row = RowOfKind(name, ControlKind::Label);
    return TLabel(std::string(row.name), std::string(row.caption));
}

WindowControls::WindowControls() {
    for (const ControlRow& row : ControlTable()) {
        // Frames, rules and headings have no model to set up.
        if (!row.model) continue;
        TControl& control = *row.model(*this);
        // No view can have attached to OnStateChanged yet, so these calls notify nobody. For
        // buttons this repeats the value already given at construction.
        control.SetEnabled(row.enabled);
        control.SetTabStop(row.tabStop);
        control.Tag = row.tag;
    }
}

TControl* WindowControls::Find(std::string_view name) {
    for (const ControlRow& row : ControlTable())
        if (row.name == name) return row.model ? row.model(*this) : nullptr;
    return nullptr;
}

std::array<TCheckBox*, 12> WindowControls::FlapBoxes() {
    // CheckBox n sits at index n - 1. The pointers lead into this object and are good only while
    // it lives.
    return {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6,
            &CheckBox7, &CheckBox8, &CheckBox9, &CheckBox10, &CheckBox11, &CheckBox12};
}

}  // namespace crewcall
