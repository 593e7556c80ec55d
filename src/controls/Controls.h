#pragma once
#include <functional>
#include <string>
#include <vector>

namespace crewcall {

// Plain models of the window's controls. A value put in from code runs a handler exactly when the
// same change made by the user would, with one exception: a combo box runs its change handler only
// for the user's change. Putting in the value a control already holds runs nothing; a radio group
// that loses its selection runs nothing. Views forward user actions to the User* operations, which
// a disabled control ignores, and observe changes through OnStateChanged.
class TControl {
public:
    explicit TControl(std::string name) : Name(std::move(name)) {}
    virtual ~TControl() = default;

    const std::string Name;
    // A number the window's code attaches to the control (the flap boxes carry their degrees).
    int Tag = 0;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    // Called after any change of state, for views that mirror the model.
    std::function<void()> OnStateChanged;

protected:
    void Changed() const {
        if (OnStateChanged) OnStateChanged();
    }

private:
    bool enabled_ = true;
    bool tabStop_ = true;
};

using Handler = std::function<void()>;

class TEdit : public TControl {
public:
    TEdit(std::string name, std::string text) : TControl(std::move(name)), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    // Runs OnChange when the text differs from what was there, from code or from the user alike.
    void SetText(const std::string& text);
    void UserSetText(const std::string& text) {
        if (Enabled()) SetText(text);
    }
    Handler OnChange;

private:
    std::string text_;
};

// A caption beside another control; it has no handler, only its text and enabled state.
class TLabel : public TControl {
public:
    TLabel(std::string name, std::string caption) : TControl(std::move(name)), Caption(std::move(caption)) {}
    const std::string Caption;
};

class TCheckBox : public TControl {
public:
    TCheckBox(std::string name, std::string caption, bool checked)
        : TControl(std::move(name)), Caption(std::move(caption)), checked_(checked) {}
    const std::string Caption;
    bool Checked() const { return checked_; }
    // Runs OnClick when the checked state changes.
    void SetChecked(bool checked);
    void UserClick() {
        if (Enabled()) SetChecked(!checked_);
    }
    Handler OnClick;

private:
    bool checked_;
};

class TRadioGroup : public TControl {
public:
    TRadioGroup(std::string name, std::string caption, std::vector<std::string> items, int itemIndex)
        : TControl(std::move(name)), Caption(std::move(caption)), Items(std::move(items)), itemIndex_(itemIndex) {}
    const std::string Caption;
    const std::vector<std::string> Items;
    int ItemIndex() const { return itemIndex_; }
    // An index past the last item selects the last one; a negative one selects nothing. OnClick runs
    // when the selection changes to an item.
    void SetItemIndex(int index);
    void UserSelect(int index) {
        if (Enabled()) SetItemIndex(index);
    }
    Handler OnClick;

private:
    int itemIndex_;
};

class TComboBox : public TControl {
public:
    TComboBox(std::string name, std::vector<std::string> items, int itemIndex, std::string text = {})
        : TControl(std::move(name)), items_(std::move(items)), itemIndex_(-1), text_(std::move(text)) {
        SetItemIndex(itemIndex);
    }
    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(const std::string& item);
    void ClearItems();
    int ItemIndex() const { return itemIndex_; }
    // What the text field shows: the selected item's text, or the free text when nothing is selected.
    const std::string& Text() const { return text_; }
    // The selected item's text; empty when nothing is selected.
    std::string SelectedItem() const;
    // From code: runs no handler. An index that names no item selects nothing and empties the text
    // field, unless nothing was selected and the index is -1 (then nothing changes).
    void SetItemIndex(int index);
    // The user's choice of an item runs OnChange.
    void UserSelect(int index);
    // The user typing into the text field: the list is closed, so no item stays selected; runs
    // OnChange.
    void UserSetText(const std::string& text);
    Handler OnChange;

private:
    std::vector<std::string> items_;
    int itemIndex_;
    std::string text_;
};

class TButton : public TControl {
public:
    TButton(std::string name, std::string caption, bool enabled) : TControl(std::move(name)), Caption(std::move(caption)) {
        SetEnabled(enabled);
    }
    const std::string Caption;
    // A click on a disabled button does nothing.
    void UserClick() {
        if (Enabled() && OnClick) OnClick();
    }
    Handler OnClick;
};

// The 100 ms clock of the window. The desktop view or the headless runner calls OnTimer while
// Enabled is set.
class TTimer {
public:
    bool Enabled = false;
    int Interval = 100;
    Handler OnTimer;
};

}  // namespace crewcall
