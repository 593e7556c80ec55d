/*
 * Keeps a separate top-level window around one read-only edit control. Open creates both on first
 * use and later only shows and raises them; SetFont and SetText act on the edit control and do
 * nothing while the window is gone. Nothing clears the stored handles when the user closes the
 * window, so callers and methods go through Window() and Text(), which ask the system whether it
 * still exists.
 */
#include "platform/win32/SaidListWindow.h"

#include "platform/win32/DpiScale.h"
#include "platform/win32/ProgramWindowClass.h"
#include "platform/win32/WideText.h"

namespace crewcall {

namespace {

constexpr const char* kSaidListClass = "CrewcallSaidList";
constexpr int kWidth = 560;
constexpr int kHeight = 400;
// Where the window opens: down and right of the main window's corner, so that both captions show.
constexpr int kOffset = 40;

}  // namespace

// The owner may have destroyed the window already, hence the check before destroying it here.
SaidListWindow::~SaidListWindow() {
    if (Window()) ::DestroyWindow(window_);
}

// The default procedure destroys the window on close while window_ keeps its old value, so the
// handle is tested at each call.
HWND SaidListWindow::Window() const { return ::IsWindow(window_) ? window_ : nullptr; }

bool SaidListWindow::Open(HWND owner, const std::string& title, HFONT font, int dpi) {
    // Taken before creation, because Window() is no longer null afterwards and the caller needs to
    // know whether the text is empty. A window that is already open keeps its title, font and
    // size.
    const bool made = !Window();
    if (made) {
        RegisterProgramWindowClass(kSaidListClass, &SaidListWindow::Procedure, COLOR_WINDOW);
        RECT ownerPlace{};
        ::GetWindowRect(owner, &ownerPlace);
        window_ = ::CreateWindowExA(0, kSaidListClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                    ownerPlace.left + ScaleToDpi(kOffset, dpi), ownerPlace.top + ScaleToDpi(kOffset, dpi),
                                    ScaleToDpi(kWidth, dpi), ScaleToDpi(kHeight, dpi), owner, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
        // text_ may still hold the edit control of an earlier window, but Text() gives null as
        // long as Window() does.
        if (!window_) return false;
        RECT client{};
        ::GetClientRect(window_, &client);
        text_ = ::CreateWindowExW(0, L"EDIT", L"",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                      ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                  0, 0, client.right, client.bottom, window_, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::SetForegroundWindow(window_);
    return made;
}

void SaidListWindow::SetFont(HFONT font) {
    if (Text()) ::SendMessageA(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void SaidListWindow::SetText(const std::string& text) {
    if (!Text()) return;
    ::SetWindowTextW(text_, WideText(text).c_str());
    // An empty selection behind the last character moves the caret there, and scrolling to the
    // caret then brings the end of the text into view.
    const LRESULT length = ::SendMessageA(text_, WM_GETTEXTLENGTH, 0, 0);
    ::SendMessageA(text_, EM_SETSEL, length, length);
    ::SendMessageA(text_, EM_SCROLLCARET, 0, 0);
}

// The text fills the client area whatever size the user gives the window.
LRESULT CALLBACK SaidListWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        // The first child is the edit control. A size message that comes while the window is still
        // being created finds none and is simply answered.
        if (HWND text = ::GetWindow(window, GW_CHILD))
            ::MoveWindow(text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace crewcall
