#include "platform/qt/MainWindow.h"

#include "controls/ControlTable.h"
#include "platform/qt/ControlWidgets.h"
#include "ui/Form1.h"
#include "ui/StatusAreaDesign.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QShowEvent>
#include <QWindow>

namespace crewcall {

namespace {

// How often a close waiting for the form's code to end looks again.
constexpr int kCloseRetryMs = 20;

// A narrow face keeps the bold captions inside the places they were designed for.
constexpr const char* kFontFamily = "DejaVu Sans Condensed";
constexpr int kFontPixels = 11;

// Runs a view's timer at the interval asked for, or stops it at 0.
void Follow(QTimer& timer, int interval) {
    if (interval > 0 && (!timer.isActive() || timer.interval() != interval)) timer.start(interval);
    if (interval == 0 && timer.isActive()) timer.stop();
}

}  // namespace

MainWindow::MainWindow(TForm1& form) : form_(form), session_(form) {
    const WindowDesign& design = MainWindowDesign();
    setWindowTitle(QString::fromUtf8(design.caption.data(), qsizetype(design.caption.size())));
    QFont font = this->font();
    font.setFamilies({kFontFamily, font.family()});
    font.setPixelSize(kFontPixels);
    font.setBold(design.boldCaptions);
    setFont(font);
    setFixedSize(OuterSize() - kDesignFrame);
    BuildControls();
    status_ = std::make_unique<StatusArea>(form_, *this);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    listenTimer_.setParent(this);
    listenTimer_.setObjectName("ListenTimer");
    connect(&listenTimer_, &QTimer::timeout, this, [this] { ListenTick(); });
}

MainWindow::~MainWindow() {
    // The models outlive the widgets that mirror them.
    for (const ControlRow& row : ControlTable())
        if (row.model) row.model(form_.controls)->OnStateChanged = nullptr;
}

void MainWindow::BuildControls() {
    const ActionForwarder forward = [this](const std::function<void()>& action) {
        session_.Request([this, action] {
            session_.Run(action);
            FollowTimers();
        });
    };
    for (const ControlRow& row : ControlTable())
        BuildControl(row, row.model ? row.model(form_.controls) : nullptr, *this, forward);
}

void MainWindow::Create() {
    session_.Run([this] { form_.FormCreate(); });
    status_->Refresh();
}

QSize MainWindow::OuterSize() {
    const WindowDesign& design = MainWindowDesign();
    return {design.width, design.height + kStatusArea.height};
}

void MainWindow::KeepAnswering() { QCoreApplication::processEvents(); }

void MainWindow::CloseWhenFree() {
    if (session_.Busy()) {
        QTimer::singleShot(kCloseRetryMs, this, [this] { CloseWhenFree(); });
        return;
    }
    // A signal is nobody at the window: the close asks nothing.
    unattendedClose_ = true;
    if (!session_.Closed() && !close()) return;
    // A box still open must not keep the application alive once the window has closed.
    QCoreApplication::quit();
}

void MainWindow::Tick() {
    session_.Tick();
    FollowTimers();
    status_->Refresh();
}

void MainWindow::ListenTick() {
    session_.ListenTick();
    FollowTimers();
    status_->Refresh();
}

void MainWindow::FollowTimers() {
    Follow(timer_, session_.WantedTimerInterval());
    Follow(listenTimer_, session_.WantedListenInterval());
}

// The window stays open when the close refuses. Asked for while the form's code runs (a tick
// waiting for the module), the close is done as soon as that code has ended.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (session_.Busy()) {
        event->ignore();
        session_.Request([this] { close(); });
        return;
    }
    if (!session_.Close(unattendedClose_)) {
        event->ignore();
        return;
    }
    FollowTimers();
    // Closing the main window ends the program, whatever other window of it is open.
    status_->CloseSaid();
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitOuterSize();
    // A window manager reports its frame once it has framed the window.
    QTimer::singleShot(0, this, [this] { FitOuterSize(); });
}

void MainWindow::FitOuterSize() {
    const QWindow* window = windowHandle();
    if (!window) return;
    const QMargins frame = window->frameMargins();
    if (frame.isNull()) return;
    const QSize outer = OuterSize();
    setFixedSize(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
}

}  // namespace crewcall
