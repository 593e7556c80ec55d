#include "platform/qt/MessageBoxReports.h"

#include <QMessageBox>

namespace crewcall {

void MessageBoxReports::ShowError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(text), QMessageBox::Ok,
                    parent_.data());
    box.exec();
}

}  // namespace crewcall
