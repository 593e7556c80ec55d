// The main window as the user sees it: every control of the table visible where the table places
// it, nothing covering another, no caption or combo item cut off. Writes the picture of the window
// to the file the environment variable CREWCALL_WINDOW_IMAGE names.

#include "ViewFixture.h"
#include "WindowImage.h"

#include "controls/ControlTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace crewcall {
namespace {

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

// The table's rectangle of a row; a label, sized to its caption, has the size of its window.
RECT TableRect(const ControlRow& row, HWND control, HWND window) {
    RECT rect{row.place.left, row.place.top, row.place.left + row.place.width, row.place.top + row.place.height};
    if (row.place.width == 0) {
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

class WindowLayoutTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        view.Show(SW_SHOWNORMAL);
        ::SetForegroundWindow(view.Window());
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    }
};

TEST_F(WindowLayoutTest, EveryControlIsVisibleWhereTheTablePlacesIt) {
    const HWND window = view.Window();
    for (const ControlRow& row : ControlTable()) {
        const HWND control = view.Control(row.name);
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_TRUE(::IsWindowVisible(control)) << row.name;
        const POINT point = ProbePoint(row, TableRect(row, control, window));
        EXPECT_TRUE(IsOrContains(control, InnermostAt(window, point)))
            << row.name << " is hidden at (" << point.x << "," << point.y << ")";
        if (!TakesClicks(row.kind) || !::IsWindowEnabled(control)) continue;
        POINT onScreen = point;
        ::ClientToScreen(window, &onScreen);
        EXPECT_TRUE(IsOrContains(control, ::WindowFromPoint(onScreen))) << row.name << " does not get the click";
    }
}

TEST_F(WindowLayoutTest, ComboBoxesAreAsTallAsTheTableSays) {
    for (const ControlRow& row : ControlTable()) {
        if (row.kind != ControlKind::ComboBox) continue;
        RECT rect{};
        ::GetWindowRect(view.Control(row.name), &rect);
        EXPECT_EQ(rect.bottom - rect.top, row.place.height) << row.name;
        EXPECT_EQ(rect.right - rect.left, row.place.width) << row.name;
    }
}

TEST_F(WindowLayoutTest, CaptionsAreWhole) {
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
TEST_F(WindowLayoutTest, PictureOfTheWindow) {
    const char* path = std::getenv("CREWCALL_WINDOW_IMAGE");
    if (!path || !*path) GTEST_SKIP() << "CREWCALL_WINDOW_IMAGE names no file";
    EXPECT_TRUE(SaveWindowImage(view.Window(), path)) << path;
}

}  // namespace
}  // namespace crewcall
