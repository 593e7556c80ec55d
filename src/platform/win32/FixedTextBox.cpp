/*
 * Shows a text in fixed-pitch letters in a window of its own, with an OK button, and waits until
 * it is closed. The constructor works from the inside out: it measures the text in its font,
 * derives the field, client and outer sizes from that, and makes the window hidden. RunModal shows
 * it and handles messages until Procedure has destroyed it. The window's existence is the state
 * they share, so a box can be run only once.
 */
#include "platform/win32/FixedTextBox.h"

#include "platform/win32/DpiScale.h"
#include "platform/win32/ProgramWindowClass.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace crewcall {

namespace {

constexpr const char* kTextBoxClass = "CrewcallTextBox";
// No sizing border, as the layout is worked out once, and no WS_VISIBLE, so the box stays hidden
// until RunModal.
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// At 96 DPI: the text's and the button's letters, the margins, the button.
constexpr int kTextPixels = 13;
constexpr int kButtonPixels = 12;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

// The negative height asks for the height of the letters themselves rather than of their whole
// cell.
HFONT MakeBoxFont(int pixels, DWORD pitch, const char* face) {
    return ::CreateFontA(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch, face);
}

// The lines of the text, each ended by "\r\n" as the field wants them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    // Dropping each '\r' makes "\n" and "\r\n" endings alike. "a\n\nb" gives "a", an empty line
    // and "b"; a line break at the very end adds no further line.
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The room the lines take in the font.
SIZE TextSize(const std::vector<std::string>& lines, HFONT font) {
    const HDC dc = ::GetDC(nullptr);
    // The measuring calls use the font selected into the DC; the old one is put back before the DC
    // is released.
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    // As high as all lines together and as wide as the widest; no lines give 0 by 0.
    SIZE whole{0, LONG(lines.size()) * metrics.tmHeight};
    for (const std::string& line : lines) {
        SIZE size{};
        ::GetTextExtentPoint32A(dc, line.c_str(), int(line.size()), &size);
        whole.cx = std::max(whole.cx, size.cx);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return whole;
}

}  // namespace

FixedTextBox::FixedTextBox(const std::string& title, const std::string& text) {
    // No window exists yet to ask, so the screen's DPI serves for all the sizes.
    const int dpi = ScreenDpi();
    const auto scaled = [dpi](int value) { return ScaleToDpi(value, dpi); };
    // A fixed-pitch face; the system takes the nearest one it has when it lacks this one.
    textFont_.reset(MakeBoxFont(scaled(kTextPixels), FIXED_PITCH | FF_MODERN, "Courier New"));
    buttonFont_.reset(MakeBoxFont(scaled(kButtonPixels), VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"));
    const std::vector<std::string> lines = Lines(text);
    std::string shown;
    for (const std::string& line : lines) shown += line + "\r\n";

    // The field holds the text whole, with a few pixels of its own margins to spare.
    const SIZE textSize = TextSize(lines, textFont_.get());
    const int fieldWidth = textSize.cx + scaled(8);
    const int fieldHeight = textSize.cy + scaled(8);
    const int margin = scaled(kMargin);
    // The height has three margins: above the field, below it and under the button. At 96 DPI, a
    // text of 400 by 160 gives a field of 408 by 168 and a client area of 432 by 230.
    const SIZE client{std::max<LONG>(fieldWidth, scaled(kButtonWidth)) + 2 * margin,
                      fieldHeight + scaled(kButtonHeight) + 3 * margin};
    const SIZE outer = OuterSize(client, kBoxStyle, WS_EX_DLGMODALFRAME, dpi);

    RegisterProgramWindowClass(kTextBoxClass, &FixedTextBox::Procedure, COLOR_BTNFACE);
    // In the middle of the screen's work area.
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // When the box is larger than the work area, the offset is held at 0, so that its title bar
    // and top left corner stay in reach.
    window_ = ::CreateWindowExA(WS_EX_DLGMODALFRAME, kTextBoxClass, title.c_str(), kBoxStyle,
                                work.left + std::max<LONG>(0, (work.right - work.left - outer.cx) / 2),
                                work.top + std::max<LONG>(0, (work.bottom - work.top - outer.cy) / 2), outer.cx, outer.cy,
                                nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!window_) throw std::runtime_error("cannot create the box for " + title);
    text_ = ::CreateWindowExA(0, "EDIT", shown.c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, margin,
                              margin, fieldWidth, fieldHeight, window_, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(text_, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_.get()), FALSE);
    // For a child window the menu argument carries its id; a click brings IDOK back to Procedure
    // in WM_COMMAND.
    ok_ = ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            (client.cx - scaled(kButtonWidth)) / 2, fieldHeight + 2 * margin, scaled(kButtonWidth),
                            scaled(kButtonHeight), window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                            ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.get()), FALSE);
}

FixedTextBox::~FixedTextBox() {
    // The user has usually closed the window by now. If not, it goes here, before the members with
    // the fonts its controls draw with.
    if (::IsWindow(window_)) ::DestroyWindow(window_);
}

void FixedTextBox::RunModal() {
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::SetForegroundWindow(window_);
    ::SetFocus(ok_);
    MSG message;
    // The window is checked first because GetMessageA would go on waiting after it is gone. No
    // window filter is given, so other windows of this thread get their messages too. WM_QUIT (0)
    // and an error (-1) also end the loop.
    while (::IsWindow(window_) && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Enter presses OK, Escape cancels, as in any dialog.
        if (::IsDialogMessageA(window_, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// OK, Enter, Escape and the close box all close the box.
LRESULT CALLBACK FixedTextBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // IsDialogMessageA turns Enter into IDOK and Escape into IDCANCEL, though no button here
        // has the second id.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ::DestroyWindow(window);
        return 0;
    case WM_CLOSE:
        ::DestroyWindow(window);
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace crewcall
