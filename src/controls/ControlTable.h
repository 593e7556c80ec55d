#pragma once
#include <span>
#include <string_view>

namespace crewcall {

class TControl;
struct WindowControls;

// The main window as data: every control, label, frame, rule and pane heading with its place and
// its value when the window is built. The control models (WindowControls) are built from it, and
// a window view builds its widgets from it and binds each widget to its model.

struct WindowDesign {
    std::string_view caption;
    int width;   // outer size in pixels; shown at the system's default position
    int height;
    bool boldCaptions;
};

enum class ControlKind {
    CheckBox,
    RadioGroup,
    Edit,
    ComboBox,  // a drop-down list with an editable text field, not sorted
    Button,
    Label,     // the caption beside an edit or a combo box
    Heading,   // the title of a pane
    Frame,     // a sunken frame around a group of options
    Rule,      // a line splitting the window
};

// Where the settings file keeps a control's value.
enum class SettingsSection { None, Common, Aircraft };

// Left, top, width, height in pixels inside the window. A label's width and height are 0: it is
// sized to its caption.
struct ControlPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The value a control has when the window is built; only the field of its kind counts.
struct ControlDesign {
    bool checked = false;      // check boxes
    int index = -1;            // radio groups and combo boxes: the selected item, -1 for none
    std::string_view text{};   // edits, and the text field of a combo box with nothing selected
};

struct ControlRow {
    std::string_view name{};
    ControlKind kind = ControlKind::Label;
    std::string_view caption{};                // check box, radio group, button, label, heading
    std::span<const std::string_view> items{}; // radio group and combo box items, in order
    ControlPlace place{};
    ControlDesign design{};
    bool enabled = true;
    bool tabStop = true;
    std::string_view label{};                  // the label row that names this control, if any
    std::string_view settingsKey{};            // empty when the value is not kept
    SettingsSection section = SettingsSection::None;
    int columns = 1;                           // radio groups
    int tag = 0;                               // flap detent boxes: the degrees of their detent
    // The control's model in the window; null for frames, rules and headings, which have none.
    TControl* (*model)(WindowControls&) = nullptr;
};

const WindowDesign& MainWindowDesign();

// Every row, in the order the window lists them: left pane, right pane, then the decoration.
std::span<const ControlRow> ControlTable();

// The row of a control by its name; throws std::out_of_range for a name the window does not have.
const ControlRow& FindControlRow(std::string_view name);

}  // namespace crewcall
