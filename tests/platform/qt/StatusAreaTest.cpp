// The status strip of the desktop window on Qt's offscreen platform, bound to a whole form in
// virtual time, and the application's one box at start for a sound set with missing recordings.
#include "platform/qt/MainWindow.h"
#include "platform/common/PhraseTexts.h"
#include "platform/qt/OffscreenApplication.h"
#include "support/FileText.h"
#include "support/FormHarness.h"
#include "support/Wav.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <memory>
#include <string>

namespace crewcall {
namespace {

// Drives a whole form tick by tick and reads what the window's status strip shows: its rows, the
// list of what was said, the volume slider and the voice list. The fixture builds the window on
// the harness's form and presses Button1; each test then moves the flight on with Ticks and looks
// widgets up by object name. Two tests only write pictures when an environment variable names a
// file, and the last runs the built application as a separate process.
class StatusAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApplication();
        window = std::make_unique<MainWindow>(*harness.form);
        window->Create();
        harness.form->controls.Button1.UserClick();
    }
    // The window refers to the form inside the harness, so it has to go first.
    void TearDown() override { window.reset(); }

    // The harness ticks the form directly, not through the window's timer, so the strip is
    // refreshed by hand before a row is read.
    void Ticks(int count) {
        harness.Ticks(count);
        window->Status().Refresh();
    }
    QString Row(int number) { return window->findChild<QLabel*>(QString("StatusRow%1").arg(number))->text(); }

    // A piece of music that goes on while the flight starts, as the pack's does.
    FormHarness harness{{{"CapWarn.wav", 1000}, {"CD_Music_0.wav", 60000}}};
    std::unique_ptr<MainWindow> window;
};

TEST_F(StatusAreaTest, TheWindowGrowsBelowThePanelToHoldTheStrip) {
    EXPECT_EQ(MainWindow::OuterSize(), QSize(794, 596));
    // The frame is what the borders and caption take: 794 x 596 outside less 8 x 34 leaves 786 x
    // 562.
    EXPECT_EQ(window->size(), MainWindow::OuterSize() - MainWindow::kDesignFrame);
}

TEST_F(StatusAreaTest, RowsChangeAsTheFlightRuns) {
    // Only the beginning is compared, since the row goes on with further parts such as the voice.
    EXPECT_TRUE(Row(1).startsWith("Simulator: waiting for the simulator    Phase: At the gate"));
    Ticks(5);
    EXPECT_TRUE(Row(1).startsWith("Simulator: connected, module 3.456    Phase: At the gate"));
    harness.Press(0);
    Ticks(3);
    EXPECT_TRUE(Row(1).contains("Phase: Boarding"));
    EXPECT_TRUE(Row(2).startsWith("Cabin: CapWarn.wav    Crew: -"));
    // CapWarn.wav lasts one second: it is still playing three ticks after the key press and has
    // ended twelve ticks later.
    Ticks(12);
    EXPECT_TRUE(Row(2).startsWith("Cabin: -    Crew: -"));
}

TEST_F(StatusAreaTest, TheButtonOpensTheListOfWhatWasSaidNewestLast) {
    Ticks(5);
    window->findChild<QPushButton*>("SaidButton")->click();
    ASSERT_NE(window->Status().SaidWindow(), nullptr);
    EXPECT_TRUE(window->Status().SaidWindow()->isVisible());
    auto* list = window->Status().SaidWindow()->findChild<QPlainTextEdit*>("SaidList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isReadOnly());
    EXPECT_TRUE(list->textInteractionFlags() & Qt::TextSelectableByMouse);
    const QString text = list->toPlainText();
    EXPECT_TRUE(text.contains(" link connected\n")) << text.toStdString();
    // indexOf gives -1 for a text that is absent, so this also fails when the keys line is
    // missing.
    EXPECT_LT(text.indexOf(" link connected"), text.indexOf(" link keys"));

    harness.Press(0);
    Ticks(3);
    // The list is read again without being reopened, so the new lines must have reached the open
    // window.
    const QString later = list->toPlainText();
    EXPECT_GT(later.indexOf(" phase 2 Boarding"), later.indexOf(" link keys")) << later.toStdString();
    EXPECT_GT(later.indexOf(" phase 2 Boarding"), later.indexOf(" phase 1 Flight start")) << later.toStdString();
}

// The list as the user's guide shows it, in the English pack's words: written to the file
// CREWCALL_SAID_IMAGE names (docs/said-list.png).
TEST_F(StatusAreaTest, PictureOfTheList) {
    const char* path = getenv("CREWCALL_SAID_IMAGE");
    if (!path || !*path) GTEST_SKIP() << "CREWCALL_SAID_IMAGE names no file";
    harness.form->status.SetWords(
        PhraseTextsFromTable(FileText(std::string(CREWCALL_SOURCE_DIR) + "/data/voicepack/phrases-en.tsv")));
    Ticks(5);
    harness.Press(0);
    Ticks(40);
    window->findChild<QPushButton*>("SaidButton")->click();
    ASSERT_NE(window->Status().SaidWindow(), nullptr);
    // grab renders the widget itself, so the list needs no screen capture; save returns false if
    // the file can't be written.
    EXPECT_TRUE(window->Status().SaidWindow()->grab().save(path)) << path;
}

TEST_F(StatusAreaTest, ClosingTheMainWindowEndsTheProgramWithTheListOpen) {
    window->show();
    window->findChild<QPushButton*>("SaidButton")->click();
    QWidget* said = window->Status().SaidWindow();
    ASSERT_TRUE(said && said->isVisible());
    // The list is a window of its own but has the main window as parent. Qt leaves windows with a
    // parent out when it decides whether the last window has closed, so an open list does not hold
    // the program.
    EXPECT_EQ(said->parentWidget(), window.get());
    EXPECT_TRUE(said->isWindow());
    // The close is queued to run once exec has started the loop; a quit asked for before that
    // would have no loop to end.
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    // The application's loop ends with the last window of its own; a loop still running after a
    // minute is a program kept alive by the list.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Exit code 1 turns a hang into a failed comparison with 0 below.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QApplication::exit(1); });
    giveUp.start(60000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(said->isVisible());
}

TEST_F(StatusAreaTest, ASliderSetsItsChannelsVolumeLive) {
    auto* crew = window->findChild<QSlider*>("CrewVolume");
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(crew->value(), 100);
    // setValue emits valueChanged just as dragging does, so the slider's handler runs without a
    // simulated mouse.
    crew->setValue(0);
    EXPECT_EQ(harness.form->ChannelVolume(ChannelId::Crew), 0);
    harness.form->channels.PlayCrew("Gear_down.wav", false);
    // The sound was started after the slider moved, so it has to begin at the new volume.
    EXPECT_EQ(harness.audio->Plays().back().volume, 0);
}

TEST_F(StatusAreaTest, TheVoiceListOffersThePacksAndAChoiceIsSavedForTheNextStart) {
    auto* voice = window->findChild<QComboBox*>("Voice");
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->isEnabled());  // a user's own sound set, no packs
    harness.form->voices.SetPacks({"English", "Russian"}, "English");
    window->Status().Refresh();
    ASSERT_EQ(voice->count(), 2);
    EXPECT_EQ(voice->currentText(), "English");
    voice->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to stand for the pick.
    emit voice->activated(1);
    window->Status().Refresh();
    EXPECT_NE(harness.ReadSettings().find("[Voice]\r\nName=Russian\r\n"), std::string::npos) << harness.ReadSettings();
    EXPECT_TRUE(Row(1).contains("Voice: Russian from the next start")) << Row(1).toStdString();
}

// The voice choice open, as the user's guide shows it: written to the file CREWCALL_VOICE_IMAGE
// names (docs/window-voice.png).
TEST_F(StatusAreaTest, PictureOfTheVoiceChoice) {
    const char* path = getenv("CREWCALL_VOICE_IMAGE");
    if (!path || !*path) GTEST_SKIP() << "CREWCALL_VOICE_IMAGE names no file";
    harness.form->voices.SetPacks({"English", "Russian"}, "English");
    window->Status().Refresh();
    window->move(0, 0);
    window->show();
    auto* voice = window->findChild<QComboBox*>("Voice");
    voice->showPopup();
    QApplication::processEvents();
    const QRect place = window->frameGeometry();
    // The open popup is a separate top-level window that grabbing the main window would leave out,
    // so the area is taken from the screen, before the popup is hidden.
    const QPixmap picture = window->screen()->grabWindow(0, place.x(), place.y(), place.width(), place.height());
    voice->hidePopup();
    EXPECT_TRUE(picture.save(path)) << path;
}

TEST(StartupCheckTest, ASoundSetWithMissingRecordingsGetsOneBox) {
    const TempSoundFolder sounds({{"Connected.wav", 50}, {"Disconnected.wav", 50}, {"CD_Music_0.wav", 50}});
    // The program runs in the temporary folder, so shot.png lands there. The offscreen platform
    // and SDL's dummy driver spare it a display and a sound card, and 2>&1 is needed because
    // popen's pipe carries standard output only.
    const std::string command = "cd '" + sounds.Path().string() + "' && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy '" +
                                CREWCALL_BINARY_DIR "/apps/crewcall' --screenshot shot.png 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose returns the wait status, which is 0 only when the shell ended normally with exit code
    // 0.
    EXPECT_EQ(::pclose(pipe), 0) << output;
    std::size_t boxes = 0;
    // Each search starts one past the last match, so every occurrence is counted and a second box
    // would give 2.
    for (std::size_t at = output.find("of the recordings"); at != std::string::npos; at = output.find("of the recordings", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 1u) << output;
    EXPECT_NE(output.find("missing from the sound folder"), std::string::npos) << output;
}

}  // namespace
}  // namespace crewcall
