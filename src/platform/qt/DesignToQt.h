#pragma once
#include "controls/ControlTable.h"

#include <QString>
#include <QWidget>

#include <string_view>

namespace crewcall {

// The window's design keeps its captions as UTF-8 and its places in pixels; these hand them to Qt.
inline QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

inline void PlaceWidget(QWidget& widget, const ControlPlace& place) {
    widget.setGeometry(place.left, place.top, place.width, place.height);
}

}  // namespace crewcall
