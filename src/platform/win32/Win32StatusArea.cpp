#include "platform/win32/Win32StatusArea.h"

#include "ui/Form1.h"
#include "ui/StatusAreaDesign.h"

#include <commctrl.h>

#include <string>

namespace crewcall {

namespace {

constexpr int kSaidWidth = 560;
constexpr int kSaidHeight = 400;

HWND Child(const char* windowClass, const std::string& text, DWORD style, const ControlPlace& place, HWND parent,
           HFONT font, int id) {
    HWND child = ::CreateWindowExA(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.width, place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

std::string Percent(int value) { return std::to_string(value) + " %"; }

}  // namespace

Win32StatusArea::Win32StatusArea(TForm1& form, HWND window, HFONT font, int firstId)
    : form_(form), font_(font), firstId_(firstId) {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    int id = firstId_;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i] = Child("STATIC", "", SS_LEFTNOWORDWRAP, kStatusArea.rows[i], window, font, id++);
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const VolumeSliderDesign& design = kStatusArea.sliders[i];
        Child("STATIC", std::string(design.caption), 0, design.label, window, font, id++);
        sliders_[i] = Child(TRACKBAR_CLASSA, "", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, design.slider, window, font, id++);
        ::SendMessageA(sliders_[i], TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        ::SendMessageA(sliders_[i], TBM_SETPAGESIZE, 0, 10);
        values_[i] = Child("STATIC", "", 0, design.value, window, font, id++);
    }
    saidButton_ = Child("BUTTON", std::string(kStatusArea.saidCaption), WS_TABSTOP | BS_PUSHBUTTON, kStatusArea.saidButton,
                        window, font, id++);
    Refresh();
}

Win32StatusArea::~Win32StatusArea() {
    if (::IsWindow(said_)) ::DestroyWindow(said_);
}

void Win32StatusArea::Refresh() {
    // The volumes are read from the settings after the window is built.
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const int volume = form_.ChannelVolume(kStatusArea.sliders[i].channel);
        if (::SendMessageA(sliders_[i], TBM_GETPOS, 0, 0) != volume) {
            ::SendMessageA(sliders_[i], TBM_SETPOS, TRUE, volume);
            ::SetWindowTextA(values_[i], Percent(volume).c_str());
        }
    }
    const StatusBoard& board = form_.status;
    if (board.Revision() == shown_) return;
    shown_ = board.Revision();
    const std::array<std::string, 2> lines = board.StatusLines();
    for (std::size_t i = 0; i < rows_.size(); ++i) ::SetWindowTextA(rows_[i], lines[i].c_str());
    if (SaidWindow()) FillSaid();
}

bool Win32StatusArea::Command(int id) {
    if (id != ::GetDlgCtrlID(saidButton_)) return false;
    ShowSaid();
    return true;
}

void Win32StatusArea::Scrolled(HWND control) {
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        if (control != sliders_[i]) continue;
        const ChannelId channel = kStatusArea.sliders[i].channel;
        form_.SetChannelVolume(channel, int(::SendMessageA(control, TBM_GETPOS, 0, 0)));
        ::SetWindowTextA(values_[i], Percent(form_.ChannelVolume(channel)).c_str());
    }
}

HWND Win32StatusArea::SaidWindow() const { return ::IsWindow(said_) ? said_ : nullptr; }

// The list is a top-level read-only edit window: its lines can be selected and copied, and closing
// it destroys it until the button opens it again.
void Win32StatusArea::ShowSaid() {
    if (!SaidWindow()) {
        const std::string title(kStatusArea.saidTitle);
        said_ = ::CreateWindowExA(0, "EDIT", title.c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                      ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                  CW_USEDEFAULT, CW_USEDEFAULT, kSaidWidth, kSaidHeight, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(said_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        saidShown_ = ~std::uint64_t{0};
    }
    FillSaid();
    ::ShowWindow(said_, SW_SHOWNORMAL);
    ::SetForegroundWindow(said_);
}

void Win32StatusArea::FillSaid() {
    const StatusBoard& board = form_.status;
    if (board.Revision() == saidShown_) return;
    saidShown_ = board.Revision();
    std::string text;
    for (const std::string& line : board.Said()) text += line + "\r\n";
    ::SetWindowTextA(said_, text.c_str());
    // Newest last, and in view.
    const LRESULT length = ::SendMessageA(said_, WM_GETTEXTLENGTH, 0, 0);
    ::SendMessageA(said_, EM_SETSEL, length, length);
    ::SendMessageA(said_, EM_SCROLLCARET, 0, 0);
}

}  // namespace crewcall
