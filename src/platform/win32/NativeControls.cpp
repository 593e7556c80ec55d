#include "platform/win32/NativeControls.h"

#include "controls/Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

namespace crewcall {

namespace {

constexpr int kComboListItems = 8;

std::string Text(std::string_view text) { return std::string(text); }

HWND MakeChild(HWND parent, const char* className, const std::string& text, DWORD style, DWORD exStyle,
               const ControlPlace& place, HFONT font, int& nextId) {
    const HWND window = ::CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                          place.left, place.top, place.width, place.height, parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                                          ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

std::string WindowText(HWND window) {
    std::string text(std::size_t(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(std::size_t(::GetWindowTextA(window, text.data(), int(text.size()))));
    return text;
}

void ShowText(HWND window, const std::string& text) {
    if (WindowText(window) != text) ::SetWindowTextA(window, text.c_str());
}

// What every bound window mirrors of its model: whether it is enabled and reached with Tab.
void MirrorCommon(HWND window, const TControl& model) {
    ::EnableWindow(window, model.Enabled());
    const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR wanted = model.TabStop() ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP));
    if (wanted != style) ::SetWindowLongPtrA(window, GWL_STYLE, wanted);
}

// Binds windows to a model: mirror now, and again after every change of the model.
template <class Mirror>
void Bind(TControl& model, Mirror mirror) {
    mirror();
    model.OnStateChanged = mirror;
}

template <class Model>
Model& As(TControl* model) {
    return dynamic_cast<Model&>(*model);
}

// The user's action, then the control showing what the model made of it, also when the model
// refused it. Until the action is done (the form may be busy) the control shows the user's change.
template <class Action, class Mirror>
std::function<void()> ThenMirror(Action action, Mirror mirror) {
    return [action, mirror] {
        action();
        mirror();
    };
}

NativeControl BuildCheckBox(const ControlRow& row, TCheckBox& model, HWND parent, HFONT font, int& nextId,
                            const ActionForwarder& forward) {
    const HWND box = MakeChild(parent, "BUTTON", Text(row.caption), BS_AUTOCHECKBOX | WS_GROUP, 0, row.place, font, nextId);
    const auto mirror = [box, &model] {
        MirrorCommon(box, model);
        ::SendMessageA(box, BM_SETCHECK, model.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    Bind(model, mirror);
    // The box has already toggled itself; the model decides, and the box then shows its decision.
    return {{box}, [forward, &model, mirror](std::size_t, unsigned notification) {
                if (notification != BN_CLICKED) return;
                forward(ThenMirror([&model] { model.UserClick(); }, mirror));
            }};
}

// The items of a radio group fill its columns one after the other below its caption, each item
// an equal share of the room, as the designer lays them out. The place is inside the group.
ControlPlace RadioButtonPlace(const ControlRow& row, std::size_t index, std::size_t count, int textHeight) {
    const int columns = std::max(1, row.columns);
    const int perColumn = (int(count) + columns - 1) / columns;
    const int room = row.place.height - textHeight - 5;
    const int buttonHeight = std::max(1, room / perColumn);
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    const int buttonWidth = (row.place.width - 10) / columns;
    const int i = int(index);
    return {(i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin, buttonWidth, buttonHeight};
}

// A group box holds its radio buttons as children, so that it and nothing else draws the room
// behind them: it fills its own background (a group box leaves it to its parent, which clips its
// children out and so never paints there), takes the clicks between its buttons, and passes its
// buttons' notifications and colour questions on to the window.
LRESULT CALLBACK RadioGroupProcedure(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client{};
        ::GetClientRect(group, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return ::SendMessageA(::GetParent(group), message, wParam, lParam);
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(group, &RadioGroupProcedure, 0);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(group, message, wParam, lParam);
}

int TextHeight(HWND parent, HFONT font) {
    const HDC dc = ::GetDC(parent);
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(parent, dc);
    return metrics.tmHeight;
}

// The group box with its buttons inside it.
NativeControl BuildRadioGroup(const ControlRow& row, TRadioGroup& model, HWND parent, HFONT font, int& nextId,
                              const ActionForwarder& forward) {
    NativeControl control;
    const HWND group = MakeChild(parent, "BUTTON", Text(row.caption), BS_GROUPBOX | WS_GROUP | WS_CLIPCHILDREN,
                                 WS_EX_CONTROLPARENT, row.place, font, nextId);
    ::SetWindowSubclass(group, &RadioGroupProcedure, 0, 0);
    control.windows.push_back(group);
    const int textHeight = TextHeight(parent, font);
    for (std::size_t i = 0; i < model.Items.size(); ++i) {
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
        control.windows.push_back(MakeChild(group, "BUTTON", model.Items[i], style, 0,
                                            RadioButtonPlace(row, i, model.Items.size(), textHeight), font, nextId));
    }
    const std::vector<HWND> windows = control.windows;
    const auto mirror = [windows, &model] {
        // The frame takes no focus; the buttons do.
        ::EnableWindow(windows[0], model.Enabled());
        for (std::size_t i = 1; i < windows.size(); ++i) {
            MirrorCommon(windows[i], model);
            ::SendMessageA(windows[i], BM_SETCHECK, int(i) - 1 == model.ItemIndex() ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    };
    Bind(model, mirror);
    control.command = [forward, &model, mirror](std::size_t window, unsigned notification) {
        if (window == 0 || notification != BN_CLICKED) return;
        const int index = int(window) - 1;
        forward(ThenMirror([&model, index] { model.UserSelect(index); }, mirror));
    };
    return control;
}

// A change notification for a text that already equals the model's is the mirror's own.
NativeControl BuildEdit(const ControlRow& row, TEdit& model, HWND parent, HFONT font, int& nextId,
                        const ActionForwarder& forward) {
    const HWND edit = MakeChild(parent, "EDIT", Text(row.design.text), ES_AUTOHSCROLL | WS_GROUP, WS_EX_CLIENTEDGE,
                                row.place, font, nextId);
    const auto mirror = [edit, &model] {
        MirrorCommon(edit, model);
        ShowText(edit, model.Text());
    };
    Bind(model, mirror);
    return {{edit}, [forward, edit, &model, mirror](std::size_t, unsigned notification) {
                if (notification != EN_CHANGE) return;
                const std::string text = WindowText(edit);
                if (text == model.Text()) return;
                forward(ThenMirror([&model, text] { model.UserSetText(text); }, mirror));
            }};
}

std::vector<std::string> ItemsOf(HWND combo) {
    std::vector<std::string> items;
    const LRESULT count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string item(std::size_t(::SendMessageA(combo, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, '\0');
        item.resize(std::size_t(::SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item.data()))));
        items.push_back(std::move(item));
    }
    return items;
}

// The system sizes a closed combo box from its font: its selection field grows or shrinks by
// what the whole box lacks of the table's height.
void FitComboBox(HWND combo, int height) {
    // Steps from the field's height as the box reports it, then by what is still lacking: the
    // value set and the value reported back differ by the field's border on some systems.
    LRESULT field = ::SendMessageA(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
    for (int step = 0; step < 3; ++step) {
        RECT rect{};
        ::GetWindowRect(combo, &rect);
        const int lacking = height - (rect.bottom - rect.top);
        if (lacking == 0) break;
        field += lacking;
        ::SendMessageA(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
    }
}

// The field's edit keeps a pixel each side instead of its default margins, for the same room.
void SlimFieldMargins(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (::GetComboBoxInfo(combo, &info) && info.hwndItem)
        ::SendMessageA(info.hwndItem, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
}

// A drop-down list with an editable text field, not sorted; the user's text is never added to
// the list. The window's height holds the dropped-down list as well.
NativeControl BuildComboBox(const ControlRow& row, TComboBox& model, HWND parent, HFONT font, int& nextId,
                            const ActionForwarder& forward) {
    ControlPlace place = row.place;
    place.height += kComboListItems * row.place.height;
    const HWND combo = MakeChild(parent, "COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP, 0,
                                 place, font, nextId);
    SlimFieldMargins(combo);
    FitComboBox(combo, row.place.height);
    const auto mirror = [combo, &model] {
        MirrorCommon(combo, model);
        if (ItemsOf(combo) != model.Items()) {
            ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
            for (const std::string& item : model.Items())
                ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        // Selecting puts the item's text into the field, or empties it for no selection.
        if (::SendMessageA(combo, CB_GETCURSEL, 0, 0) != model.ItemIndex())
            ::SendMessageA(combo, CB_SETCURSEL, WPARAM(model.ItemIndex()), 0);
        ShowText(combo, model.Text());
    };
    Bind(model, mirror);
    return {{combo}, [forward, combo, &model, mirror](std::size_t, unsigned notification) {
                if (notification == CBN_SELCHANGE) {
                    const int index = int(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
                    forward(ThenMirror([&model, index] { model.UserSelect(index); }, mirror));
                } else if (notification == CBN_EDITCHANGE) {
                    const std::string text = WindowText(combo);
                    if (text == model.Text()) return;
                    forward(ThenMirror([&model, text] { model.UserSetText(text); }, mirror));
                }
            }};
}

NativeControl BuildButton(const ControlRow& row, TButton& model, HWND parent, HFONT font, int& nextId,
                          const ActionForwarder& forward) {
    const HWND button = MakeChild(parent, "BUTTON", Text(row.caption), BS_PUSHBUTTON | WS_GROUP, 0, row.place, font, nextId);
    const auto mirror = [button, &model] { MirrorCommon(button, model); };
    Bind(model, mirror);
    return {{button}, [forward, &model, mirror](std::size_t, unsigned notification) {
                if (notification != BN_CLICKED) return;
                forward(ThenMirror([&model] { model.UserClick(); }, mirror));
            }};
}

// A label or a pane heading: sized to its caption.
HWND BuildCaption(const ControlRow& row, HWND parent, HFONT font, int& nextId) {
    const std::string caption = Text(row.caption);
    const HDC dc = ::GetDC(parent);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, caption.c_str(), int(caption.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(parent, dc);
    return MakeChild(parent, "STATIC", caption, SS_LEFT | SS_NOPREFIX, 0,
                     {row.place.left, row.place.top, size.cx, size.cy}, font, nextId);
}

NativeControl BuildLabel(const ControlRow& row, TLabel& model, HWND parent, HFONT font, int& nextId) {
    const HWND label = BuildCaption(row, parent, font, nextId);
    Bind(model, [label, &model] { ::EnableWindow(label, model.Enabled()); });
    return {{label}, {}};
}

// Frames and rules lie beneath the controls they surround or separate.
NativeControl BuildFrame(const ControlRow& row, HWND parent, HFONT font, int& nextId) {
    DWORD style = SS_SUNKEN;
    if (row.kind == ControlKind::Rule) style = row.place.width > row.place.height ? SS_ETCHEDHORZ : SS_ETCHEDVERT;
    const HWND frame = MakeChild(parent, "STATIC", "", style, 0, row.place, font, nextId);
    ::SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return {{frame}, {}};
}

}  // namespace

NativeControl BuildNativeControl(const ControlRow& row, TControl* model, HWND parent, const ControlFonts& fonts,
                                 int& nextId, const ActionForwarder& forward) {
    const HFONT font = fonts.captions;
    switch (row.kind) {
    case ControlKind::CheckBox: return BuildCheckBox(row, As<TCheckBox>(model), parent, font, nextId, forward);
    case ControlKind::RadioGroup: return BuildRadioGroup(row, As<TRadioGroup>(model), parent, font, nextId, forward);
    case ControlKind::Edit: return BuildEdit(row, As<TEdit>(model), parent, font, nextId, forward);
    case ControlKind::ComboBox:
        return BuildComboBox(row, As<TComboBox>(model), parent, fonts.comboFields, nextId, forward);
    case ControlKind::Button: return BuildButton(row, As<TButton>(model), parent, font, nextId, forward);
    case ControlKind::Label: return BuildLabel(row, As<TLabel>(model), parent, font, nextId);
    case ControlKind::Heading: return {{BuildCaption(row, parent, font, nextId)}, {}};
    case ControlKind::Frame:
    case ControlKind::Rule: return BuildFrame(row, parent, font, nextId);
    }
    return {};
}

}  // namespace crewcall
