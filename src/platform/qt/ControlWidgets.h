#pragma once
#include "controls/ControlTable.h"

#include <functional>

class QWidget;

namespace crewcall {

class TControl;

// Hands a user's action on a widget to the window's code: done at once when that code is free, or
// else as soon as the code running now has ended.
using ActionForwarder = std::function<void(const std::function<void()>& action)>;

// Builds the widget of one row of the control table inside parent: placed, captioned, with its
// items, and bound to its model when the row has one. The user's actions go to the model's User*
// operations through forward; every change of the model is mirrored into the widget, so the
// widget never holds a value of its own. The widget is named after the row and owned by parent.
QWidget* BuildControl(const ControlRow& row, TControl* model, QWidget& parent, const ActionForwarder& forward);

}  // namespace crewcall
