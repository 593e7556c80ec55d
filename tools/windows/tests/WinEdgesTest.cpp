/*
 * Runs the Windows file and sound classes against the real file system and the real MCI. Each test
 * starts in a folder created under the temp path and made current, so the relative names in the
 * tests resolve there, and teardown steps out before deleting it. The file tests check listing,
 * replacing and the program's own path. The sound tests check which names are refused, how a
 * missing file is reported, and one full play of a generated wave file.
 */
#include "common/Errors.h"
#include "platform/win32/MciAudioDevice.h"
#include "platform/win32/WinFiles.h"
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

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// A fresh folder that is the working folder while the test runs.
class WorkingFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        // The temp path already ends in a backslash. The process id keeps simultaneous runs apart,
        // but tests within one process share the name, so each relies on the previous teardown
        // having emptied it.
        folder = std::string(temp) + "crewcall-edges-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(folder.c_str(), nullptr);
        ::GetCurrentDirectoryA(MAX_PATH, previous);
        ::SetCurrentDirectoryA(folder.c_str());
    }
    // Order matters: Windows will not remove a directory that is a process's current one. The
    // quotes keep a temp path with spaces as one argument.
    void TearDown() override {
        ::SetCurrentDirectoryA(previous);
        const std::string command = "rmdir /s /q \"" + folder + "\"";
        std::system(command.c_str());
    }

    std::string folder;
    char previous[MAX_PATH] = {};
};

using WinFilesTest = WorkingFolderTest;

TEST_F(WinFilesTest, ListsEveryEntryMatchingTheWildcardRelativeToTheWorkingFolder) {
    ::CreateDirectoryA("Airline", nullptr);
    for (const char* name : {"Airline\\KLM.wav", "Airline\\Air.France.wav", "Airline\\notes.txt"}) WriteAll(name, "x");
    ::CreateDirectoryA("Airline\\Folder.wav", nullptr);
    ::SetFileAttributesA("Airline\\KLM.wav", FILE_ATTRIBUTE_HIDDEN);
    WinFiles files;
    std::vector<std::string> names = files.List("Airline\\*.wav");
    // Sorting makes the comparison independent of the order in which entries are found. The
    // expected list includes a directory and a hidden file, and the names come back without the
    // Airline prefix.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Air.France.wav", "Folder.wav", "KLM.wav"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(files.List("Aircraft\\*.wav").empty());
}

TEST_F(WinFilesTest, ExecutablePathNamesThisProgram) {
    WinFiles files;
    const std::string path = files.ExecutablePath();
    // This has to stop the test, because size() - 4 would wrap around for a shorter path.
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe");
    EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WinFilesTest, ReplaceFileSwapsContentsAndLeavesNoTemporaryFile) {
    WriteAll("crewcall.INI", "[Common]\r\nAltitude=1\r\n");
    WinFiles files;
    ASSERT_TRUE(files.ReplaceFile(folder + "\\crewcall.INI", "[Common]\r\nAltitude=2\r\n"));
    EXPECT_EQ(ReadAll("crewcall.INI"), "[Common]\r\nAltitude=2\r\n");
    // The first call replaced an existing file by full path; this one creates a file that did not
    // exist, by relative name.
    ASSERT_TRUE(files.ReplaceFile("new.INI", "fresh"));
    EXPECT_EQ(ReadAll("new.INI"), "fresh");
    std::vector<std::string> left = files.List("*");
    // The pattern * can also match the directory's own dot entries, which are dropped so that only
    // real leftovers would show.
    std::erase_if(left, [](const std::string& name) { return name == "." || name == ".."; });
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"crewcall.INI", "new.INI"}));
}

TEST_F(WinFilesTest, ReadOnlyFileIsLeftUntouched) {
    WriteAll("locked.INI", "old");
    ::SetFileAttributesA("locked.INI", FILE_ATTRIBUTE_READONLY);
    WinFiles files;
    EXPECT_FALSE(files.ReplaceFile("locked.INI", "new"));
    EXPECT_EQ(ReadAll("locked.INI"), "old");
    ::SetFileAttributesA("locked.INI", FILE_ATTRIBUTE_NORMAL);
}

using MciAudioDeviceTest = WorkingFolderTest;

TEST_F(MciAudioDeviceTest, NamesThatLeaveTheFolderOrBreakTheCommandAreRefused) {
    WriteAll("outside.wav", "RIFF");
    MciAudioDevice device;
    // The last name holds a quote, which would end a quoted file name inside an MCI command string
    // and let the rest be read as a further clause.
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
        // rfind with position 0 tests for a prefix, so the reason after the colon may vary.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open sound file PA\\Missing.wav: ", 0), 0u) << error.what();
    }
}

// 8 kHz, 8-bit mono silence of the given length.
void WriteSilence(const std::string& path, std::uint32_t ms) {
    const std::uint32_t samples = 8 * ms;
    std::string wav = "RIFF";
    const auto put32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += char(v >> (8 * i)); };
    const auto put16 = [&wav](std::uint16_t v) { wav += char(v); wav += char(v >> 8); };
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. For 200 ms there are 1600 one-byte samples, so 1636 is written,
    // low byte first as 64 06 00 00.
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16); put16(1); put16(1); put32(8000); put32(8000); put16(1); put16(8);
    wav += "data";
    put32(samples);
    // 8-bit wave samples are unsigned, so silence is the midpoint 0x80, not zero. The count is a
    // multiple of 8, so the chunk needs no pad byte.
    wav.append(samples, char(0x80));
    WriteAll(path, wav);
}

// Needs a wave output device; a machine without one skips it.
TEST_F(MciAudioDeviceTest, WaitingPlayRunsToTheEndAndCallsTheHook) {
    if (::waveOutGetNumDevs() == 0) GTEST_SKIP() << "no wave output device";
    ::CreateDirectoryA("PA", nullptr);
    WriteSilence("PA\\Short.wav", 200);
    MciAudioDevice device;
    int hooks = 0;
    device.SetWaitHook([&hooks] { ++hooks; });
    std::unique_ptr<AudioStream> stream;
    try {
        stream = device.OpenFile("PA\\Short.wav");
    } catch (const EMCIDeviceError& error) {
        // A device can be counted and still fail to open, so an error here skips the test too.
        GTEST_SKIP() << "no wave device: " << error.what();
    }
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    EXPECT_FALSE(stream->AtEnd());
    stream->Play(true);
    // The mode is Stopped both before and after playing; AtEnd is what tells the two states apart.
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    EXPECT_TRUE(stream->AtEnd());
    // The number of hook calls depends on timing, so only at least one is required.
    EXPECT_GT(hooks, 0);
    stream->Rewind();
    EXPECT_FALSE(stream->AtEnd());
}

}  // namespace
}  // namespace crewcall
