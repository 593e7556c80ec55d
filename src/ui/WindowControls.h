/*
 * Holds the main window's controls as plain members, each built with its name and design value, so
 * the state of the options lives in one object. The settings code finds a member through the
 * control table and loads or saves it by its kind. Loading replaces the design values, so those
 * matter until then and for controls that no settings row names.
 */
#pragma once
#include "ui/Controls.h"

namespace crewcall {

// Every control of the main window with its design value. The parts read their options from
// here at the moment of use; nothing else keeps a copy of an option.
struct WindowControls {
    // Crew messages on takeoff and landing.
    TCheckBox cbGA{"cbGA", "Gear Announcements", true};
    TCheckBox cbFA{"cbFA", "Flaps Announcements", true};
    // The last argument is the selected index, counted from 0 in the order of the captions. That
    // index is also what the settings file stores, so reordering the captions would change the
    // meaning of saved files.
    TRadioGroup RadioGroup1{"RadioGroup1", "Flaps type", {"FS 2002 flaps", "\"Old\" style flaps (for some FS 2000 AC)"}, 0};
    TEdit eMaxFlaps{"eMaxFlaps", "40"};
    // The number in a box's name is its place in the row, not its flap setting: CheckBox6 stands
    // for Flaps 10 and CheckBox12 for Flaps 40.
    TCheckBox CheckBox1{"CheckBox1", "Flaps 1", false};
    TCheckBox CheckBox2{"CheckBox2", "Flaps 2", false};
    TCheckBox CheckBox3{"CheckBox3", "Flaps 3", false};
    TCheckBox CheckBox4{"CheckBox4", "Flaps 4", false};
    TCheckBox CheckBox5{"CheckBox5", "Flaps 5", false};
    TCheckBox CheckBox6{"CheckBox6", "Flaps 10", false};
    TCheckBox CheckBox7{"CheckBox7", "Flaps 15", false};
    TCheckBox CheckBox8{"CheckBox8", "Flaps 20", false};
    TCheckBox CheckBox9{"CheckBox9", "Flaps 25", false};
    TCheckBox CheckBox10{"CheckBox10", "Flaps 30", false};
    TCheckBox CheckBox11{"CheckBox11", "Flaps 35", false};
    TCheckBox CheckBox12{"CheckBox12", "Flaps 40", false};
    TCheckBox cbAA{"cbAA", "Radio altimeter Announcements", true};
    TEdit Edit11{"Edit11", "330"};
    TRadioGroup rgAltimeter{"rgAltimeter", "", {"Feet", "Meters"}, 0};
    TCheckBox cbSpeed{"cbSpeed", "Speed callouts", true};
    TRadioGroup rgSpeed{"rgSpeed", "", {"KTS", "KM/H"}, 0};
    TEdit Edit3{"Edit3", "125"};
    TEdit Edit4{"Edit4", "140"};
    TEdit Edit5{"Edit5", "165"};
    TEdit Edit10{"Edit10", "135"};

    // Passenger announcements and checklists.
    TCheckBox cbCL{"cbCL", "Checklists reading", false};
    TCheckBox cbPB{"cbPB", "Play PushBack procedure", true};
    TCheckBox cbPA{"cbPA", "Passenger flight", true};
    TCheckBox cbAttendant{"cbAttendant", "Hear the flight attendant", false};
    // Starts with an empty list and index -1, meaning no selection.
    TComboBox cbAirline{"cbAirline", {}, -1, "cbAirline"};
    TComboBox cbAircraft{"cbAircraft", {}, -1, "cbAircraft"};
    TEdit Edit1{"Edit1", "33000"};
    TRadioGroup rgCruise{"rgCruise", "", {"Feet", "Meters"}, 0};
    TComboBox cbSource{"cbSource", {"File", "CD", "No music"}, 0};
    TEdit Edit6{"Edit6", "9"};
    TComboBox cbMode{"cbMode", {"Continuous", "Changing"}, 0};
    TEdit Edit7{"Edit7", "5"};
    TEdit Edit2{"Edit2", "1"};
    TButton Button1{"Button1", "Enable Timer", true};
    TButton Button2{"Button2", "Disable Timer", false};

    TTimer Timer1;

    // Runs after the member initialisers above and disables the flap boxes and Edit7.
    WindowControls();
    // A copy would be a second set of options that could drift from the one on screen, so the
    // object can only be passed by reference.
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;
};

}  // namespace crewcall
