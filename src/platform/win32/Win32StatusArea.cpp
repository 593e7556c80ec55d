/*
 * Builds the strip's child controls and keeps them in step with the form. Data flows to the screen
 * through Refresh, which compares the form's volumes, voices and board revision with what is shown
 * and writes the differences. User input comes back through Command and Scrolled, which the owner
 * of the parent window must call with its messages. The said list is a separate window with its
 * own revision mark, filled only while open. Each child is stored with its unscaled place so that
 * a change of DPI can lay it out again.
 */
#include "platform/win32/Win32StatusArea.h"

#include "platform/win32/DpiScale.h"
#include "platform/win32/WideText.h"
#include "ui/Form1.h"
#include "ui/StatusAreaDesign.h"

#include <commctrl.h>

#include <string>

namespace crewcall {

namespace {

std::string Percent(int value) { return std::to_string(value) + " %"; }

}  // namespace

// A child of the strip at its design place scaled to the window's DPI; it is moved when that changes.
HWND Win32StatusArea::Child(const char* windowClass, const std::string& text, DWORD style, const ControlPlace& design,
                            HWND parent, int id) {
    const ControlPlace place = ScalePlace(design, dpi_);
    // Wide windows, so that the words of any pack show whatever the system's code page.
    HWND child = ::CreateWindowExW(0, WideText(windowClass).c_str(), WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.width, place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The unscaled place is kept, so ChangeDpi starts from the design each time and rounding
    // doesn't add up over several changes.
    placed_.emplace_back(child, design);
    return child;
}

void Win32StatusArea::ChangeDpi(int dpi, HFONT font) {
    dpi_ = dpi;
    font_ = font;
    for (const auto& [child, design] : placed_) {
        const ControlPlace place = ScalePlace(design, dpi_);
        ::SetWindowPos(child, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    // The list is not among the placed children, so it gets the font separately; its window keeps
    // its size.
    said_.SetFont(font_);
}

Win32StatusArea::Win32StatusArea(TForm1& form, HWND window, HFONT font, int firstId, int dpi)
    : form_(form), font_(font), firstId_(firstId), dpi_(dpi) {
    // Registers the track bar's window class, without which the sliders below could not be
    // created.
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    // Ids run in order of creation. With firstId 100 the rows are 100 and 101, the first slider's
    // caption, bar and value 102 to 104, the voice list 112 and the said button 113. The talk
    // button comes last, so leaving it out shifts no other id.
    int id = firstId_;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i] = Child("STATIC", "", SS_LEFTNOWORDWRAP, kStatusArea.rows[i], window, id++);
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const VolumeSliderDesign& design = kStatusArea.sliders[i];
        Child("STATIC", std::string(design.caption), 0, design.label, window, id++);
        sliders_[i] = Child(TRACKBAR_CLASSA, "", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, design.slider, window, id++);
        ::SendMessageA(sliders_[i], TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        ::SendMessageA(sliders_[i], TBM_SETPAGESIZE, 0, 10);
        values_[i] = Child("STATIC", "", 0, design.value, window, id++);
    }
    Child("STATIC", std::string(kStatusArea.voiceCaption), 0, kStatusArea.voiceLabel, window, id++);
    // The drop-down part reaches below the strip, room for a few packs.
    ControlPlace listPlace = kStatusArea.voiceList;
    // For a combo box the height includes the opened list. The enlarged place is also the one
    // stored, so the list keeps its room after a change of DPI.
    listPlace.height *= 6;
    voice_ = Child("COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, listPlace, window, id++);
    saidButton_ = Child("BUTTON", std::string(kStatusArea.saidCaption), WS_TABSTOP | BS_PUSHBUTTON, kStatusArea.saidButton,
                        window, id++);
    // Press, then speak: only when the crew can listen.
    if (form_.CanListen())
        talkButton_ = Child("BUTTON", std::string(kStatusArea.talkCaption), WS_TABSTOP | BS_PUSHBUTTON,
                            kStatusArea.talkButton, window, id++);
    // Needs the controls above to exist, as it writes to the rows, sliders and voice list.
    Refresh();
}

void Win32StatusArea::Refresh() {
    // The volumes are read from the settings after the window is built.
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const int volume = form_.ChannelVolume(kStatusArea.sliders[i].channel);
        // Setting the position only when it differs spares needless repainting and leaves a bar
        // alone that already stands where the form has it.
        if (::SendMessageA(sliders_[i], TBM_GETPOS, 0, 0) != volume) {
            ::SendMessageA(sliders_[i], TBM_SETPOS, TRUE, volume);
            ::SetWindowTextA(values_[i], Percent(volume).c_str());
        }
    }
    // Stands before the revision test, since volumes and voices are compared directly and are not
    // tied to the board's revision here.
    FollowVoices();
    const StatusBoard& board = form_.status;
    // shown_ starts with all bits set, a value no early revision has, so the first call fills the
    // rows.
    if (board.Revision() == shown_) return;
    shown_ = board.Revision();
    const std::array<std::string, 2> lines = board.StatusLines();
    for (std::size_t i = 0; i < rows_.size(); ++i) ::SetWindowTextW(rows_[i], WideText(lines[i]).c_str());
    if (SaidWindow()) FillSaid();
}

// Matches the id against the strip's active controls and returns false for other ids, leaving them
// to the caller.
bool Win32StatusArea::Command(int id, unsigned notification) {
    if (id == ::GetDlgCtrlID(voice_)) {
        // Other notifications of the list, such as opening or closing it, are taken as handled but
        // choose nothing.
        if (notification == CBN_SELCHANGE) form_.ChooseVoice(int(::SendMessageA(voice_, CB_GETCURSEL, 0, 0)));
        return true;
    }
    // The null test matters: without a talk button the id lookup would give 0 and could match a
    // command with id 0.
    if (talkButton_ && id == ::GetDlgCtrlID(talkButton_)) {
        form_.TalkClick();
        // Shows at once what the click changed on the board.
        Refresh();
        return true;
    }
    if (id != ::GetDlgCtrlID(saidButton_)) return false;
    ShowSaid();
    return true;
}

// The packs are told to the form after the window is built.
void Win32StatusArea::FollowVoices() {
    const VoiceChoice& voices = form_.voices;
    // The number of entries decides whether the list is rebuilt. Emptying it also drops the
    // selection, which the comparison further down then restores.
    if (::SendMessageA(voice_, CB_GETCOUNT, 0, 0) != LRESULT(voices.Names().size())) {
        ::SendMessageA(voice_, CB_RESETCONTENT, 0, 0);
        for (const std::string& name : voices.Names())
            ::SendMessageW(voice_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(name).c_str()));
    }
    // Setting the selection from code sends no CBN_SELCHANGE, so this doesn't come back to Command
    // as a choice by the user.
    if (::SendMessageA(voice_, CB_GETCURSEL, 0, 0) != voices.Index()) ::SendMessageA(voice_, CB_SETCURSEL, WPARAM(voices.Index()), 0);
    ::EnableWindow(voice_, !voices.Names().empty());
}

// Finds the channel by the bar's handle; a control that is not one of the sliders changes nothing.
void Win32StatusArea::Scrolled(HWND control) {
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        if (control != sliders_[i]) continue;
        const ChannelId channel = kStatusArea.sliders[i].channel;
        // The position is read from the bar itself, and the percentage is then taken from the
        // form, so the text shows the volume the form holds.
        form_.SetChannelVolume(channel, int(::SendMessageA(control, TBM_GETPOS, 0, 0)));
        ::SetWindowTextA(values_[i], Percent(form_.ChannelVolume(channel)).c_str());
    }
}

HWND Win32StatusArea::SaidWindow() const { return said_.Window(); }

void Win32StatusArea::ShowSaid() {
    // The owner must be a top-level window, so the button's root is used. A newly made window is
    // empty, and resetting the mark makes FillSaid write the text even if the board hasn't changed
    // since the last time.
    if (said_.Open(::GetAncestor(saidButton_, GA_ROOT), std::string(kStatusArea.saidTitle), font_, dpi_))
        saidShown_ = ~std::uint64_t{0};
    FillSaid();
}

void Win32StatusArea::FillSaid() {
    const StatusBoard& board = form_.status;
    // An unchanged board leaves the text alone, so the user's selection and scroll position
    // survive. Otherwise the whole text is built anew and the view jumps to its end.
    if (board.Revision() == saidShown_) return;
    saidShown_ = board.Revision();
    std::string text;
    for (const std::string& line : board.Said()) text += line + "\r\n";
    said_.SetText(text);
}

}  // namespace crewcall
