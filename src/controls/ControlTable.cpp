/*
 * Holds the main window's layout and starting values as one constant array of rows, handed out
 * whole or one row at a time by name. Two templates fill in the rows that follow a pattern, the
 * flap boxes and the labels. A row with a model also carries a function that finds its control
 * inside a given WindowControls. That struct uses the table twice: its control members look up
 * their rows by name while they are built, then its constructor walks the rows and applies enabled
 * state, tab stop and tag through that function.
 */
#include "controls/ControlTable.h"

#include "controls/WindowControls.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace crewcall {

namespace {

using K = ControlKind;
using S = SettingsSection;

// The row's model in the window.
template <auto Member>
TControl* Model(WindowControls& controls) {
    // The member pointer is a template argument, so each control gets its own plain function,
    // whose address a constant row can store. The conversion to TControl* happens here, which lets
    // check boxes, edits and the other kinds share one function type in ControlRow.
    return &(controls.*Member);
}

// The position of a text in these lists is the item index that the rest of the program compares
// against, through the ItemIndex constants or a bare 0. Wording can change freely, but order
// cannot: with "Meters" first, index 0 would show metres while ApproachCallouts still measured in
// feet. The rows keep spans into these arrays rather than copies, so the arrays must live as long
// as the table does.
constexpr std::string_view kFlapTypes[] = {"FS 2002 flaps", "\"Old\" style flaps (for some FS 2000 AC)"};
constexpr std::string_view kHeightUnits[] = {"Feet", "Meters"};
constexpr std::string_view kSpeedUnits[] = {"KTS", "KM/H"};
constexpr std::string_view kMusicSources[] = {"File", "CD", "No music"};
constexpr std::string_view kMusicModes[] = {"Continuous", "Changing"};

// The values are matched by position: caption, outer width, outer height, bold captions. Swapping
// the two sizes would still compile.
constexpr WindowDesign kWindow{"Crew announcements during flight", 794, 516, true};

// A flap detent box: three columns of four, filled column by column; set only by the profile, so
// disabled at first and never a tab stop.
template <auto Member>
constexpr ControlRow FlapBox(std::string_view name, std::string_view caption, int number, int degrees,
                             std::string_view key) {
    // Box numbers start at 1, so 1 is taken off before dividing. Box 6 gives 5 / 4 = 1 and 5 % 4 =
    // 1, the second box of the second column, at left 32 + 104 = 136 and top 200 + 24 = 224. Box
    // 12 lands in column 2, row 3, at 240, 272. A box 13 would open a fourth column at left 344
    // and run past the right edge of FlapsFrame at 377.
    const int column = (number - 1) / 4;
    const int row = (number - 1) % 4;
    // The degrees travel in the tag, separately from the box number: box 6 stands for 10 degrees.
    // Being disabled blocks only the user's click; SetChecked does not test the enabled state, so
    // code can still tick the box. Designated initializers must keep the order in which ControlRow
    // declares its fields.
    return {.name = name, .kind = K::CheckBox, .caption = caption,
            .place = {32 + 104 * column, 200 + 24 * row, 97, 17}, .design = {.checked = false},
            .enabled = false, .tabStop = false, .settingsKey = key, .section = S::Aircraft, .tag = degrees,
            .model = &Model<Member>};
}

// A label row has a model, unlike a heading, so its enabled state can be changed along with the
// control it names. The link runs the other way: the edit or combo box row repeats this name in
// its label field, as eMaxFlaps does with "Label2". The compiler does not check that the two
// strings agree.
template <auto Member>
constexpr ControlRow Label(std::string_view name, std::string_view caption, int left, int top) {
    return {.name = name, .kind = K::Label, .caption = caption, .place = {left, top, 0, 0}, .tabStop = false,
            .model = &Model<Member>};
}

using W = WindowControls;

// Each control is tied to its row twice, by the name string and by the member given to Model, and
// the two must agree. The name supplies caption, items and design value; the member receives
// enabled state, tab stop and tag. If they differed, one control would get another's state without
// any compile error. Names must be unique, since lookups stop at the first match. A combo box with
// index -1 starts out showing its design text, because selecting -1 when nothing is selected
// leaves the text alone. The array's size is deduced, so adding a row needs no count changed.
constexpr std::array kRows = {
    // Crew messages on takeoff and landing.
    ControlRow{.name = "cbGA", .kind = K::CheckBox, .caption = "Gear Announcements", .place = {24, 48, 161, 17},
               .design = {.checked = true}, .settingsKey = "GearA", .section = S::Aircraft, .model = &Model<&W::cbGA>},
    ControlRow{.name = "cbFA", .kind = K::CheckBox, .caption = "Flaps Announcements", .place = {24, 80, 169, 17},
               .design = {.checked = true}, .settingsKey = "FlapsA", .section = S::Aircraft, .model = &Model<&W::cbFA>},
    ControlRow{.name = "RadioGroup1", .kind = K::RadioGroup, .caption = "Flaps type", .items = kFlapTypes,
               .place = {24, 104, 313, 65}, .design = {.index = 0}, .settingsKey = "FlapsT", .section = S::Aircraft,
               .model = &Model<&W::RadioGroup1>},
    Label<&W::Label2>("Label2", "Max Flaps (DEG.):", 64, 176),
    ControlRow{.name = "eMaxFlaps", .kind = K::Edit, .place = {192, 176, 33, 21}, .design = {.text = "40"},
               .label = "Label2", .settingsKey = "FlapsM", .section = S::Aircraft, .model = &Model<&W::eMaxFlaps>},
    FlapBox<&W::CheckBox1>("CheckBox1", "Flaps 1", 1, 1, "F1"),
    FlapBox<&W::CheckBox2>("CheckBox2", "Flaps 2", 2, 2, "F2"),
    FlapBox<&W::CheckBox3>("CheckBox3", "Flaps 3", 3, 3, "F3"),
    FlapBox<&W::CheckBox4>("CheckBox4", "Flaps 4", 4, 4, "F4"),
    FlapBox<&W::CheckBox5>("CheckBox5", "Flaps 5", 5, 5, "F5"),
    FlapBox<&W::CheckBox6>("CheckBox6", "Flaps 10", 6, 10, "F6"),
    FlapBox<&W::CheckBox7>("CheckBox7", "Flaps 15", 7, 15, "F7"),
    FlapBox<&W::CheckBox8>("CheckBox8", "Flaps 20", 8, 20, "F8"),
    FlapBox<&W::CheckBox9>("CheckBox9", "Flaps 25", 9, 25, "F9"),
    FlapBox<&W::CheckBox10>("CheckBox10", "Flaps 30", 10, 30, "F10"),
    FlapBox<&W::CheckBox11>("CheckBox11", "Flaps 35", 11, 35, "F11"),
    FlapBox<&W::CheckBox12>("CheckBox12", "Flaps 40", 12, 40, "F12"),
    ControlRow{.name = "cbAA", .kind = K::CheckBox, .caption = "Radio altimeter Announcements",
               .place = {16, 320, 209, 17}, .design = {.checked = true}, .settingsKey = "Altimeter",
               .section = S::Aircraft, .model = &Model<&W::cbAA>},
    Label<&W::Label14>("Label14", "Decision height - ", 49, 346),
    ControlRow{.name = "Edit11", .kind = K::Edit, .place = {153, 343, 49, 21}, .design = {.text = "330"},
               .label = "Label14", .settingsKey = "DH", .section = S::Aircraft, .model = &Model<&W::Edit11>},
    ControlRow{.name = "rgAltimeter", .kind = K::RadioGroup, .items = kHeightUnits, .place = {224, 312, 145, 33},
               .design = {.index = 0}, .settingsKey = "AltimeterE", .section = S::Aircraft, .columns = 2,
               .model = &Model<&W::rgAltimeter>},
    ControlRow{.name = "cbSpeed", .kind = K::CheckBox, .caption = "Speed callouts", .place = {16, 379, 121, 17},
               .design = {.checked = true}, .settingsKey = "Speeds", .section = S::Aircraft,
               .model = &Model<&W::cbSpeed>},
    ControlRow{.name = "rgSpeed", .kind = K::RadioGroup, .items = kSpeedUnits, .place = {224, 371, 145, 33},
               .design = {.index = 0}, .settingsKey = "SpeedsE", .section = S::Aircraft, .columns = 2,
               .model = &Model<&W::rgSpeed>},
    Label<&W::Label5>("Label5", "V1 - ", 56, 414),
    ControlRow{.name = "Edit3", .kind = K::Edit, .place = {88, 411, 49, 21}, .design = {.text = "125"},
               .label = "Label5", .settingsKey = "Speeds1", .section = S::Aircraft, .model = &Model<&W::Edit3>},
    Label<&W::Label6>("Label6", "Vr - ", 152, 414),
    ControlRow{.name = "Edit4", .kind = K::Edit, .place = {176, 411, 49, 21}, .design = {.text = "140"},
               .label = "Label6", .settingsKey = "SpeedsR", .section = S::Aircraft, .model = &Model<&W::Edit4>},
    Label<&W::Label7>("Label7", "V2 - ", 240, 414),
    ControlRow{.name = "Edit5", .kind = K::Edit, .place = {272, 411, 49, 21}, .design = {.text = "165"},
               .label = "Label7", .settingsKey = "Speeds2", .section = S::Aircraft, .model = &Model<&W::Edit5>},
    Label<&W::Label13>("Label13", "Vref - ", 45, 446),
    ControlRow{.name = "Edit10", .kind = K::Edit, .place = {88, 443, 49, 21}, .design = {.text = "135"},
               .label = "Label13", .settingsKey = "SpeedsREF", .section = S::Aircraft, .model = &Model<&W::Edit10>},

    // Passenger announcements and checklists.
    ControlRow{.name = "cbCL", .kind = K::CheckBox, .caption = "Checklists reading", .place = {424, 48, 169, 17},
               .design = {.checked = false}, .settingsKey = "Checklists", .section = S::Common,
               .model = &Model<&W::cbCL>},
    ControlRow{.name = "cbPB", .kind = K::CheckBox, .caption = "Play PushBack procedure", .place = {424, 72, 185, 17},
               .design = {.checked = true}, .settingsKey = "Pushback", .section = S::Common, .model = &Model<&W::cbPB>},
    ControlRow{.name = "cbPA", .kind = K::CheckBox, .caption = "Passenger flight", .place = {424, 104, 129, 17},
               .design = {.checked = true}, .settingsKey = "Passenger", .section = S::Common, .model = &Model<&W::cbPA>},
    ControlRow{.name = "cbAttendant", .kind = K::CheckBox, .caption = "Hear the flight attendant",
               .place = {584, 104, 177, 17}, .design = {.checked = false}, .settingsKey = "Attendant",
               .section = S::Common, .model = &Model<&W::cbAttendant>},
    Label<&W::Label9>("Label9", "Airline:", 424, 144),
    ControlRow{.name = "cbAirline", .kind = K::ComboBox, .place = {488, 144, 193, 21},
               .design = {.index = -1, .text = "cbAirline"}, .label = "Label9", .settingsKey = "Airline",
               .section = S::Common, .model = &Model<&W::cbAirline>},
    Label<&W::Label10>("Label10", "Aircraft:", 424, 184),
    // Its selected item names the aircraft's own section instead of a key.
    ControlRow{.name = "cbAircraft", .kind = K::ComboBox, .place = {488, 184, 193, 21},
               .design = {.index = -1, .text = "cbAircraft"}, .label = "Label10", .model = &Model<&W::cbAircraft>},
    Label<&W::Label1>("Label1", "Cruise altitude:", 424, 224),
    ControlRow{.name = "Edit1", .kind = K::Edit, .place = {464, 248, 73, 21}, .design = {.text = "33000"},
               .label = "Label1", .settingsKey = "Altitude", .section = S::Common, .model = &Model<&W::Edit1>},
    ControlRow{.name = "rgCruise", .kind = K::RadioGroup, .items = kHeightUnits, .place = {544, 240, 145, 33},
               .design = {.index = 0}, .settingsKey = "AltitudeE", .section = S::Common, .columns = 2,
               .model = &Model<&W::rgCruise>},
    Label<&W::Label3>("Label3", "Source of music - ", 424, 291),
    ControlRow{.name = "cbSource", .kind = K::ComboBox, .items = kMusicSources, .place = {552, 288, 73, 21},
               .design = {.index = 0}, .label = "Label3", .settingsKey = "MusicS", .section = S::Common,
               .model = &Model<&W::cbSource>},
    Label<&W::Label8>("Label8", "Q-ty of wav files:", 408, 323),
    ControlRow{.name = "Edit6", .kind = K::Edit, .place = {528, 320, 33, 21}, .design = {.text = "9"},
               .label = "Label8", .settingsKey = "QtyFiles", .section = S::Common, .model = &Model<&W::Edit6>},
    Label<&W::Label12>("Label12", "Mode:", 568, 324),
    ControlRow{.name = "cbMode", .kind = K::ComboBox, .items = kMusicModes, .place = {608, 320, 81, 21},
               .design = {.index = 0}, .label = "Label12", .settingsKey = "Mode", .section = S::Common,
               .model = &Model<&W::cbMode>},
    Label<&W::Label11>("Label11", "Rep.", 696, 324),
    // The repeat count matters only in the changing mode, which is off at first.
    ControlRow{.name = "Edit7", .kind = K::Edit, .place = {728, 320, 33, 21}, .design = {.text = "5"},
               .enabled = false, .label = "Label11", .settingsKey = "Rep", .section = S::Common,
               .model = &Model<&W::Edit7>},
    Label<&W::Label4>("Label4", "Track - ", 408, 347),
    ControlRow{.name = "Edit2", .kind = K::Edit, .place = {528, 344, 33, 21}, .design = {.text = "1"},
               .label = "Label4", .settingsKey = "Track", .section = S::Common, .model = &Model<&W::Edit2>},
    ControlRow{.name = "Button1", .kind = K::Button, .caption = "Enable Timer", .place = {456, 400, 121, 25},
               .model = &Model<&W::Button1>},
    ControlRow{.name = "Button2", .kind = K::Button, .caption = "Disable Timer", .place = {616, 400, 121, 25},
               .enabled = false, .model = &Model<&W::Button2>},

    // The panes, their frames and the rules between them.
    ControlRow{.name = "CrewHeading", .kind = K::Heading, .caption = "Crew messages on takeoff and landing",
               .place = {16, 16, 0, 0}, .tabStop = false},
    ControlRow{.name = "CabinHeading", .kind = K::Heading, .caption = "Passenger announcements and checklists",
               .place = {408, 16, 0, 0}, .tabStop = false},
    ControlRow{.name = "FlapsFrame", .kind = K::Frame, .place = {8, 72, 369, 233}, .tabStop = false},
    ControlRow{.name = "SpeedFrame", .kind = K::Frame, .place = {8, 368, 369, 105}, .tabStop = false},
    ControlRow{.name = "CabinFrame", .kind = K::Frame, .place = {408, 96, 369, 185}, .tabStop = false},
    ControlRow{.name = "PaneRule", .kind = K::Rule, .place = {392, 0, 2, 482}, .tabStop = false},
    ControlRow{.name = "ButtonRule", .kind = K::Rule, .place = {400, 384, 378, 2}, .tabStop = false},
};

}  // namespace

const WindowDesign& MainWindowDesign() { return kWindow; }

// The span views the constant array itself, so it and the row references from FindControlRow stay
// valid for the whole run.
std::span<const ControlRow> ControlTable() { return kRows; }

const ControlRow& FindControlRow(std::string_view name) {
    const auto row = std::find_if(kRows.begin(), kRows.end(), [&](const ControlRow& r) { return r.name == name; });
    // A misspelt name in a WindowControls member therefore stops the window from being built,
    // instead of yielding a control with empty values. WindowControls::Find answers an unknown
    // name with null instead, so callers that are unsure of a name belong there.
    if (row == kRows.end()) throw std::out_of_range("the window has no control " + std::string(name));
    return *row;
}

}  // namespace crewcall
