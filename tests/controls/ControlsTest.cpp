/*
 * Pins down when a control's change handler runs and what the control holds afterwards. Small
 * helpers build a control in a given state, attach a counting handler, make one change either as
 * code or as the user, and return the count; a table of cases then states the expected count for
 * both ways. The remaining tests cover indexes outside the items, disabled controls, and how a
 * combo box's text and selection move together.
 */
#include "controls/Controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewcall {
namespace {

// Which changes run a handler: the same change made by code and by the user, side by side.
struct HandlerCase {
    const char* what;
    bool byCode;   // runs when code makes the change
    bool byUser;   // runs when the user makes it
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    int (*change)(bool user);  // makes the change, returns how many times the handler ran
};

int EditTo(const char* before, const char* after, bool user) {
    TEdit edit("Edit2", before);
    int runs = 0;
    // Attached after construction, so the starting text is not counted; the helpers below do the
    // same.
    edit.OnChange = [&] { ++runs; };
    user ? edit.UserSetText(after) : edit.SetText(after);
    return runs;
}

int CheckTo(bool before, bool after, bool user) {
    TCheckBox box("CheckBox1", "Flaps 1", before);
    int runs = 0;
    box.OnClick = [&] { ++runs; };
    if (user) {
        // A click can only flip the box, so for an unchanged state the user has nothing to do and
        // the count stays 0.
        if (before != after) box.UserClick();
    } else {
        box.SetChecked(after);
    }
    return runs;
}

int RadioTo(int before, int after, bool user) {
    TRadioGroup group("rgSpeed", "", {"KTS", "KM/H"}, before);
    int runs = 0;
    group.OnClick = [&] { ++runs; };
    user ? group.UserSelect(after) : group.SetItemIndex(after);
    return runs;
}

int ComboTo(int before, int after, bool user) {
    TComboBox combo("cbSource", {"File", "CD", "No music"}, before);
    int runs = 0;
    combo.OnChange = [&] { ++runs; };
    user ? combo.UserSelect(after) : combo.SetItemIndex(after);
    return runs;
}

// Two rows need care. A radio group sent to item 7 of two lands on the last item, which is a
// change from 0 and runs the handler, while going to no item (-1) runs nothing. The combo box is
// the one control here where the two ways differ: setting its index from code is silent, and the
// user's choice is not.
const HandlerCase kCases[] = {
    {"edit, new text", true, true, [](bool u) { return EditTo("1", "3", u); }},
    {"edit, same text", false, false, [](bool u) { return EditTo("1", "1", u); }},
    {"check box, checked", true, true, [](bool u) { return CheckTo(false, true, u); }},
    {"check box, unchecked", true, true, [](bool u) { return CheckTo(true, false, u); }},
    {"check box, same state", false, false, [](bool u) { return CheckTo(true, true, u); }},
    {"radio group, another item", true, true, [](bool u) { return RadioTo(0, 1, u); }},
    {"radio group, same item", false, false, [](bool u) { return RadioTo(1, 1, u); }},
    {"radio group, past the last item", true, true, [](bool u) { return RadioTo(0, 7, u); }},
    {"radio group, to no item", false, false, [](bool u) { return RadioTo(0, -1, u); }},
    {"combo box, another item", false, true, [](bool u) { return ComboTo(0, 1, u); }},
};

TEST(HandlerRule, CodeRunsTheHandlerExactlyWhenTheUsersChangeWould) {
    for (const HandlerCase& c : kCases) {
        // Each call builds its own control, so the user's change starts from the same state as the
        // one by code.
        EXPECT_EQ(c.change(false), c.byCode ? 1 : 0) << c.what << " by code";
        EXPECT_EQ(c.change(true), c.byUser ? 1 : 0) << c.what << " by the user";
    }
}

// The two controls treat an index past the end differently: the radio group settles on its last
// item, the combo box on no item. A negative index leaves the radio group with none selected.
TEST(HandlerRule, StoredIndexOutsideTheItems) {
    TRadioGroup group("rgCruise", "", {"Feet", "Meters"}, 0);
    group.SetItemIndex(5);
    EXPECT_EQ(group.ItemIndex(), 1);  // the last item
    group.SetItemIndex(-3);
    EXPECT_EQ(group.ItemIndex(), -1);

    TComboBox combo("cbAirline", {"A", "B"}, 0);
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.SelectedItem(), "");
}

TEST(HandlerRule, DisabledControlsIgnoreTheUser) {
    TCheckBox box("CheckBox1", "Flaps 1", false);
    TEdit edit("Edit7", "5");
    TComboBox combo("cbMode", {"Continuous", "Changing"}, 0);
    int runs = 0;
    // One counter serves the three controls, so a single zero below shows that none of them ran
    // its handler.
    box.OnClick = edit.OnChange = combo.OnChange = [&] { ++runs; };
    box.SetEnabled(false);
    edit.SetEnabled(false);
    combo.SetEnabled(false);
    box.UserClick();
    edit.UserSetText("7");
    combo.UserSelect(1);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(edit.Text(), "5");
    // Code still changes them, with the handler.
    box.SetChecked(true);
    EXPECT_EQ(runs, 1);
}

TEST(ComboBox, TextFieldFollowsTheSelection) {
    TComboBox combo("cbAircraft", {}, -1, "cbAircraft");
    EXPECT_EQ(combo.Text(), "cbAircraft");
    EXPECT_EQ(combo.SelectedItem(), "");
    combo.AddItem("Tu-154M");
    combo.SetItemIndex(0);
    EXPECT_EQ(combo.Text(), "Tu-154M");
    EXPECT_EQ(combo.SelectedItem(), "Tu-154M");

    int runs = 0;
    combo.OnChange = [&] { ++runs; };
    // "Tu-15" is the beginning of the existing item "Tu-154M", yet a partial match does not select
    // it.
    combo.UserSetText("Tu-15");  // typing leaves no item selected
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "Tu-15");
    EXPECT_EQ(combo.SelectedItem(), "");
}

}  // namespace
}  // namespace crewcall
