#pragma once
#include "platform/qt/StatusArea.h"
#include "ui/FormSession.h"

#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace crewcall {

class TForm1;

// The main window on the desktop: the widgets of the control table bound to the form's control
// models, the 100 ms timer that drives Timer1 while it is enabled (and a faster one driving
// ListenTimer while the crew listens), and the close that runs the
// form's close. The window holds no option of its own.
//
// The form's code runs one piece at a time: while a tick, a handler or the close runs (also while
// it waits for a sound to end or for the module, or shows a box), the timer runs no tick, and the
// user's actions and close are kept and reach the form, in order, once that code has ended.
class MainWindow final : public QWidget {
public:
    // The client area of the window: its outer size less the borders and caption it was designed
    // with. A window system that reports its own frame gets the outer size exactly.
    static constexpr QSize kDesignFrame{8, 34};

    explicit MainWindow(TForm1& form);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Runs the form's creation handler; once, before the window is first shown.
    void Create();

    // The strip below the panel that says what is happening.
    StatusArea& Status() { return *status_; }
    // The window's outer size: the panel's, grown by the status strip.
    static QSize OuterSize();

    // Keeps the windows painted and answering while the form waits (a sound played to its end, a
    // module that does not answer): handles what is pending, the user's input too; the form's
    // answers to that input wait until the code running now has ended. Meant as the wait hook of
    // the audio device and of the link.
    static void KeepAnswering();

    // Closes the window for a stop signal, as soon as the form's code running now (a tick waiting
    // for a sound, a box) has ended, and then ends the application's event loop. Nobody is there
    // to answer: the close asks nothing, settings it cannot save are said in the list and the log.
    void CloseWhenFree();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void Tick();
    void ListenTick();
    // Runs each timer exactly while its form timer is enabled.
    void FollowTimers();
    void FitOuterSize();

    TForm1& form_;
    FormSession session_;
    QTimer timer_;
    QTimer listenTimer_;
    std::unique_ptr<StatusArea> status_;
    bool unattendedClose_ = false;
};

}  // namespace crewcall
