// The desktop window on Qt's offscreen platform, bound to a whole form in virtual time: the widgets
// built from the control table, the user's actions reaching the models, the timer and the close.
#include "controls/ControlTable.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/OffscreenApplication.h"
#include "support/FormHarness.h"
#include "support/Liveness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace crewcall {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApplication();
        // A settings file of an earlier run: the options are read, not chosen for a first start.
        harness.WriteSettings("[Common]\r\n");
        window = std::make_unique<MainWindow>(*harness.form);
    }
    void TearDown() override { window.reset(); }

    template <class Widget = QWidget>
    Widget* Find(std::string_view name) {
        return window->findChild<Widget*>(Q(name));
    }

    FormHarness harness;
    std::unique_ptr<MainWindow> window;
};

QStringList RadioItems(QGroupBox& group) {
    QStringList items;
    for (QRadioButton* button : group.findChildren<QRadioButton*>()) items.append(button->text());
    return items;
}

int CheckedRadio(QGroupBox& group) {
    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>();
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return int(i);
    return -1;
}

QStringList TableItems(const ControlRow& row) {
    QStringList items;
    for (std::string_view item : row.items) items.append(Q(item));
    return items;
}

// Each kind shows its caption, items and design value in its own way.
void ExpectShowsRow(QWidget& widget, const ControlRow& row) {
    switch (row.kind) {
    case ControlKind::CheckBox: {
        auto& box = dynamic_cast<QCheckBox&>(widget);
        EXPECT_EQ(box.text(), Q(row.caption));
        EXPECT_EQ(box.isChecked(), row.design.checked);
        break;
    }
    case ControlKind::RadioGroup: {
        auto& group = dynamic_cast<QGroupBox&>(widget);
        EXPECT_EQ(group.title(), Q(row.caption));
        EXPECT_EQ(RadioItems(group), TableItems(row));
        EXPECT_EQ(CheckedRadio(group), row.design.index);
        break;
    }
    case ControlKind::Edit:
        EXPECT_EQ(dynamic_cast<QLineEdit&>(widget).text(), Q(row.design.text));
        break;
    case ControlKind::ComboBox: {
        auto& combo = dynamic_cast<QComboBox&>(widget);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i) items.append(combo.itemText(i));
        EXPECT_EQ(items, TableItems(row));
        EXPECT_EQ(combo.currentIndex(), row.design.index);
        EXPECT_TRUE(combo.isEditable());
        const QString text = row.design.index >= 0 ? Q(row.items[std::size_t(row.design.index)]) : Q(row.design.text);
        EXPECT_EQ(combo.currentText(), text);
        break;
    }
    case ControlKind::Button:
        EXPECT_EQ(dynamic_cast<QPushButton&>(widget).text(), Q(row.caption));
        break;
    case ControlKind::Label:
    case ControlKind::Heading:
        EXPECT_EQ(dynamic_cast<QLabel&>(widget).text(), Q(row.caption));
        break;
    case ControlKind::Frame:
    case ControlKind::Rule:
        break;
    }
}

TEST_F(MainWindowTest, EveryRowOfTheTableIsAWidgetAtItsPlaceWithItsDesignValue) {
    for (const ControlRow& row : ControlTable()) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* widget = Find(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->pos(), QPoint(row.place.left, row.place.top));
        if (row.place.width > 0) {
            EXPECT_EQ(widget->size(), QSize(row.place.width, row.place.height));
        }
        EXPECT_EQ(widget->isEnabled(), row.enabled);
        if (row.model) {
            EXPECT_EQ(widget->focusPolicy() == Qt::StrongFocus, row.tabStop);
        }
        ExpectShowsRow(*widget, row);
    }
}

TEST_F(MainWindowTest, TheWindowHasItsCaptionAndAFixedSize) {
    EXPECT_EQ(window->windowTitle(), "Crew announcements during flight");
    // The client area of a 794 x 596 window with the borders and caption it was designed with:
    // the panel and the status strip below it.
    EXPECT_EQ(window->size(), QSize(786, 562));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(Find<QLabel>("CrewHeading")->font().bold());
}

TEST_F(MainWindowTest, ChangesMadeByCodeAppearInTheWidgets) {
    window->Create();  // the settings and the sound folders fill the controls
    EXPECT_EQ(Find<QComboBox>("cbSource")->currentText(), "No music");
    EXPECT_FALSE(Find("Edit2")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>("Edit6")->text(), "1");
    harness.form->controls.cbCL.SetChecked(true);
    harness.form->controls.rgCruise.SetItemIndex(-1);
    EXPECT_TRUE(Find<QCheckBox>("cbCL")->isChecked());
    EXPECT_EQ(CheckedRadio(*Find<QGroupBox>("rgCruise")), -1);
}

TEST_F(MainWindowTest, EnableTimerGreysItselfAndTheTimerDrivesTheTicks) {
    window->Create();
    window->show();
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(Find("Button1")->isEnabled());
    EXPECT_TRUE(Find("Button2")->isEnabled());
    EXPECT_TRUE(harness.form->controls.Timer1.Enabled);
    // The ticks bring the link up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !harness.recorder.Of("link").empty(); }, kLivenessBoundMs));

    QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_TRUE(Find("Button1")->isEnabled());
    EXPECT_FALSE(Find("Button2")->isEnabled());
    EXPECT_FALSE(harness.form->controls.Timer1.Enabled);
}

// While the crew listens the window asks the listener between ticks, on a faster timer of its own
// that runs only then.
TEST_F(MainWindowTest, TheListeningTimerRunsExactlyWhileItIsEnabled) {
    window->Create();
    window->show();
    TTimer& listen = harness.form->controls.ListenTimer;
    int listens = 0;
    listen.OnTimer = [&] {
        if (++listens == 3) listen.Enabled = false;
    };
    const auto* timer = window->findChild<QTimer*>("ListenTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    listen.Enabled = true;
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);  // after a user's action the view follows
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), listen.Interval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listens == 3; }, kLivenessBoundMs));
    EXPECT_FALSE(timer->isActive()) << "stopped once disabled";
}

TEST_F(MainWindowTest, TheUsersChoiceInAListRunsItsHandlerAChoiceByCodeDoesNot) {
    window->Create();
    auto* source = Find<QComboBox>("cbSource");
    harness.form->controls.cbSource.SetItemIndex(1);
    EXPECT_EQ(source->currentText(), "CD");
    EXPECT_FALSE(Find("Edit2")->isEnabled());  // no handler ran

    harness.form->controls.cbSource.SetItemIndex(2);
    source->setFocus();
    QTest::keyClick(source, Qt::Key_Up);  // the user picks "CD"
    EXPECT_EQ(harness.form->controls.cbSource.ItemIndex(), 1);
    EXPECT_TRUE(Find("Edit2")->isEnabled());  // cbSourceChange enabled the track
    // The handler opened the drive, which has no disc, and said so.
    EXPECT_EQ(harness.recorder.Of("box"), std::vector<std::string>{"There is no audio CD in the drive"});
}

TEST_F(MainWindowTest, TheUsersTypingAndClicksReachTheModels) {
    window->Create();
    auto* edit = Find<QLineEdit>("Edit1");
    edit->selectAll();
    QTest::keyClicks(edit, "1200");
    EXPECT_EQ(harness.form->controls.Edit1.Text(), "1200");
    QTest::mouseClick(Find<QCheckBox>("cbCL"), Qt::LeftButton);
    EXPECT_TRUE(harness.form->controls.cbCL.Checked());
    // rgCruiseClick converts the altitude to metres.
    QTest::mouseClick(Find<QGroupBox>("rgCruise")->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
    EXPECT_EQ(harness.form->controls.rgCruise.ItemIndex(), 1);
    EXPECT_EQ(edit->text(), "365");
    // A disabled control takes nothing from the user.
    QTest::mouseClick(Find<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_FALSE(harness.form->controls.CheckBox1.Checked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
}

TEST_F(MainWindowTest, ClosingWritesTheSettingsFile) {
    window->Create();
    window->show();
    QTest::mouseClick(Find<QCheckBox>("cbCL"), Qt::LeftButton);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    const std::string settings = harness.ReadSettings();
    EXPECT_NE(settings.find("[Common]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Checklists=1"), std::string::npos) << settings;
    EXPECT_EQ(harness.recorder.Of("link"), std::vector<std::string>{"disconnected"});
}

TEST_F(MainWindowTest, AClosingThatFailsKeepsTheWindowOpen) {
    window->Create();
    window->show();
    harness.form->controls.Edit1.SetText("high");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(harness.recorder.Of("box"), std::vector<std::string>{"'high' is not a valid integer value"});
    // The keys before the bad one are written; the bad one and those after it are not.
    const std::string settings = harness.ReadSettings();
    EXPECT_NE(settings.find("Pushback=1"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("Altitude="), std::string::npos) << settings;
}

// Virtual time whose waits run a hook every 20 ms of it, as the desktop link's waits do.
class HookedClock final : public Clock {
public:
    HookedClock(VirtualClock& time, std::function<void()> hook) : time_(time), hook_(std::move(hook)) {}
    std::int64_t NowMs() const override { return time_.NowMs(); }
    void SleepMs(std::int64_t ms) override {
        for (std::int64_t left = ms; left > 0; left -= kSliceMs) {
            time_.Advance(std::min(kSliceMs, left));
            hook_();
        }
    }

private:
    static constexpr std::int64_t kSliceMs = 20;
    VirtualClock& time_;
    std::function<void()> hook_;
};

// The user clicks a check box and closes the window while a tick waits for a module that has
// stopped answering: neither runs inside the tick; right after it the click reaches its model and
// then the window closes, with the click among the settings saved.
TEST_F(MainWindowTest, AClickAndACloseDuringALinkWaitAreDoneRightAfterTheTick) {
    std::function<void()> userDuringWait;
    HookedClock linkClock(harness.clock, [&] {
        if (userDuringWait) std::exchange(userDuringWait, nullptr)();
        MainWindow::KeepAnswering();
    });
    InprocIpcHost host(harness.module, linkClock);
    IpcUseHost(host);
    window->Create();
    window->show();
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.form->link()->Connected(); }, kLivenessBoundMs));

    bool userActed = false;
    bool openAtTickEnd = false;
    bool checkedAtTickEnd = true;
    harness.form->controls.Timer1.OnTimer = [&] {
        const bool actedBefore = userActed;
        harness.form->Timer1Timer();
        if (actedBefore || !userActed) return;
        openAtTickEnd = window->isVisible();
        checkedAtTickEnd = harness.form->controls.cbCL.Checked();
    };
    harness.module.SetMode(ModuleMode::Silent);
    userDuringWait = [&] {
        userActed = true;
        QTest::mouseClick(Find<QCheckBox>("cbCL"), Qt::LeftButton);
        window->close();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kLivenessBoundMs));
    EXPECT_TRUE(userActed);
    EXPECT_TRUE(openAtTickEnd);
    EXPECT_FALSE(checkedAtTickEnd);
    EXPECT_TRUE(harness.form->controls.cbCL.Checked());
    const std::string settings = harness.ReadSettings();
    EXPECT_NE(settings.find("Checklists=1"), std::string::npos) << settings;
    EXPECT_EQ(harness.recorder.Of("link").back(), "disconnected");

    window.reset();
    harness.form.reset();
    IpcUseHost(harness.host);
}

// Reports shown by a tick as modal boxes are: each one runs the event loop until it is dismissed.
class ModalReports final : public Reports {
public:
    void ShowError(const std::string& text) override {
        shown.push_back(text);
        QTest::qWait(350);
    }
    std::vector<std::string> shown;
};

TEST_F(MainWindowTest, NoTickRunsInsideAnotherAndARepeatedReportIsShownOnce) {
    ModalReports reports;
    window.reset();
    harness.form.reset();
    harness.form = std::make_unique<TForm1>(
        FormServices{*harness.audio, harness.clock, reports, harness.files, harness.recorder, 1, harness.settingsFile});
    window = std::make_unique<MainWindow>(*harness.form);
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    harness.form->controls.Timer1.OnTimer = [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        harness.form->Timer1Timer();
        --depth;
    };
    window->Create();
    harness.form->controls.Edit1.SetText("high");  // every tick fails on the cruise altitude
    window->show();
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }, kLivenessBoundMs));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(reports.shown, std::vector<std::string>{"'high' is not a valid integer value"});
}

}  // namespace
}  // namespace crewcall
