#pragma once
#include <functional>

namespace crewcall {

class TForm1;

// What every window view does with the form, whatever the platform: it runs one piece of the
// form's code at a time (a tick, a user's action, the start-up, the close), drops a tick that falls
// due while the form is busy rather than making it up, and keeps its timer running exactly while
// Timer1 is enabled and the window is open.
class FormSession {
public:
    explicit FormSession(TForm1& form) : form_(form) {}

    // Runs code unless other code of the form is running or the window has closed; false when it
    // did not run.
    bool Run(const std::function<void()>& code);
    // The view's timer fired: runs Timer1 when it is enabled and the form is free.
    void Tick();
    // Runs the form's close; true when the window may close, after which nothing runs any more.
    bool Close();
    bool Closed() const { return closed_; }
    // Whether a piece of the form's code is running (a close asked for now would be refused).
    bool Busy() const { return busy_ > 0; }
    // The interval the view's timer should run at, or 0 when it should not run.
    int WantedTimerInterval() const;

private:
    TForm1& form_;
    int busy_ = 0;
    bool closed_ = false;
};

}  // namespace crewcall
