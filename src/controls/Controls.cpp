/*
 * Changes control state in a fixed order: leave if nothing differs, store the new value, notify
 * the view, then run the handler where one applies. Handlers therefore read the new value, and
 * setting the same value again from inside one ends at the first test.
 */
#include "controls/Controls.h"

namespace crewcall {

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed();
}

void TControl::SetTabStop(bool tabStop) {
    if (tabStop_ == tabStop) return;
    tabStop_ = tabStop;
    Changed();
}

void TEdit::SetText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    Changed();
    if (OnChange) OnChange();
}

void TCheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Changed();
    if (OnClick) OnClick();
}

void TRadioGroup::SetItemIndex(int index) {
    // With two items, 5 becomes 1 and -7 becomes -1. With no items last is -1, so every index ends
    // as no selection.
    const int last = static_cast<int>(Items.size()) - 1;
    if (index > last) index = last;
    if (index < 0) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Changed();
    if (itemIndex_ >= 0 && OnClick) OnClick();
}

void TComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    Changed();
}

void TComboBox::ClearItems() {
    // The text field keeps what it showed; only the list and the selection go.
    items_.clear();
    itemIndex_ = -1;
    Changed();
}

std::string TComboBox::SelectedItem() const {
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
}

void TComboBox::SetItemIndex(int index) {
    if (index == itemIndex_) return;
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        itemIndex_ = -1;
        text_.clear();
    } else {
        itemIndex_ = index;
        text_ = items_[static_cast<std::size_t>(index)];
    }
    Changed();
}

void TComboBox::UserSelect(int index) {
    if (!Enabled() || index < 0 || index >= static_cast<int>(items_.size())) return;
    SetItemIndex(index);
    if (OnChange) OnChange();
}

void TComboBox::UserSetText(const std::string& text) {
    if (!Enabled()) return;
    // Written directly, since SetItemIndex(-1) would also empty the text and notify the view an
    // extra time.
    itemIndex_ = -1;
    text_ = text;
    Changed();
    if (OnChange) OnChange();
}

}  // namespace crewcall
