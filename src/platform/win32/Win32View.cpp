#include "platform/win32/Win32View.h"

#include "ui/ControlTable.h"
#include "ui/Form1.h"

#include <exception>
#include <stdexcept>

namespace crewcall {

namespace {

constexpr const char* kWindowClass = "CrewcallMainWindow";
constexpr UINT_PTR kTimerId = 1;
constexpr int kFirstChildId = 100;
// Paint messages handled in one go while the form waits; a window that never validates itself
// cannot hold the wait up.
constexpr int kPaintsPerWait = 64;

// The captions' face and size as the window was designed with them.
constexpr const char* kFontFace = "MS Sans Serif";
constexpr int kFontPixels = 11;

// Counts how deep the form's code runs, however it ends.
class BusyScope {
public:
    explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
    ~BusyScope() { --busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& busy_;
};

void RegisterWindowClass(WNDPROC procedure) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hIcon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    // A second window in the same process finds the class already there.
    ::RegisterClassExA(&windowClass);
}

}  // namespace

Win32View::Win32View(TForm1& form) : form_(form) {
    const WindowDesign& design = MainWindowDesign();
    font_.reset(::CreateFontA(-kFontPixels, 0, 0, 0, design.boldCaptions ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, kFontFace));
    RegisterWindowClass(&Win32View::Procedure);
    const std::string caption(design.caption);
    // The outer size is the designed one; the system picks the place.
    window_ = ::CreateWindowExA(WS_EX_CONTROLPARENT, kWindowClass, caption.c_str(),
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, design.width, design.height, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), this);
    if (!window_) throw std::runtime_error("cannot create the main window");
    BuildControls();
}

Win32View::~Win32View() {
    // The models outlive the windows that mirror them.
    for (const ControlRow& row : ControlTable())
        if (row.model) row.model(form_.controls)->OnStateChanged = nullptr;
    if (::IsWindow(window_)) {
        ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        ::KillTimer(window_, kTimerId);
        ::DestroyWindow(window_);
    }
}

void Win32View::BuildControls() {
    const ActionForwarder forward = [this](const std::function<void()>& action) {
        RunForm(action);
        FollowTimer1();
    };
    int nextId = kFirstChildId;
    for (const ControlRow& row : ControlTable()) {
        const int firstId = nextId;
        NativeControl control =
            BuildNativeControl(row, row.model ? row.model(form_.controls) : nullptr, window_, font_.get(), nextId, forward);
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
    RunForm([this] { form_.FormCreate(); });
    FollowTimer1();
}

void Win32View::Show(int showCommand) {
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
}

void Win32View::KeepPainting() {
    MSG message;
    for (int i = 0; i < kPaintsPerWait && ::PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        ::DispatchMessageA(&message);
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
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kTimerId) Tick();
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        if (closed_) ::PostQuitMessage(0);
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

bool Win32View::RunForm(const std::function<void()>& code) {
    if (busy_ > 0 || closed_) return false;
    const BusyScope scope(busy_);
    code();
    return true;
}

// A tick that fell due while the form was busy is dropped, not made up: the system keeps at most
// one timer message waiting.
void Win32View::Tick() {
    if (!form_.controls.Timer1.Enabled) return;
    RunForm([this] { form_.controls.Timer1.OnTimer(); });
    FollowTimer1();
}

void Win32View::FollowTimer1() {
    const TTimer& timer1 = form_.controls.Timer1;
    const bool wanted = timer1.Enabled && !closed_;
    if (wanted && (!timerRunning_ || timerInterval_ != timer1.Interval)) {
        ::SetTimer(window_, kTimerId, UINT(timer1.Interval), nullptr);
        timerRunning_ = true;
        timerInterval_ = timer1.Interval;
    }
    if (!wanted && timerRunning_) {
        ::KillTimer(window_, kTimerId);
        timerRunning_ = false;
    }
}

// The window stays open while the form's code runs, and when the close refuses.
void Win32View::Close() {
    bool closes = false;
    if (!RunForm([&] { closes = form_.FormClose(); }) || !closes) return;
    closed_ = true;
    FollowTimer1();
    ::DestroyWindow(window_);
}

}  // namespace crewcall
