#pragma once
#include "controls/ControlTable.h"

#include "platform/win32/WindowsApi.h"

#include <functional>
#include <vector>

namespace crewcall {

class TControl;

// Hands a user's action on a control to the window's code: done at once when that code is free, or
// else as soon as the code running now has ended.
using ActionForwarder = std::function<void(const std::function<void()>& action)>;

// One row of the control table as native child windows: the control itself first, then any
// windows it is made of (a radio group's buttons). A command notification from windows[i] goes to
// command(i, notification).
struct NativeControl {
    std::vector<HWND> windows;
    std::function<void(std::size_t window, unsigned notification)> command;
};

// The fonts of the controls: captions in the design's weight; the closed field of a combo box in
// the regular weight, because Windows' drop-down button leaves it less room than the table's
// widths give bold items ("Continuous" would lose its last letters).
struct ControlFonts {
    HFONT captions;
    HFONT comboFields;
};

// Builds the child windows of one row inside parent: placed, captioned, with its items and its
// font, and bound to its model when the row has one. The user's actions go to the model's User*
// operations through forward; every change of the model is mirrored into the windows, so they
// never hold a value of their own. Child ids are taken from nextId on.
NativeControl BuildNativeControl(const ControlRow& row, TControl* model, HWND parent, const ControlFonts& fonts,
                                 int& nextId, const ActionForwarder& forward);

}  // namespace crewcall
