#pragma once
#include <string>

namespace crewcall {

// The user-visible error boxes: caption "Error", one OK button. The window shows them; headless
// runs log them. Show returns when the user has dismissed the box.
class Reports {
public:
    virtual ~Reports() = default;
    virtual void ShowError(const std::string& text) = 0;
};

}  // namespace crewcall
