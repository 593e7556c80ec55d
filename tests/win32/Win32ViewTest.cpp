#include "ViewFixture.h"

#include "controls/ControlTable.h"
#include "platform/win32/Win32IpcHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace crewcall {
namespace {

int CountChildren(HWND parent) {
    int count = 0;
    ::EnumChildWindows(
        parent, [](HWND, LPARAM counter) -> BOOL { ++*reinterpret_cast<int*>(counter); return TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The radio buttons of a group lie inside its frame, in creation order.
HWND RadioButton(HWND group, int index) {
    HWND button = ::GetWindow(group, GW_CHILD);
    for (int i = 0; i < index; ++i) button = ::GetWindow(button, GW_HWNDNEXT);
    return button;
}

using Win32ViewTest = ViewFixture;

TEST_F(Win32ViewTest, EveryRowOfTheTableHasItsWindow) {
    int radioButtons = 0;
    for (const ControlRow& row : ControlTable()) {
        EXPECT_NE(view.Control(row.name), nullptr) << row.name;
        if (row.kind == ControlKind::RadioGroup) radioButtons += int(row.items.size());
    }
    EXPECT_EQ(CountChildren(view.Window()), int(ControlTable().size()) + radioButtons
              // each combo box holds its text field as a child of its own
              + 4
              // the status strip: two rows, a caption, track bar and percentage a channel, a button,
              // and the voice choice's caption and list
              + 2 + 3 * 3 + 1 + 2);
    EXPECT_EQ(TextOf(view.Window()), "Crew announcements during flight");
    RECT outer{};
    ::GetWindowRect(view.Window(), &outer);
    EXPECT_EQ(outer.right - outer.left, 794);
    EXPECT_EQ(outer.bottom - outer.top, 596);  // the panel and the status strip below it
}

// The window's class carries the program's own icon (the one in its resources), for the caption
// and the task bar, and so do the program's other windows.
TEST_F(Win32ViewTest, TheWindowsCarryTheProgramsIcon) {
    const HICON own = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    ASSERT_NE(own, nullptr) << "the program has no icon among its resources";
    EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrA(view.Window(), GCLP_HICON)), own);
    view.Status().ShowSaid();
    ASSERT_NE(view.Status().SaidWindow(), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrA(view.Status().SaidWindow(), GCLP_HICON)), own);
}

TEST_F(Win32ViewTest, WindowsShowTheirCaptionsAndDesignValues) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"cbGA", "Gear Announcements"}, {"Button1", "Enable Timer"}, {"Label9", "Airline:"},
        {"Edit1", "33000"},             {"RadioGroup1", "Flaps type"}, {"cbSource", "No music"},
        {"CabinHeading", "Passenger announcements and checklists"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(view.Control(c.name)), c.text) << c.name;
    EXPECT_TRUE(::IsWindowEnabled(view.Control("Button1")));
    EXPECT_FALSE(::IsWindowEnabled(view.Control("Button2")));
    EXPECT_FALSE(::IsWindowEnabled(view.Control("Edit7")));
    EXPECT_EQ(::SendMessageA(view.Control("cbGA"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageA(RadioButton(view.Control("rgCruise"), 0), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Win32ViewTest, ModelChangesFromCodeAreMirrored) {
    form.controls.Edit1.SetText("12000");
    form.controls.cbGA.SetChecked(false);
    form.controls.Edit7.SetEnabled(true);
    EXPECT_EQ(TextOf(view.Control("Edit1")), "12000");
    EXPECT_EQ(::SendMessageA(view.Control("cbGA"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(::IsWindowEnabled(view.Control("Edit7")));
}

TEST_F(Win32ViewTest, UserActionsReachTheModels) {
    ::SendMessageA(view.Control("Button1"), BM_CLICK, 0, 0);
    EXPECT_TRUE(form.controls.Timer1.Enabled);
    EXPECT_TRUE(::IsWindowEnabled(view.Control("Button2")));
    EXPECT_FALSE(::IsWindowEnabled(view.Control("Button1")));

    ::SendMessageA(view.Control("cbPB"), BM_CLICK, 0, 0);
    EXPECT_FALSE(form.controls.cbPB.Checked());

    ::SetWindowTextA(view.Control("Edit3"), "131");
    EXPECT_EQ(form.controls.Edit3.Text(), "131");

    // Choosing metres converts the cruise altitude through the form's handler.
    ::SendMessageA(RadioButton(view.Control("rgCruise"), 1), BM_CLICK, 0, 0);
    EXPECT_EQ(form.controls.rgCruise.ItemIndex(), 1);
    EXPECT_EQ(TextOf(view.Control("Edit1")), "10060");
}

TEST_F(Win32ViewTest, DisabledControlKeepsTheModelsValue) {
    ::SetWindowTextA(view.Control("Edit7"), "9");
    EXPECT_EQ(form.controls.Edit7.Text(), "5");
    EXPECT_EQ(TextOf(view.Control("Edit7")), "5");
}

TEST_F(Win32ViewTest, TimerMessagesTickOnlyWhileEnabledAndNeverInsideATick) {
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    form.controls.Timer1.OnTimer = [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        ::SendMessageA(view.Window(), WM_TIMER, 1, 0);  // a tick that falls due meanwhile
        --depth;
    };
    ::SendMessageA(view.Window(), WM_TIMER, 1, 0);
    EXPECT_EQ(ticks, 0);
    form.controls.Timer1.Enabled = true;
    ::SendMessageA(view.Window(), WM_TIMER, 1, 0);
    ::SendMessageA(view.Window(), WM_TIMER, 1, 0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(deepest, 1);
}

TEST_F(Win32ViewTest, ClosingTheMainWindowWithTheListOpenEndsTheProgram) {
    ::SendMessageA(view.Status().SaidButton(), BM_CLICK, 0, 0);
    HWND said = view.Status().SaidWindow();
    ASSERT_NE(said, nullptr);
    ::SendMessageA(view.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(view.Closed());
    EXPECT_FALSE(::IsWindow(said));
    MSG quit;
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Win32ViewTest, CloseThatRefusesKeepsTheWindowOpen) {
    form.controls.Edit1.SetText("abc");
    ::SendMessageA(view.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(view.Window()));
    EXPECT_FALSE(view.Closed());
    ASSERT_EQ(reports.texts.size(), 1u);
    EXPECT_EQ(reports.texts[0], "'abc' is not a valid integer value");

    form.controls.Edit1.SetText("33000");
    ::SendMessageA(view.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(view.Closed());
    EXPECT_FALSE(::IsWindow(view.Window()));
    MSG quit;
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The user clicks a check box and closes the window while a tick waits in the link's pause, which
// lets the window's messages through: neither runs inside the tick; right after it the click
// reaches its model and then the window closes, with the click among the settings saved.
TEST_F(Win32ViewTest, AClickAndACloseDuringALinkPauseAreDoneRightAfterTheTick) {
    Win32IpcHost host;
    host.SetWaitHook(&Win32View::KeepAnswering);
    const bool checkedBefore = form.controls.cbCL.Checked();
    bool openAtTickEnd = false;
    bool checkedAtTickEnd = !checkedBefore;
    form.controls.Timer1.OnTimer = [&] {
        ::PostMessageA(view.Control("cbCL"), BM_CLICK, 0, 0);
        ::PostMessageA(view.Window(), WM_CLOSE, 0, 0);
        host.Sleep(100);
        openAtTickEnd = ::IsWindow(view.Window()) && !view.Closed();
        checkedAtTickEnd = form.controls.cbCL.Checked();
    };
    form.controls.Timer1.Enabled = true;
    ::SendMessageA(view.Window(), WM_TIMER, 1, 0);
    EXPECT_TRUE(openAtTickEnd);
    EXPECT_EQ(checkedAtTickEnd, checkedBefore);
    EXPECT_EQ(form.controls.cbCL.Checked(), !checkedBefore);
    EXPECT_TRUE(view.Closed());
    EXPECT_FALSE(::IsWindow(view.Window()));
    std::ostringstream saved;
    saved << std::ifstream(settings).rdbuf();
    const std::string saves = checkedBefore ? "Checklists=0" : "Checklists=1";
    EXPECT_NE(saved.str().find(saves), std::string::npos) << saved.str();
}

}  // namespace
}  // namespace crewcall
