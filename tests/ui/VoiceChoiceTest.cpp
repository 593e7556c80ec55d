// The voice choice of the window: the packs offered, the one playing, and a choice saved in the
// settings file at once for the next start, beside the other settings.
#include "support/FormHarness.h"
#include "ui/VoiceChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace crewcall {

namespace {

TEST(VoiceChoiceTest, TheChoiceFollowsThePacksAndOnlyAnOtherPackSwitches) {
    VoiceChoice choice;
    choice.SetPacks({"English", "Russian"}, "English");
    EXPECT_EQ(choice.Index(), 0);
    EXPECT_FALSE(choice.SwitchesAtNextStart());
    EXPECT_FALSE(choice.Choose(2));
    EXPECT_FALSE(choice.Choose(-1));
    EXPECT_TRUE(choice.Choose(1));
    EXPECT_EQ(choice.Chosen(), "Russian");
    EXPECT_TRUE(choice.SwitchesAtNextStart());
    EXPECT_TRUE(choice.Choose(0));
    EXPECT_FALSE(choice.SwitchesAtNextStart());

    // A user's own sound set is none of the packs.
    choice.SetPacks({"English", "Russian"}, "");
    EXPECT_EQ(choice.Index(), -1);
}

TEST(VoiceChoiceTest, AChoiceInTheWindowIsSavedAtOnceAndShownForTheNextStart) {
    FormHarness harness;
    harness.WriteSettings("[Common]\r\nRep=7\r\n");
    harness.form->voices.SetPacks({"English", "Russian"}, "English");
    harness.Start();
    harness.form->ChooseVoice(1);
    EXPECT_EQ(harness.ReadSettings(), "[Common]\r\nRep=7\r\n[Voice]\r\nName=Russian\r\n");
    EXPECT_NE(harness.form->status.StatusLines()[0].find("    Voice: Russian from the next start"), std::string::npos);

    harness.form->ChooseVoice(0);
    EXPECT_EQ(harness.ReadSettings(), "[Common]\r\nRep=7\r\n[Voice]\r\nName=English\r\n");
    EXPECT_EQ(harness.form->status.StatusLines()[0].find("Voice:"), std::string::npos);
    EXPECT_TRUE(harness.recorder.Of("box").empty());
}

}  // namespace
}  // namespace crewcall
