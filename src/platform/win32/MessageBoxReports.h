#pragma once
#include "ports/Reports.h"

#include <string>

namespace crewcall {

// The error boxes on Windows: caption "Error", the text, one OK button, modal to the window they
// belong to. While a box is up the window still receives its messages; the view keeps the form's
// code from running inside it.
class MessageBoxReports final : public Reports {
public:
    // The window the boxes belong to, as the system's window handle; none until set.
    void SetOwner(void* window) { owner_ = window; }
    void ShowError(const std::string& text) override;
    // Caption "Warning", buttons Yes and No.
    bool AskYesNo(const std::string& text) override;

private:
    void* owner_ = nullptr;
};

}  // namespace crewcall
