#include "platform/qt/MainWindow.h"

#include "platform/qt/ControlWidgets.h"
#include "ui/ControlTable.h"
#include "ui/Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QShowEvent>
#include <QWindow>

namespace crewcall {

namespace {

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

// A narrow face keeps the bold captions inside the places they were designed for.
constexpr const char* kFontFamily = "DejaVu Sans Condensed";
constexpr int kFontPixels = 11;

}  // namespace

MainWindow::MainWindow(TForm1& form) : form_(form) {
    const WindowDesign& design = MainWindowDesign();
    setWindowTitle(QString::fromUtf8(design.caption.data(), qsizetype(design.caption.size())));
    QFont font = this->font();
    font.setFamilies({kFontFamily, font.family()});
    font.setPixelSize(kFontPixels);
    font.setBold(design.boldCaptions);
    setFont(font);
    setFixedSize(QSize(design.width, design.height) - kDesignFrame);
    BuildControls();
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

MainWindow::~MainWindow() {
    // The models outlive the widgets that mirror them.
    for (const ControlRow& row : ControlTable())
        if (row.model) row.model(form_.controls)->OnStateChanged = nullptr;
}

void MainWindow::BuildControls() {
    const ActionForwarder forward = [this](const std::function<void()>& action) {
        RunForm(action);
        FollowTimer1();
    };
    for (const ControlRow& row : ControlTable())
        BuildControl(row, row.model ? row.model(form_.controls) : nullptr, *this, forward);
}

void MainWindow::Create() {
    RunForm([this] { form_.FormCreate(); });
}

void MainWindow::KeepPainting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

bool MainWindow::RunForm(const std::function<void()>& code) {
    if (busy_ > 0 || closed_) return false;
    const BusyScope scope(busy_);
    code();
    return true;
}

// A tick that fell due while the form was busy is dropped, not made up.
void MainWindow::Tick() {
    if (!form_.controls.Timer1.Enabled) return;
    RunForm([this] { form_.controls.Timer1.OnTimer(); });
    FollowTimer1();
}

void MainWindow::FollowTimer1() {
    const TTimer& timer1 = form_.controls.Timer1;
    const bool wanted = timer1.Enabled && !closed_;
    if (wanted && (!timer_.isActive() || timer_.interval() != timer1.Interval)) timer_.start(timer1.Interval);
    if (!wanted && timer_.isActive()) timer_.stop();
}

// The window stays open while the form's code runs, and when the close refuses.
void MainWindow::closeEvent(QCloseEvent* event) {
    bool closes = false;
    if (!RunForm([&] { closes = form_.FormClose(); }) || !closes) {
        event->ignore();
        return;
    }
    closed_ = true;
    FollowTimer1();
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
    const WindowDesign& design = MainWindowDesign();
    setFixedSize(design.width - frame.left() - frame.right(), design.height - frame.top() - frame.bottom());
}

}  // namespace crewcall
