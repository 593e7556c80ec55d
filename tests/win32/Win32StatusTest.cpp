// The Win32 window's status strip against a module window in this process: the rows follow the
// link, the phase and the channels as the ticks run, the button opens the list of what was said,
// and a track bar sets its channel's volume on the sound device.
#include "ModuleWindow.h"
#include "Win32TestSupport.h"
#include "WindowImage.h"
#include "link/HotKeys.h"
#include "link/IpcClient.h"
#include "platform/common/PhraseTexts.h"
#include "platform/win32/Win32IpcHost.h"
#include "platform/win32/Win32View.h"
#include "platform/win32/WinClock.h"
#include "platform/win32/WinFiles.h"
#include "ports/AudioDevice.h"
#include "ports/EventSink.h"
#include "ports/Reports.h"
#include "sim/FsuipcModule.h"
#include "ui/Form1.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace crewcall {
namespace {

// Streams play until the test ends every play at once; each volume a stream is given is kept.
class HeldDevice final : public AudioDevice {
public:
    // A stream remembers the device's generation at its last Play and counts as playing while the
    // two are equal. Played at generation 3, it reports Playing until EndAll moves the device to
    // 4, then Stopped, so the device needs no list of its streams.
    class Stream final : public AudioStream {
    public:
        // Generations start at 0 and only rise, so -1 matches none of them: a stream not yet
        // played, or stopped, reports Stopped.
        explicit Stream(HeldDevice& device) : device_(device), started_(-1) {}
        void Play(bool) override { started_ = device_.generation; }
        void Stop() override { started_ = -1; }
        void Pause() override {}
        void Resume() override {}
        void Rewind() override {}
        void Next() override {}
        // Stays false even after EndAll; the end of a play shows in Mode alone.
        bool AtEnd() const override { return false; }
        MciMode Mode() const override { return started_ == device_.generation ? MciMode::Playing : MciMode::Stopped; }
        void SetVolume(int percent) override { device_.volumes.push_back(percent); }

    private:
        // The device must outlive its streams, as Mode and SetVolume reach back into it.
        HeldDevice& device_;
        int started_;
    };

    std::unique_ptr<AudioStream> OpenFile(const std::string&) override { return std::make_unique<Stream>(*this); }
    std::unique_ptr<AudioStream> OpenCd() override { return std::make_unique<Stream>(*this); }
    void EndAll() { ++generation; }

    int generation = 0;
    std::vector<int> volumes;
};

// Makes an error box a test failure, since none of these tests expects one.
class NoBoxes final : public Reports {
public:
    void ShowError(const std::string& text) override { ADD_FAILURE() << "box: " << text; }
};

// The order of the members matters: the form holds on to the services declared above it and the
// view to the form, so they are built in that order and destroyed in reverse.
class Win32StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is in place before the window exists and before the click, so nothing the form
        // starts can reach the link without it.
        IpcUseHost(host);
        view.Create();
        ::SendMessageA(view.Control("Button1"), BM_CLICK, 0, 0);
    }
    void TearDown() override {
        // The log shares the settings file's name with the last four characters replaced, so
        // "crewcall-status-test.INI" goes together with "crewcall-status-test.log".
        audio.EndAll();
        ::DeleteFileA(settings.c_str());
        ::DeleteFileA((settings.substr(0, settings.size() - 4) + ".log").c_str());
    }
    // One timer message, after every play so far has ended.
    void Tick() {
        // Ending the plays comes before the timer message, so a play started during this tick
        // still counts as playing when the test looks, and ends only with the next Tick.
        // SendMessage returns once the window has handled the timer, so the rows can be read
        // straight away.
        audio.EndAll();
        ::SendMessageA(view.Window(), WM_TIMER, 1, 0);
    }
    std::string Row(int index) { return TextOf(view.Status().Row(index)); }

    const std::string settings = FreshSettingsFile("crewcall-status-test.INI");
    FsuipcModule module;
    ModuleWindow moduleWindow{module};
    Win32IpcHost host;
    HeldDevice audio;
    WinClock clock;
    NoBoxes reports;
    WinFiles files;
    NullEventSink events;
    TForm1 form{FormServices{audio, clock, reports, files, events, 1u, settings}};
    Win32View view{form};
};

TEST_F(Win32StatusTest, TheWindowGrowsBelowThePanelToHoldTheStrip) {
    RECT outer{};
    ::GetWindowRect(view.Window(), &outer);
    // GetWindowRect measures the outer edges, so the frame and the caption are part of both
    // numbers.
    EXPECT_EQ(outer.right - outer.left, 794);
    EXPECT_EQ(outer.bottom - outer.top, 596);
}

TEST_F(Win32StatusTest, RowsFollowTheLinkThePhaseAndTheChannels) {
    // No tick has run yet, so the link has not connected although the module window is already
    // there.
    EXPECT_EQ(Row(0), "Simulator: waiting for the simulator    Phase: At the gate");
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(Row(0), "Simulator: connected, module 3.456    Phase: At the gate");

    module.PressKey(kShiftC.code, kShiftC.shift);
    // Stops at the first tick that shows Boarding. One tick more would end the cabin's play before
    // the row below is checked.
    for (int i = 0; i < 5 && Row(0).find("Boarding") == std::string::npos; ++i) Tick();
    EXPECT_EQ(Row(0), "Simulator: connected, module 3.456    Phase: Boarding");
    // rfind with position 0 tests only how the row begins; what follows the crew's entry is left
    // open.
    EXPECT_EQ(Row(1).rfind("Cabin: CapWarn.wav    Crew: -", 0), 0u) << Row(1);
    Tick();
    // The extra tick ended the play of CapWarn.wav, and the cabin's entry falls back to a dash.
    EXPECT_EQ(Row(1).rfind("Cabin: -    Crew: -", 0), 0u) << Row(1);
}

TEST_F(Win32StatusTest, TheButtonOpensTheListOfWhatWasSaidNewestLast) {
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(view.Status().SaidWindow(), nullptr);
    ::SendMessageA(view.Status().SaidButton(), BM_CLICK, 0, 0);
    ASSERT_NE(view.Status().SaidWindow(), nullptr);
    HWND said = view.Status().SaidText();
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(::GetWindowLongA(said, GWL_STYLE) & ES_READONLY);
    const std::string text = TextOf(said);
    EXPECT_NE(text.find(" link connected\r\n"), std::string::npos) << text;
    EXPECT_LT(text.find(" link connected"), text.find(" link keys"));

    module.PressKey(kShiftC.code, kShiftC.shift);
    for (int i = 0; i < 5; ++i) Tick();
    // Read from the same control without another click: the open list takes up new lines while the
    // ticks run.
    const std::string later = TextOf(said);
    EXPECT_NE(later.find(" phase 2 Boarding\r\n"), std::string::npos) << later;
}

// The list as the user's guide shows it, in the English pack's words: written to the file
// CREWCALL_SAID_IMAGE names (docs/said-list-windows.png).
TEST_F(Win32StatusTest, PictureOfTheList) {
    const char* path = std::getenv("CREWCALL_SAID_IMAGE");
    // Without the variable the test is skipped, so an ordinary run writes no picture.
    if (!path || !*path) GTEST_SKIP() << "CREWCALL_SAID_IMAGE names no file";
    std::ifstream table(CREWCALL_SOURCE_FOLDER "/data/voicepack/phrases-en.tsv", std::ios::binary);
    ASSERT_TRUE(table.good());
    // The words are set before the first tick, so they are there before the link connects and the
    // phase changes.
    form.status.SetWords(PhraseTextsFromTable(std::string(std::istreambuf_iterator<char>(table), {})));
    for (int i = 0; i < 3; ++i) Tick();
    module.PressKey(kShiftC.code, kShiftC.shift);
    for (int i = 0; i < 12; ++i) Tick();
    ::SendMessageA(view.Status().SaidButton(), BM_CLICK, 0, 0);
    ASSERT_NE(view.Status().SaidWindow(), nullptr);
    // The test has no message loop of its own. Posted messages and WM_PAINT are handed out here,
    // so the list can draw itself before its picture is taken.
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    EXPECT_TRUE(SaveWindowImage(view.Status().SaidWindow(), path)) << path;
}

TEST_F(Win32StatusTest, TheListIsACaptionedClosableResizableWindowOverTheMainWindow) {
    ::SendMessageA(view.Status().SaidButton(), BM_CLICK, 0, 0);
    HWND said = view.Status().SaidWindow();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(TextOf(said), "What was said");
    const LONG style = ::GetWindowLongA(said, GWL_STYLE);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole value
    // keeps a window with a plain border from passing.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "no close box";
    EXPECT_TRUE(style & WS_THICKFRAME) << "not resizable";
    // An owned window stays above its owner and is destroyed along with it.
    EXPECT_EQ(::GetWindow(said, GW_OWNER), view.Window());
    RECT main{}, list{};
    ::GetWindowRect(view.Window(), &main);
    ::GetWindowRect(said, &list);
    // Only the list's top left corner has to lie inside the main window; the rest may reach beyond
    // it.
    EXPECT_TRUE(list.left > main.left && list.top > main.top && list.left < main.right && list.top < main.bottom);

    // The text follows the window's size.
    ::SetWindowPos(said, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    // The text's outer edges, scroll bars included, in the list window's client coordinates.
    RECT client{}, text{};
    ::GetClientRect(said, &client);
    ::GetWindowRect(view.Status().SaidText(), &text);
    ::MapWindowPoints(HWND_DESKTOP, said, reinterpret_cast<POINT*>(&text), 2);
    // The client area starts at 0,0, so its right and bottom are its width and height, and the
    // text mapped into the same coordinates must end exactly there.
    EXPECT_EQ(text.right, client.right);
    EXPECT_EQ(text.bottom, client.bottom);

    // Its close box closes it; the button opens it again.
    ::SendMessageA(said, WM_CLOSE, 0, 0);
    EXPECT_EQ(view.Status().SaidWindow(), nullptr);
    ::SendMessageA(view.Status().SaidButton(), BM_CLICK, 0, 0);
    EXPECT_NE(view.Status().SaidWindow(), nullptr);
}

TEST_F(Win32StatusTest, TheVoiceListOffersThePacksAndAChoiceIsSavedForTheNextStart) {
    HWND voice = view.Status().VoiceList();
    // Disabled as long as the form has no packs to offer.
    EXPECT_FALSE(::IsWindowEnabled(voice));
    form.voices.SetPacks({"English", "Russian"}, "English");
    Tick();
    ASSERT_EQ(::SendMessageA(voice, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(::SendMessageA(voice, CB_GETCURSEL, 0, 0), 0);
    ::SendMessageA(voice, CB_SETCURSEL, 1, 0);
    ::SendMessageA(view.Window(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(voice), CBN_SELCHANGE), reinterpret_cast<LPARAM>(voice));
    // CB_SETCURSEL alone notifies nobody, so the CBN_SELCHANGE that a user's choice would cause is
    // sent by hand above.
    EXPECT_EQ(form.voices.Chosen(), "Russian");
    Tick();
    EXPECT_NE(Row(0).find("Voice: Russian from the next start"), std::string::npos) << Row(0);
}

TEST_F(Win32StatusTest, ATrackBarSetsItsChannelsVolumeOnTheDevice) {
    HWND crew = view.Status().Slider(1);
    EXPECT_EQ(::SendMessageA(crew, TBM_GETPOS, 0, 0), 100);
    ::SendMessageA(crew, TBM_SETPOS, TRUE, 0);
    ::SendMessageA(view.Window(), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(crew));
    // TBM_SETPOS sends no WM_HSCROLL either; the TB_ENDTRACK above stands for the user letting go
    // of the bar, with the bar's handle telling which channel is meant.
    EXPECT_EQ(form.ChannelVolume(ChannelId::Crew), 0);
    // Forgets the volumes set so far, so the list below holds just what the new play was given: a
    // single 0.
    audio.volumes.clear();
    form.channels.PlayCrew("Gear_down.wav", false);
    EXPECT_EQ(audio.volumes, std::vector<int>{0});
}

}  // namespace
}  // namespace crewcall
