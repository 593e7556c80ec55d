// The whole form in virtual time: what the status board says as the flight runs, the channels'
// volumes kept in the settings file and honoured by the sound device, and the options of a first
// start.
#include "support/FormHarness.h"
#include "ui/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace crewcall {
namespace {

// Drives the complete form through FormHarness, which supplies a clock, a simulated sound device
// and a settings file. A test writes settings first, if it wants them, because Start is where they
// take effect; after that it presses keys, ticks or plays sounds and reads the outcome from the
// status board, the controls or the device's list of plays. The first-start tests vary the listed
// sound files and whether a settings file exists.
TEST(WindowStatusTest, StatusFollowsTheLinkThePhaseAndTheChannels) {
    FormHarness h({{"CapWarn.wav", 1000}});
    h.Start();
    EXPECT_EQ(h.form->status.LinkText(), "waiting for the simulator");
    h.Ticks(5);
    EXPECT_EQ(h.form->status.LinkText(), "connected, module 3.456");
    EXPECT_EQ(h.form->status.PhaseText(), "At the gate");

    h.Press(0);
    // Few enough ticks that CapWarn.wav is still on the cabin channel; the twelve that follow
    // outlast it, and the channel's text falls back to a dash.
    h.Ticks(3);
    EXPECT_EQ(h.form->status.PhaseText(), "Boarding");
    EXPECT_EQ(h.form->status.ChannelText(ChannelId::Cabin), "CapWarn.wav");
    h.Ticks(12);
    EXPECT_EQ(h.form->status.ChannelText(ChannelId::Cabin), "-");

    // What was said is written beside the settings file as it happens.
    const std::filesystem::path log = h.form->LogFileName();
    EXPECT_EQ(log.parent_path(), std::filesystem::path(h.settingsFile).parent_path());
    const std::deque<std::string>& said = h.form->status.Said();
    // Matched by its ending, so the test does not depend on what stands before the channel's name
    // in the line.
    const auto capWarn = std::find_if(said.begin(), said.end(), [](const std::string& line) {
        return line.ends_with(" cabin CapWarn.wav");
    });
    ASSERT_NE(capWarn, said.end());
    const auto boarding = std::find_if(said.begin(), said.end(), [](const std::string& line) {
        return line.ends_with(" phase 2 Boarding");
    });
    EXPECT_LT(capWarn, boarding);
    EXPECT_TRUE(std::filesystem::exists(log));
}

TEST(WindowStatusTest, VolumesAreRestoredFromTheirSectionAndHonouredByTheDevice) {
    FormHarness h;
    h.WriteSettings("[Common]\r\nChecklists=0\r\n[Volume]\r\nCrew=0\r\nMusic=140\r\n");
    h.Start();
    // The section has no Cabin key, so that channel gets the full 100, while the written 0 for
    // Crew is kept as a real value and not taken for a missing one.
    EXPECT_EQ(h.form->ChannelVolume(ChannelId::Cabin), 100);
    EXPECT_EQ(h.form->ChannelVolume(ChannelId::Crew), 0);
    EXPECT_EQ(h.form->ChannelVolume(ChannelId::Music), 100);  // brought into 0 to 100

    h.form->channels.PlayCrew("Gear_down.wav", false);
    h.form->SetChannelVolume(ChannelId::Cabin, 35);
    h.form->channels.PlayCabin("CapWarn.wav", false);
    const std::vector<SimulatedPlay>& plays = h.audio->Plays();
    // Guards the index below: with fewer than two plays, size() - 2 would wrap round, as the size
    // is unsigned.
    ASSERT_GE(plays.size(), 2u);
    // The crew's sound and then the cabin's are the last two plays, so counting from the back
    // works whatever was played earlier.
    EXPECT_EQ(plays[plays.size() - 2].volume, 0);
    EXPECT_EQ(plays.back().volume, 35);

    ASSERT_TRUE(h.form->FormClose());
    const IniFile saved(h.settingsFile, h.files);
    // The fallback of -1 lies outside 0 to 100, so a key that was never written fails the check.
    // Music is stored as the limited 100, not the 140 that was read.
    EXPECT_EQ(saved.ReadInteger("Volume", "Cabin", -1), 35);
    EXPECT_EQ(saved.ReadInteger("Volume", "Crew", -1), 0);
    EXPECT_EQ(saved.ReadInteger("Volume", "Music", -1), 100);
}

TEST(WindowStatusTest, AFileWithoutTheVolumeSectionPlaysEveryChannelFully) {
    FormHarness h;
    h.WriteSettings("[Common]\r\nChecklists=0\r\n");
    h.Start();
    for (const ChannelId id : kChannelIds) EXPECT_EQ(h.form->ChannelVolume(id), 100);
}

TEST(WindowStatusTest, AVolumeChangedWhilePlayingTakesEffectAtOnce) {
    FormHarness h({{"CapWarn.wav", 1000}});
    h.Start();
    h.form->channels.PlayCabin("CapWarn.wav", false);
    h.clock.SetNow(h.clock.NowMs() + 400);
    h.form->SetChannelVolume(ChannelId::Cabin, 50);
    const std::vector<SimulatedPlay>& plays = h.audio->Plays();
    ASSERT_GE(plays.size(), 2u);
    const SimulatedPlay& before = plays[plays.size() - 2];
    const SimulatedPlay& after = plays.back();
    EXPECT_EQ(before.volume, 100);
    // A new volume ends the running play and starts another at the same instant, 400 ms into the
    // sound, so nothing is repeated or skipped.
    EXPECT_EQ(before.stopMs, after.startMs);
    EXPECT_EQ(after.offsetMs, 400);
    EXPECT_EQ(after.volume, 50);
}

std::vector<std::pair<std::string, int>> MusicFiles(int count) {
    std::vector<std::pair<std::string, int>> files;
    for (int i = 0; i < count; ++i) files.emplace_back("CD_Music_" + std::to_string(i) + ".wav", 100);
    return files;
}

TEST(FirstStartTest, WithoutASettingsFileTheOptionsFitTheSoundSet) {
    FormHarness h(MusicFiles(3), 1, SoundSet::OnlyListed);
    h.Start();
    const WindowControls& c = h.form->controls;
    EXPECT_EQ(c.cbSource.ItemIndex(), ItemIndex::kFile);
    EXPECT_EQ(c.Edit6.Text(), "3");
    EXPECT_TRUE(c.cbCL.Checked());
}

TEST(FirstStartTest, WithoutMusicFilesTheMusicStaysOff) {
    FormHarness h({}, 1, SoundSet::OnlyListed);
    h.Start();
    EXPECT_EQ(h.form->controls.cbSource.ItemIndex(), ItemIndex::kNoMusic);
    EXPECT_TRUE(h.form->controls.cbCL.Checked());
}

TEST(FirstStartTest, ASettingsFileThatExistsIsReadAsItIs) {
    FormHarness h(MusicFiles(3), 1, SoundSet::OnlyListed);
    // The file holds only an altitude, yet its existence is enough to keep the first-start choices
    // away: three music files are listed, but the count stays "1" and the music off.
    h.WriteSettings("[Common]\r\nAltitude=31000\r\n");
    h.Start();
    const WindowControls& c = h.form->controls;
    EXPECT_EQ(c.cbSource.ItemIndex(), ItemIndex::kNoMusic);
    EXPECT_EQ(c.Edit6.Text(), "1");
    EXPECT_FALSE(c.cbCL.Checked());
}

}  // namespace
}  // namespace crewcall
