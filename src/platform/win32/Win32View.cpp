#include "platform/win32/Win32View.h"

#include "controls/ControlTable.h"
#include "platform/win32/DpiScale.h"
#include "platform/win32/ProgramWindowClass.h"
#include "ui/Form1.h"
#include "ui/StatusAreaDesign.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace crewcall {

namespace {

constexpr const char* kMainWindowClass = "CrewcallMainWindow";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT_PTR kListenTimerId = 2;
constexpr int kFirstChildId = 100;
// The status strip's children come after the panel's.
constexpr int kFirstStatusId = 1000;
// Messages handled in one go while the form waits; a flood of them cannot hold the wait up.
constexpr int kMessagesPerWait = 64;

// Sent when the window moves to a monitor of another DPI, or the user sets the screen's scale.
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
// The width of the client area that the panel and the strip fill at 96 DPI, their right margin
// included.
constexpr int kContentWidth = 780;

// The captions' face and size as the window was designed with them, at 96 DPI.
constexpr const char* kFontFace = "MS Sans Serif";
constexpr int kFontPixels = 11;

HFONT MakeFont(int weight, int dpi) {
    return ::CreateFontA(-ScaleToDpi(kFontPixels, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kFontFace);
}

// The outer size: the design's, scaled, and never less than the frame around the scaled panel and
// strip (a frame may grow by more than the scale).
SIZE WindowSize(int dpi) {
    const WindowDesign& design = MainWindowDesign();
    const SIZE around = OuterSize({ScaleToDpi(kContentWidth, dpi), ScaleToDpi(kStatusArea.top + kStatusArea.height, dpi)},
                                  kStyle, kExStyle, dpi);
    return {std::max<LONG>(ScaleToDpi(design.width, dpi), around.cx),
            std::max<LONG>(ScaleToDpi(design.height + kStatusArea.height, dpi), around.cy)};
}

}  // namespace

Win32View::Win32View(TForm1& form) : form_(form), session_(form), dpi_(ScreenDpi()) {
    RegisterProgramWindowClass(kMainWindowClass, &Win32View::Procedure, COLOR_BTNFACE);
    const std::string caption(MainWindowDesign().caption);
    // The outer size is the designed one, grown by the status strip; the system picks the place.
    const SIZE size = WindowSize(dpi_);
    window_ = ::CreateWindowExA(kExStyle, kMainWindowClass, caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                                size.cy, nullptr, nullptr, ::GetModuleHandleA(nullptr), this);
    if (!window_) throw std::runtime_error("cannot create the main window");
    // The monitor the system chose may have a scale of its own.
    if (const int shown = WindowDpi(window_); shown != dpi_) {
        dpi_ = shown;
        const SIZE scaled = WindowSize(dpi_);
        ::SetWindowPos(window_, nullptr, 0, 0, scaled.cx, scaled.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    MakeFonts();
    BuildControls();
    status_ = std::make_unique<Win32StatusArea>(form_, window_, font_.get(), kFirstStatusId, dpi_);
}

void Win32View::MakeFonts() {
    font_.reset(MakeFont(MainWindowDesign().boldCaptions ? FW_BOLD : FW_NORMAL, dpi_));
    comboFont_.reset(MakeFont(FW_NORMAL, dpi_));
}

// The panel is built again at the new DPI from the table (the models keep every value, and the
// new controls mirror them); the strip moves its controls.
void Win32View::ChangeDpi(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    for (const NativeControl& control : controls_)
        if (!control.windows.empty()) ::DestroyWindow(control.windows.front());
    controls_.clear();
    byName_.clear();
    commands_.clear();
    MakeFonts();
    BuildControls();
    status_->ChangeDpi(dpi_, font_.get());
    const SIZE size = WindowSize(dpi_);
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(window_, nullptr, TRUE);
}

Win32View::~Win32View() {
    // The models outlive the windows that mirror them.
    for (const ControlRow& row : ControlTable())
        if (row.model) row.model(form_.controls)->OnStateChanged = nullptr;
    if (::IsWindow(window_)) {
        ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        ::KillTimer(window_, kTimerId);
        ::KillTimer(window_, kListenTimerId);
        ::DestroyWindow(window_);
    }
}

void Win32View::BuildControls() {
    const ActionForwarder forward = [this](const std::function<void()>& action) {
        session_.Request([this, action] {
            session_.Run(action);
            FollowTimers();
        });
    };
    int nextId = kFirstChildId;
    for (const ControlRow& row : ControlTable()) {
        const int firstId = nextId;
        ControlRow scaled = row;
        scaled.place = ScalePlace(row.place, dpi_);
        NativeControl control =
            BuildNativeControl(scaled, row.model ? row.model(form_.controls) : nullptr, window_,
                               ControlFonts{font_.get(), comboFont_.get()}, nextId, forward);
        for (int id = firstId; id < nextId; ++id) commands_[id] = {controls_.size(), std::size_t(id - firstId)};
        if (!control.windows.empty()) byName_.emplace(std::string(row.name), control.windows.front());
        controls_.push_back(std::move(control));
    }
}

HWND Win32View::Control(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void Win32View::Create() {
    session_.Run([this] { form_.FormCreate(); });
    FollowTimers();
    status_->Refresh();
}

void Win32View::Show(int showCommand) {
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
}

bool Win32View::BringRunningToFront() {
    const HWND running = ::FindWindowA(kMainWindowClass, nullptr);
    if (!running) return false;
    if (::IsIconic(running)) ::ShowWindow(running, SW_RESTORE);
    ::SetForegroundWindow(running);
    return true;
}

// As the message loop does, Tab and the arrow keys move between the controls; a quit asked for
// meanwhile is left for the message loop.
void Win32View::KeepAnswering() {
    MSG message;
    for (int i = 0; i < kMessagesPerWait && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(int(message.wParam));
            return;
        }
        const HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (root && ::IsDialogMessageA(root, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

LRESULT CALLBACK Win32View::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* view = reinterpret_cast<Win32View*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!view || !view->window_) return ::DefWindowProcA(window, message, wParam, lParam);
    // Nothing may unwind through the system's frames.
    try {
        return view->Handle(message, wParam, lParam);
    } catch (const std::exception& error) {
        ::MessageBoxA(window, error.what(), "Error", MB_OK | MB_ICONERROR);
        return 0;
    }
}

LRESULT Win32View::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (!status_->Command(LOWORD(wParam), HIWORD(wParam))) Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_HSCROLL:
        status_->Scrolled(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_TIMER:
        if (wParam == kTimerId) Tick();
        if (wParam == kListenTimerId) ListenTick();
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        if (session_.Closed()) ::PostQuitMessage(0);
        return 0;
    case kDpiChanged:
        ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        return ::DefWindowProcA(window_, message, wParam, lParam);
    }
}

void Win32View::Command(int id, unsigned notification) {
    const auto found = commands_.find(id);
    if (found == commands_.end()) return;
    const NativeControl& control = controls_[found->second.first];
    if (control.command) control.command(found->second.second, notification);
}

// The system keeps at most one timer message waiting, so a tick that fell due while the form was
// busy is not made up.
void Win32View::Tick() {
    session_.Tick();
    FollowTimers();
    status_->Refresh();
}

void Win32View::ListenTick() {
    session_.ListenTick();
    FollowTimers();
    status_->Refresh();
}

void Win32View::FollowTimers() {
    Follow(kTimerId, session_.WantedTimerInterval(), timerInterval_);
    Follow(kListenTimerId, session_.WantedListenInterval(), listenInterval_);
}

void Win32View::Follow(UINT_PTR id, int wanted, int& interval) {
    if (wanted > 0 && interval != wanted) {
        ::SetTimer(window_, id, UINT(wanted), nullptr);
        interval = wanted;
    }
    if (wanted == 0 && interval != 0) {
        ::KillTimer(window_, id);
        interval = 0;
    }
}

// The window stays open when the close refuses. Asked for while the form's code runs (a tick
// waiting for the module), the close is done as soon as that code has ended.
void Win32View::Close() {
    if (session_.Busy()) {
        session_.Request([this] { Close(); });
        return;
    }
    if (!session_.Close()) return;
    FollowTimers();
    ::DestroyWindow(window_);
}

}  // namespace crewcall
