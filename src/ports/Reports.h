#pragma once
#include <string>

namespace crewcall {

// The user-visible error boxes: caption "Error", one OK button. The window shows them; headless
// runs log them. Show returns when the user has dismissed the box.
class Reports {
public:
    virtual ~Reports() = default;
    virtual void ShowError(const std::string& text) = 0;
    // A question with the buttons Yes and No; true for Yes. Where nobody can answer (a headless
    // run), the text is shown as an error and the answer is No, so nothing is given up unasked.
    virtual bool AskYesNo(const std::string& text) {
        ShowError(text);
        return false;
    }
};

}  // namespace crewcall
