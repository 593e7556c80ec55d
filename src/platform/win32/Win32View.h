#pragma once
#include "platform/win32/NativeControls.h"

#include "platform/win32/Win32StatusArea.h"
#include "platform/win32/WindowsApi.h"
#include "ui/FormSession.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <string_view>
#include <utility>
#include <vector>

namespace crewcall {

class TForm1;

// The main window on Windows: plain Win32 controls built from the control table and bound to the
// form's control models, a 100 ms WM_TIMER that drives Timer1 while it is enabled (and a faster
// one driving ListenTimer while the crew listens), and the close
// that runs the form's close. The window holds no option of its own.
//
// The form's code runs one piece at a time: while a tick, a handler or the close runs (also while
// it waits for a sound to end or for the module, or shows a box), the timer runs no tick, and the
// user's actions and close are kept and reach the form, in order, once that code has ended.
class Win32View {
public:
    // Builds the window, hidden, with every control.
    explicit Win32View(TForm1& form);
    ~Win32View();
    Win32View(const Win32View&) = delete;
    Win32View& operator=(const Win32View&) = delete;

    // Runs the form's creation handler; once, before the window is first shown.
    void Create();
    void Show(int showCommand);

    HWND Window() const { return window_; }
    // The DPI the window is laid out for.
    int Dpi() const { return dpi_; }
    // The control's own window (a radio group's frame), or nullptr for a name the window lacks.
    HWND Control(std::string_view name) const;
    // The strip below the panel that says what is happening.
    Win32StatusArea& Status() { return *status_; }
    // Whether the user's close went through (the form's close agreed).
    bool Closed() const { return session_.Closed(); }

    // Keeps the windows painted and answering while the form waits (a sound played to its end, a
    // module that does not answer): handles the thread's pending messages, the user's input too;
    // the form's answers to that input wait until the code running now has ended. Meant as the
    // wait hook of the audio device and of the link.
    static void KeepAnswering();
    // Brings the main window of another companion already running in this session to the front,
    // restored when it was minimised; false when there is none.
    static bool BringRunningToFront();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeFonts();
    void BuildControls();
    // The window moved to a monitor of another DPI (or the screen's scale changed): everything is
    // laid out again for it, the window at the place the system suggests.
    void ChangeDpi(int dpi, const RECT& suggested);
    void Command(int id, unsigned notification);
    void Tick();
    void ListenTick();
    // Runs each timer exactly while its form timer is enabled.
    void FollowTimers();
    // Runs the timer of this id at the interval, or stops it at 0; interval is the running one's.
    void Follow(UINT_PTR id, int wanted, int& interval);
    void Close();

    struct FontDelete {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };

    TForm1& form_;
    FormSession session_;
    int dpi_;
    using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDelete>;
    FontHandle font_;
    FontHandle comboFont_;
    HWND window_ = nullptr;
    std::vector<NativeControl> controls_;
    std::map<std::string, HWND, std::less<>> byName_;
    // Child id to the control and which of its windows.
    std::map<int, std::pair<std::size_t, std::size_t>> commands_;
    int timerInterval_ = 0;  // 0 while the timer is not running
    int listenInterval_ = 0;  // the same for the listening's timer
    std::unique_ptr<Win32StatusArea> status_;
};

}  // namespace crewcall
