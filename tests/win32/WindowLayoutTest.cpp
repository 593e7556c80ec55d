// The main window as the user sees it, at the screen's scale (the tests run at 100 % and at 150 %):
// every control of the table visible where the table places it, scaled; nothing covering another
// or cut off at the window's edge; no caption, label or combo item cut off. Writes the picture of
// the window to the file the environment variable CREWCALL_WINDOW_IMAGE names.

#include "ViewFixture.h"
#include "WindowImage.h"

#include "controls/ControlTable.h"
#include "platform/win32/DpiScale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace crewcall {
namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

// The innermost window at a point of parent's client area, by geometry and stacking order only.
HWND InnermostAt(HWND parent, POINT point) {
    for (;;) {
        const HWND child = ::ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE);
        if (!child || child == parent) return parent;
        ::MapWindowPoints(parent, child, &point, 1);
        parent = child;
    }
}

bool IsOrContains(HWND control, HWND found) { return found == control || ::IsChild(control, found); }

// The table's rectangle of a row at the DPI; a label, sized to its caption, has the size of its window.
RECT TableRect(const ControlRow& row, HWND control, HWND window, int dpi) {
    const ControlPlace place = ScalePlace(row.place, dpi);
    RECT rect{place.left, place.top, place.left + place.width, place.top + place.height};
    if (place.width == 0) {
        ::GetWindowRect(control, &rect);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

// Where a row shows itself: its centre, except for a frame, whose middle belongs to the controls
// it surrounds: there, a point on its left edge.
POINT ProbePoint(const ControlRow& row, const RECT& rect) {
    const LONG middle = (rect.top + rect.bottom) / 2;
    if (row.kind == ControlKind::Frame) return {rect.left + 1, middle};
    return {(rect.left + rect.right) / 2, middle};
}

bool TakesClicks(ControlKind kind) {
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioGroup || kind == ControlKind::Edit ||
           kind == ControlKind::ComboBox || kind == ControlKind::Button;
}

SIZE CaptionSize(HWND control, const std::string& text) {
    const HDC dc = ::GetDC(control);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return size;
}

// A check box's or radio button's caption fits beside its mark; a push button's inside its edges.
void ExpectCaptionWhole(HWND control, const std::string& what) {
    RECT client{};
    ::GetClientRect(control, &client);
    const LONG style = LONG(::GetWindowLongPtrA(control, GWL_STYLE)) & BS_TYPEMASK;
    const bool hasMark = style != BS_PUSHBUTTON && style != BS_DEFPUSHBUTTON;
    const int room = client.right - (hasMark ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : 8);
    const SIZE text = CaptionSize(control, TextOf(control));
    EXPECT_LE(text.cx, room) << what << " \"" << TextOf(control) << "\" is cut off";
    EXPECT_LE(text.cy, client.bottom) << what << " \"" << TextOf(control) << "\" is cut off";
}

// Every item of a combo box fits in its closed field, between the margins of the field's edit.
void ExpectItemsWhole(HWND combo, const std::string& what) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info)) << what;
    const LRESULT margins = ::SendMessageA(info.hwndItem, EM_GETMARGINS, 0, 0);
    const int room = int(info.rcItem.right - info.rcItem.left) - LOWORD(margins) - HIWORD(margins);
    const LRESULT count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char item[256] = {};
        ::SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item));
        EXPECT_LE(CaptionSize(info.hwndItem, item).cx, room) << what << " item \"" << item << "\" is cut off";
    }
}

// A window's rectangle in the client area of the main window.
RECT RectIn(HWND window, HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string Describe(HWND control) { return ClassOf(control) + " \"" + TextOf(control) + "\""; }

// The window as it opens at the screen's scale (0), or after the system told it that it now shows
// on a monitor of another DPI, as when it is dragged to one (144: 150 %).
class WindowLayoutTest : public ViewFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        view.Show(SW_SHOWNORMAL);
        ::SetForegroundWindow(view.Window());
        if (GetParam() != 0 && GetParam() != view.Dpi()) {
            RECT place{};
            ::GetWindowRect(view.Window(), &place);
            ::SendMessageA(view.Window(), kDpiChanged, MAKEWPARAM(GetParam(), GetParam()), reinterpret_cast<LPARAM>(&place));
        }
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    }
    int WantedDpi() const { return GetParam() != 0 ? GetParam() : WindowDpi(view.Window()); }
    // The window's own controls, the panel's and the strip's, but the frames and rules that lie
    // beneath the controls they surround.
    std::vector<HWND> Controls() const {
        std::set<HWND> beneath;
        for (const ControlRow& row : ControlTable())
            if (row.kind == ControlKind::Frame || row.kind == ControlKind::Rule) beneath.insert(view.Control(row.name));
        std::vector<HWND> controls;
        for (HWND child = ::GetWindow(view.Window(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child) && !beneath.count(child)) controls.push_back(child);
        return controls;
    }
};

TEST_P(WindowLayoutTest, TheWindowIsLaidOutForTheScreensScale) {
    EXPECT_EQ(view.Dpi(), WantedDpi());
    RECT outer{};
    ::GetWindowRect(view.Window(), &outer);
    EXPECT_GE(outer.right - outer.left, ScaleToDpi(MainWindowDesign().width, view.Dpi()));
}

// Two controls the table itself lays over each other (a check box's row reaching under the radio
// group beside it by a pixel) may; no others, whatever the scale.
TEST_P(WindowLayoutTest, NoControlCoversAnother) {
    std::map<HWND, RECT> designed;
    for (const ControlRow& row : ControlTable())
        if (row.place.width > 0)
            designed[view.Control(row.name)] = {row.place.left, row.place.top, row.place.left + row.place.width,
                                                row.place.top + row.place.height};
    const auto designedTogether = [&](HWND a, HWND b) {
        RECT both{};
        return designed.count(a) && designed.count(b) && ::IntersectRect(&both, &designed[a], &designed[b]);
    };
    const std::vector<HWND> controls = Controls();
    ASSERT_GT(controls.size(), 20u);
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (designedTogether(controls[i], controls[j])) continue;
            const RECT a = RectIn(view.Window(), controls[i]);
            const RECT b = RectIn(view.Window(), controls[j]);
            RECT both{};
            EXPECT_FALSE(::IntersectRect(&both, &a, &b)) << Describe(controls[i]) << " and " << Describe(controls[j]) << " overlap";
        }
}

TEST_P(WindowLayoutTest, NothingIsCutAtTheWindowsEdge) {
    RECT client{};
    ::GetClientRect(view.Window(), &client);
    for (HWND control : Controls()) {
        const RECT rect = RectIn(view.Window(), control);
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.right && rect.bottom <= client.bottom)
            << Describe(control) << " reaches past the window's edge";
    }
}

// Every label, the panel's and the strip's, holds its whole text.
TEST_P(WindowLayoutTest, LabelsAreWhole) {
    for (HWND control : Controls()) {
        if (ClassOf(control) != "Static" || TextOf(control).empty()) continue;
        RECT client{};
        ::GetClientRect(control, &client);
        const SIZE text = CaptionSize(control, TextOf(control));
        EXPECT_LE(text.cx, client.right) << Describe(control) << " is cut off";
        EXPECT_LE(text.cy, client.bottom) << Describe(control) << " is cut off";
    }
}

TEST_P(WindowLayoutTest, EveryControlIsVisibleWhereTheTablePlacesIt) {
    const HWND window = view.Window();
    for (const ControlRow& row : ControlTable()) {
        const HWND control = view.Control(row.name);
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_TRUE(::IsWindowVisible(control)) << row.name;
        const POINT point = ProbePoint(row, TableRect(row, control, window, view.Dpi()));
        EXPECT_TRUE(IsOrContains(control, InnermostAt(window, point)))
            << row.name << " is hidden at (" << point.x << "," << point.y << ")";
        if (!TakesClicks(row.kind) || !::IsWindowEnabled(control)) continue;
        POINT onScreen = point;
        ::ClientToScreen(window, &onScreen);
        EXPECT_TRUE(IsOrContains(control, ::WindowFromPoint(onScreen))) << row.name << " does not get the click";
    }
}

TEST_P(WindowLayoutTest, ComboBoxesAreAsTallAsTheTableSays) {
    for (const ControlRow& row : ControlTable()) {
        if (row.kind != ControlKind::ComboBox) continue;
        RECT rect{};
        ::GetWindowRect(view.Control(row.name), &rect);
        const ControlPlace place = ScalePlace(row.place, view.Dpi());
        EXPECT_EQ(rect.bottom - rect.top, place.height) << row.name;
        EXPECT_EQ(rect.right - rect.left, place.width) << row.name;
    }
}

TEST_P(WindowLayoutTest, CaptionsAreWhole) {
    for (const ControlRow& row : ControlTable()) {
        const HWND control = view.Control(row.name);
        if (row.kind == ControlKind::CheckBox || row.kind == ControlKind::Button) ExpectCaptionWhole(control, std::string(row.name));
        if (row.kind == ControlKind::ComboBox) ExpectItemsWhole(control, std::string(row.name));
        if (row.kind != ControlKind::RadioGroup) continue;
        for (HWND button = ::GetWindow(control, GW_CHILD); button; button = ::GetWindow(button, GW_HWNDNEXT))
            ExpectCaptionWhole(button, std::string(row.name));
    }
}

// Last: the picture shows the window as the tests above found it.
TEST_P(WindowLayoutTest, PictureOfTheWindow) {
    const char* path = std::getenv("CREWCALL_WINDOW_IMAGE");
    if (!path || !*path || GetParam() != 0) GTEST_SKIP() << "CREWCALL_WINDOW_IMAGE names no file";
    EXPECT_TRUE(SaveWindowImage(view.Window(), path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLayoutTest, testing::Values(0, 144), [](const testing::TestParamInfo<int>& info) {
    return info.param == 0 ? std::string("AsTheScreenIs") : "MovedToAMonitorAt" + std::to_string(info.param) + "Dpi";
});

}  // namespace
}  // namespace crewcall
