#pragma once
#include "platform/win32/WindowsApi.h"

#include <string>

namespace crewcall {

// The window of the list of what was said: captioned, closable and resizable, owned by the main
// window (it stands over it, and goes with it), its whole client area a read-only text whose lines
// can be selected and copied. Closing it destroys it until it is opened again.
class SaidListWindow {
public:
    SaidListWindow() = default;
    ~SaidListWindow();
    SaidListWindow(const SaidListWindow&) = delete;
    SaidListWindow& operator=(const SaidListWindow&) = delete;

    // Opens the window over owner (or brings it to the front) with the title, sized for the DPI;
    // true when it was made just now, so that its text is still to be filled.
    bool Open(HWND owner, const std::string& title, HFONT font, int dpi);
    // The text's font (the owner's, after a change of DPI).
    void SetFont(HFONT font);
    // The text, its lines ended by "\r\n", the last line in view.
    void SetText(const std::string& text);

    // The window; null while it is not open.
    HWND Window() const;
    HWND Text() const { return Window() ? text_ : nullptr; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HWND text_ = nullptr;
};

}  // namespace crewcall
