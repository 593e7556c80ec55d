/*
 * Runs the Win32 file access and the MCI sound device against real files and the real system. The
 * tests write what they need under relative names, then drive a WinFiles or a MciAudioDevice and
 * check what comes back. A refused file replacement shows as false with a stored reason, a refused
 * sound as an EMCIDeviceError whose text names the file. Only the last test plays sound, and it
 * skips itself where no wave device opens.
 */
#include "common/Errors.h"
#include "platform/win32/MciAudioDevice.h"
#include "platform/win32/WinFiles.h"
#include "WorkingFolder.h"
#include "platform/win32/WindowsApi.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace crewcall {
namespace {

using WinFilesTest = WorkingFolderTest;

TEST_F(WinFilesTest, ListsEveryEntryMatchingTheWildcardRelativeToTheWorkingFolder) {
    ::CreateDirectoryA("Airline", nullptr);
    // Air.France.wav has two dots and notes.txt another extension; KLM.wav is hidden below and
    // Folder.wav is a directory, yet both must be listed, so the match goes by name alone.
    for (const char* name : {"Airline\\KLM.wav", "Airline\\Air.France.wav", "Airline\\notes.txt"}) WriteAll(name, "x");
    ::CreateDirectoryA("Airline\\Folder.wav", nullptr);
    ::SetFileAttributesA("Airline\\KLM.wav", FILE_ATTRIBUTE_HIDDEN);
    WinFiles files;
    std::vector<std::string> names = files.List("Airline\\*.wav");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Air.France.wav", "Folder.wav", "KLM.wav"}));
    // This test creates no Aircraft folder: a missing folder gives an empty list, not an error.
    EXPECT_TRUE(files.List("Aircraft\\*.wav").empty());
}

TEST_F(WinFilesTest, ExecutablePathNamesThisProgram) {
    WinFiles files;
    const std::string path = files.ExecutablePath();
    // Guards the next line: with under four characters, size() - 4 would wrap round and substr
    // would throw.
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe");
    EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WinFilesTest, ReplaceFileSwapsContentsAndLeavesNoTemporaryFile) {
    WriteAll("crewcall.INI", "[Common]\r\nAltitude=1\r\n");
    WinFiles files;
    ASSERT_TRUE(files.ReplaceFile(folder + "\\crewcall.INI", "[Common]\r\nAltitude=2\r\n"));
    EXPECT_EQ(ReadAll("crewcall.INI"), "[Common]\r\nAltitude=2\r\n");
    // The first call replaced an existing file by its full path; this one creates a missing file
    // by a relative name.
    ASSERT_TRUE(files.ReplaceFile("new.INI", "fresh"));
    EXPECT_EQ(ReadAll("new.INI"), "fresh");
    std::vector<std::string> left = files.List("*");
    // The wildcard * also matches the two dot entries; once they are gone, a temporary file left
    // behind would show as an extra name.
    std::erase_if(left, [](const std::string& name) { return name == "." || name == ".."; });
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"crewcall.INI", "new.INI"}));
}

TEST_F(WinFilesTest, ReadOnlyFileIsLeftUntouched) {
    WriteAll("locked.INI", "old");
    ::SetFileAttributesA("locked.INI", FILE_ATTRIBUTE_READONLY);
    WinFiles files;
    EXPECT_FALSE(files.ReplaceFile("locked.INI", "new"));
    EXPECT_FALSE(files.LastFailure().empty());
    EXPECT_EQ(ReadAll("locked.INI"), "old");
    ::SetFileAttributesA("locked.INI", FILE_ATTRIBUTE_NORMAL);
}

using MciAudioDeviceTest = WorkingFolderTest;

TEST_F(MciAudioDeviceTest, NamesThatLeaveTheFolderOrBreakTheCommandAreRefused) {
    WriteAll("outside.wav", "RIFF");
    MciAudioDevice device;
    // A step up, a drive, a root, and a quotation mark that would end a quoted file name early, so
    // that the rest would read as an alias clause of the MCI command.
    for (const std::string name : {"..\\outside.wav", "C:\\outside.wav", "\\outside.wav", "PA\\x\" alias y.wav"}) {
        try {
            device.OpenFile(name);
            ADD_FAILURE() << name << " was opened";
        } catch (const EMCIDeviceError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

TEST_F(MciAudioDeviceTest, MissingFileIsADeviceErrorNamingIt) {
    MciAudioDevice device;
    try {
        device.OpenFile("PA\\Missing.wav");
        ADD_FAILURE() << "a missing file was opened";
    } catch (const EMCIDeviceError& error) {
        // rfind with position 0 can only match at the start, so this is a prefix test; the reason
        // after the colon is left open.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open sound file PA\\Missing.wav: ", 0), 0u) << error.what();
    }
}

// A rate or a length absurd for the sound is refused before the device opens it, with the reason,
// as on every system; music may run longer than speech, and the device goes on opening others.
TEST_F(MciAudioDeviceTest, UnplayableRatesAndLengthsAreRefusedWithTheReason) {
    ::CreateDirectoryA("PA", nullptr);
    WriteSilence("Connected.wav", 1000 * 1000, 1);         // 1000 frames at 1 Hz
    // 660,000 ms against a limit of 600,000; 4000 Hz is just high enough, so only the length can
    // be refused.
    WriteSilence("PA\\Long.wav", 11 * 60 * 1000, 4000);    // eleven minutes of speech
    WriteSilence("CD_Music_1.wav", 11 * 60 * 1000, 4000);  // as long, but music
    WriteSilence("PA\\Short.wav", 200);
    MciAudioDevice device;
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {{"Connected.wav", "1 Hz is under the 4000 Hz"}, {"PA\\Long.wav", "longer than the 10 minutes"}};
    for (const auto& c : refused) {
        try {
            device.OpenFile(c.name);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const EMCIDeviceError& error) {
            const std::string text = error.what();
            EXPECT_EQ(text.rfind("Cannot open sound file " + std::string(c.name) + ": ", 0), 0u) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
    for (const char* playable : {"CD_Music_1.wav", "PA\\Short.wav"}) {
        try {
            device.OpenFile(playable);
        } catch (const EMCIDeviceError& error) {
            // A machine without a wave device may refuse them, but never for their rate or length.
            const std::string text = error.what();
            EXPECT_EQ(text.find("longer than"), std::string::npos) << text;
            EXPECT_EQ(text.find("Hz is under"), std::string::npos) << text;
        }
    }
}

// Needs a wave output device; a machine without one skips it.
TEST_F(MciAudioDeviceTest, WaitingPlayRunsToTheEndAndCallsTheHook) {
    if (::waveOutGetNumDevs() == 0) GTEST_SKIP() << "no wave output device";
    ::CreateDirectoryA("PA", nullptr);
    WriteSilence("PA\\Short.wav", 200);
    MciAudioDevice device;
    int hooks = 0;
    device.SetWaitHook([&hooks] { ++hooks; });
    // Declared after the device, so the stream is destroyed before it, and outside the try block,
    // so that it outlives the block.
    std::unique_ptr<AudioStream> stream;
    try {
        stream = device.OpenFile("PA\\Short.wav");
    } catch (const EMCIDeviceError& error) {
        GTEST_SKIP() << "no wave device: " << error.what();
    }
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    // Stopped alone does not tell a fresh stream from a finished one; AtEnd does.
    EXPECT_FALSE(stream->AtEnd());
    // True makes Play return only once the sound has ended, so the checks below need no polling.
    stream->Play(true);
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_GT(hooks, 0);
    stream->Rewind();
    EXPECT_FALSE(stream->AtEnd());
}

}  // namespace
}  // namespace crewcall
