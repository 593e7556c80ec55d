#pragma once
#include "controls/ControlTable.h"
#include "platform/win32/SaidListWindow.h"
#include "platform/win32/WindowsApi.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace crewcall {

class TForm1;

// The strip below the panel on Windows: the status board's two rows, a volume track bar a
// channel with its percentage, the talk button when the crew can listen, and the button that
// opens the list of what was said (a read-only text window whose lines can be selected and
// copied). It shows the form's status board, changes the channels' volumes and starts the
// listening; it asks nothing else of the form.
class Win32StatusArea {
public:
    // Child ids from firstId on are the strip's own; the places are scaled to the window's DPI.
    Win32StatusArea(TForm1& form, HWND window, HFONT font, int firstId, int dpi);
    Win32StatusArea(const Win32StatusArea&) = delete;
    Win32StatusArea& operator=(const Win32StatusArea&) = delete;

    // Shows what the board holds now; does nothing when nothing has changed.
    void Refresh();
    // A WM_COMMAND of a child: true when it was the strip's.
    bool Command(int id, unsigned notification);
    // A WM_HSCROLL from a child window: a track bar moved.
    void Scrolled(HWND control);
    void ShowSaid();
    // The window is laid out for another DPI: the strip's controls move and take the new font.
    void ChangeDpi(int dpi, HFONT font);

    HWND Row(int index) const { return rows_[std::size_t(index)]; }
    HWND Slider(int index) const { return sliders_[std::size_t(index)]; }
    HWND SaidButton() const { return saidButton_; }
    HWND VoiceList() const { return voice_; }
    // Null when the crew cannot listen.
    HWND TalkButton() const { return talkButton_; }
    // The list's window; null while it is not open.
    HWND SaidWindow() const;
    // The list's text inside it; null while it is not open.
    HWND SaidText() const { return said_.Text(); }

private:
    HWND Child(const char* windowClass, const std::string& text, DWORD style, const ControlPlace& design, HWND parent,
               int id);
    void FillSaid();
    void FollowVoices();

    TForm1& form_;
    HFONT font_;
    int firstId_;
    int dpi_;
    // Every child with its place in the design, at 96 DPI.
    std::vector<std::pair<HWND, ControlPlace>> placed_;
    std::array<HWND, 2> rows_{};
    std::array<HWND, 3> sliders_{};
    std::array<HWND, 3> values_{};
    HWND saidButton_ = nullptr;
    HWND voice_ = nullptr;
    HWND talkButton_ = nullptr;
    SaidListWindow said_;
    std::uint64_t shown_ = ~std::uint64_t{0};
    std::uint64_t saidShown_ = ~std::uint64_t{0};
};

}  // namespace crewcall
