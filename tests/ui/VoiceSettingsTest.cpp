// The spoken commands' options in the settings file: read, kept, and defaults where unreadable.
#include "platform/posix/PosixFiles.h"
#include "support/Wav.h"
#include "ui/VoiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace crewcall {
namespace {

// Runs LoadVoiceOptions and SaveVoiceOptions against real files on disk. Read writes the given
// text to the fixture's one settings path and opens it as an IniFile, so each test begins with
// exactly that content. The saving test starts from an empty file and opens the same path a second
// time.
class VoiceSettingsTest : public ::testing::Test {
protected:
    IniFile Read(const std::string& contents) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before IniFile opens it.
        std::ofstream(path, std::ios::binary) << contents;
        return IniFile(path, files);
    }

    TempSoundFolder folder;
    PosixFiles files;
    std::string path = (folder.Path() / "crewcall.INI").string();
};

TEST_F(VoiceSettingsTest, ReadsTheAcceptanceBounds) {
    const VoiceOptions options =
        LoadVoiceOptions(Read("[Commands]\nThreshold=7.5\nThresholdPerDb=0.25\nMargin=-1.25\nSpeechBeside=0.3\nCommandQuiet=0.25\nTalkKey=0x47\n"));
    EXPECT_EQ(options.accept, (AcceptRule{7.5, 0.25, -1.25, 0.3, 0.25}));
    EXPECT_EQ(options.talkKey, 0x47);
}

TEST_F(VoiceSettingsTest, AnythingButANumberKeepsTheDefault) {
    const VoiceOptions options = LoadVoiceOptions(Read("[Commands]\nThreshold=high\nMargin=1e9\nSpeechBeside=\n"));
    EXPECT_EQ(options.accept, AcceptRule{});
}

// The quiet that ends a press early is never negative, nor longer than the long quiet.
TEST_F(VoiceSettingsTest, TheCommandQuietStaysWithinTheLongQuiet) {
    EXPECT_EQ(LoadVoiceOptions(Read("[Commands]\nCommandQuiet=-1\n")).accept.commandQuietS, 0.0);
    EXPECT_EQ(LoadVoiceOptions(Read("[Commands]\nCommandQuiet=3\n")).accept.commandQuietS, 0.8);
}

TEST_F(VoiceSettingsTest, SavedBoundsReadBackTheSame) {
    IniFile ini = Read("");
    VoiceOptions options;
    options.accept = AcceptRule{8.25, 0.5, 0.75, 0.2, 0.2};
    SaveVoiceOptions(ini, options);
    ini.Save();
    // Opened anew from the path, so the comparison sees what reached the disk and not what ini
    // still holds in memory.
    EXPECT_EQ(LoadVoiceOptions(IniFile(path, files)).accept, options.accept);
}

}  // namespace
}  // namespace crewcall
