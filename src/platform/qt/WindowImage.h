#pragma once
#include <QString>

class QWidget;

namespace crewcall {

// Renders the window as it would be shown, without showing it, into a PNG file. False when the
// file cannot be written.
bool SaveWindowImage(QWidget& window, const QString& path);

}  // namespace crewcall
