#pragma once
#include <deque>
#include <functional>

namespace crewcall {

class TForm1;
class TTimer;

// What every window view does with the form, whatever the platform: it runs one piece of the
// form's code at a time (a tick, a user's action, the start-up, the close), drops a tick that falls
// due while the form is busy rather than making it up, and keeps its timer running exactly while
// Timer1 is enabled and the window is open, and its second timer exactly while ListenTimer is.
//
// The window answers its user while the form's code waits (a module that does not answer, a sound
// played to its end): what the user asks for then is kept, in order, and done as soon as that code
// has ended, never inside it.
class FormSession {
public:
    explicit FormSession(TForm1& form) : form_(form) {}

    // Runs code unless other code of the form is running or the window has closed; false when it
    // did not run. The requests kept while it ran are done once it has ended.
    bool Run(const std::function<void()>& code);
    // A user's request: done now when the form is free, or else right after the code running now
    // has ended, after the requests kept before it. Nothing is done once the window has closed.
    void Request(std::function<void()> request);
    // The view's timer fired: runs Timer1 when it is enabled and the form is free.
    void Tick();
    // The view's second timer fired: runs ListenTimer when it is enabled and the form is free.
    void ListenTick();
    // Runs the form's close; true when the window may close, after which nothing runs any more.
    // An unattended close (a stop signal) asks nothing and always closes.
    bool Close(bool unattended = false);
    bool Closed() const { return closed_; }
    // Whether a piece of the form's code is running (a close asked for now would be refused).
    bool Busy() const { return busy_ > 0; }
    // The interval the view's timer should run at, or 0 when it should not run.
    int WantedTimerInterval() const;
    // The same for the second timer.
    int WantedListenInterval() const;

private:
    void DoKeptRequests();
    void RunTimer(const TTimer& timer);
    int IntervalOf(const TTimer& timer) const;

    TForm1& form_;
    int busy_ = 0;
    bool closed_ = false;
    std::deque<std::function<void()>> kept_;
};

}  // namespace crewcall
