#pragma once
#include "controls/Controls.h"

#include <array>
#include <string_view>

namespace crewcall {

// The models of the control table's rows by kind, each with its caption, items and design value.
TCheckBox CheckBoxFromTable(std::string_view name);
TRadioGroup RadioGroupFromTable(std::string_view name);
TEdit EditFromTable(std::string_view name);
TComboBox ComboBoxFromTable(std::string_view name);
TButton ButtonFromTable(std::string_view name);
TLabel LabelFromTable(std::string_view name);

// Every control of the main window, built from the control table with its design value. The parts
// read their options from here at the moment of use; nothing else keeps a copy of an option.
// Item indexes of the lists and radio groups, named for what they select.
namespace ItemIndex {
inline constexpr int kFile = 0;  // cbSource
inline constexpr int kCd = 1;
inline constexpr int kNoMusic = 2;
inline constexpr int kContinuous = 0;  // cbMode
inline constexpr int kChanging = 1;
inline constexpr int kFeet = 0;  // rgCruise, rgAltimeter
inline constexpr int kKmh = 1;   // rgSpeed
inline constexpr int kFs2002Flaps = 0;  // RadioGroup1: flaps by angle
inline constexpr int kDetentFlaps = 1;  // flaps by the detent boxes
}  // namespace ItemIndex

struct WindowControls {
    // Crew messages on takeoff and landing.
    TCheckBox cbGA = CheckBoxFromTable("cbGA");
    TCheckBox cbFA = CheckBoxFromTable("cbFA");
    TRadioGroup RadioGroup1 = RadioGroupFromTable("RadioGroup1");
    TEdit eMaxFlaps = EditFromTable("eMaxFlaps");
    TCheckBox CheckBox1 = CheckBoxFromTable("CheckBox1");
    TCheckBox CheckBox2 = CheckBoxFromTable("CheckBox2");
    TCheckBox CheckBox3 = CheckBoxFromTable("CheckBox3");
    TCheckBox CheckBox4 = CheckBoxFromTable("CheckBox4");
    TCheckBox CheckBox5 = CheckBoxFromTable("CheckBox5");
    TCheckBox CheckBox6 = CheckBoxFromTable("CheckBox6");
    TCheckBox CheckBox7 = CheckBoxFromTable("CheckBox7");
    TCheckBox CheckBox8 = CheckBoxFromTable("CheckBox8");
    TCheckBox CheckBox9 = CheckBoxFromTable("CheckBox9");
    TCheckBox CheckBox10 = CheckBoxFromTable("CheckBox10");
    TCheckBox CheckBox11 = CheckBoxFromTable("CheckBox11");
    TCheckBox CheckBox12 = CheckBoxFromTable("CheckBox12");
    TCheckBox cbAA = CheckBoxFromTable("cbAA");
    TEdit Edit11 = EditFromTable("Edit11");
    TRadioGroup rgAltimeter = RadioGroupFromTable("rgAltimeter");
    TCheckBox cbSpeed = CheckBoxFromTable("cbSpeed");
    TRadioGroup rgSpeed = RadioGroupFromTable("rgSpeed");
    TEdit Edit3 = EditFromTable("Edit3");
    TEdit Edit4 = EditFromTable("Edit4");
    TEdit Edit5 = EditFromTable("Edit5");
    TEdit Edit10 = EditFromTable("Edit10");

    // Passenger announcements and checklists.
    TCheckBox cbCL = CheckBoxFromTable("cbCL");
    TCheckBox cbPB = CheckBoxFromTable("cbPB");
    TCheckBox cbPA = CheckBoxFromTable("cbPA");
    TCheckBox cbAttendant = CheckBoxFromTable("cbAttendant");
    TComboBox cbAirline = ComboBoxFromTable("cbAirline");
    TComboBox cbAircraft = ComboBoxFromTable("cbAircraft");
    TEdit Edit1 = EditFromTable("Edit1");
    TRadioGroup rgCruise = RadioGroupFromTable("rgCruise");
    TComboBox cbSource = ComboBoxFromTable("cbSource");
    TEdit Edit6 = EditFromTable("Edit6");
    TComboBox cbMode = ComboBoxFromTable("cbMode");
    TEdit Edit7 = EditFromTable("Edit7");
    TEdit Edit2 = EditFromTable("Edit2");
    TButton Button1 = ButtonFromTable("Button1");
    TButton Button2 = ButtonFromTable("Button2");

    // The captions beside the edits and combo boxes.
    TLabel Label1 = LabelFromTable("Label1");
    TLabel Label2 = LabelFromTable("Label2");
    TLabel Label3 = LabelFromTable("Label3");
    TLabel Label4 = LabelFromTable("Label4");
    TLabel Label5 = LabelFromTable("Label5");
    TLabel Label6 = LabelFromTable("Label6");
    TLabel Label7 = LabelFromTable("Label7");
    TLabel Label8 = LabelFromTable("Label8");
    TLabel Label9 = LabelFromTable("Label9");
    TLabel Label10 = LabelFromTable("Label10");
    TLabel Label11 = LabelFromTable("Label11");
    TLabel Label12 = LabelFromTable("Label12");
    TLabel Label13 = LabelFromTable("Label13");
    TLabel Label14 = LabelFromTable("Label14");

    TTimer Timer1;
    // Runs only while the crew listens: the pilot's command is answered as soon as he is done,
    // not at the next tick.
    TTimer ListenTimer;

    // Applies each row's enabled state, tab stop and tag to its model.
    WindowControls();
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    // The model of a control by its name; null for a name the window has no model for.
    TControl* Find(std::string_view name);
    // The twelve flap detent boxes, CheckBox1 to CheckBox12 in order.
    std::array<TCheckBox*, 12> FlapBoxes();
};

}  // namespace crewcall
