/*
 * Shows modal boxes over parent_; exec runs its own event loop, so timers and other events are
 * still handled before either method returns.
 */
#include "platform/qt/MessageBoxReports.h"

#include <QMessageBox>

namespace crewcall {

void MessageBoxReports::ShowError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(text), QMessageBox::Ok,
                    parent_.data());
    box.exec();
}

bool MessageBoxReports::AskYesNo(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, parent_.data());
    // Enter means No, as does Escape, so agreeing takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace crewcall
