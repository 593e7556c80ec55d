/*
 * Polishes the widget so that its style applies, then grabs and saves it.
 */
#include "platform/qt/WindowImage.h"

#include <QPixmap>
#include <QWidget>

namespace crewcall {

bool SaveWindowImage(QWidget& window, const QString& path) {
    window.ensurePolished();
    return window.grab().save(path, "PNG");
}

}  // namespace crewcall
