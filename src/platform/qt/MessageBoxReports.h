#pragma once
#include "ports/Reports.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace crewcall {

// The error boxes of the desktop application: caption "Error", the text, one OK button. The box is
// modal: the window behind it takes no input until it is dismissed.
class MessageBoxReports final : public Reports {
public:
    // The window the boxes belong to; none until set.
    void SetParent(QWidget* parent) { parent_ = parent; }
    void ShowError(const std::string& text) override;
    // Caption "Warning", buttons Yes and No.
    bool AskYesNo(const std::string& text) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace crewcall
