#pragma once
#include "platform/win32/WindowsApi.h"

#include <memory>
#include <string>
#include <type_traits>

namespace crewcall {

// A box of its own for text laid out in columns with spaces, such as a program's usage: a message
// box writes in letters of varying widths, so its columns would not line up. The text shows in a
// font whose letters all have one width, in a read-only field that can be selected and copied,
// sized to the text; an OK button (Enter and Escape too) closes the box.
class FixedTextBox {
public:
    // Builds the box, hidden, titled title, laid out for the screen's DPI.
    FixedTextBox(const std::string& title, const std::string& text);
    ~FixedTextBox();
    FixedTextBox(const FixedTextBox&) = delete;
    FixedTextBox& operator=(const FixedTextBox&) = delete;

    // Shows the box and returns when the user has closed it.
    void RunModal();

    HWND Window() const { return window_; }
    HWND Text() const { return text_; }
    HWND OkButton() const { return ok_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    struct FontDelete {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDelete> textFont_;
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDelete> buttonFont_;
    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HWND ok_ = nullptr;
};

}  // namespace crewcall
