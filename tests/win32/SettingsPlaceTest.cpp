// Where the settings live on Windows and what a save leaves behind, through the real calls.

#include "WorkingFolder.h"

#include "platform/win32/WinFiles.h"
#include "ui/SettingsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace crewcall {
namespace {

// True for a folder as well as a file. A bare name is looked up in the current directory.
bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

using SettingsPlaceTest = WorkingFolderTest;

TEST_F(SettingsPlaceTest, UsersFolderIsInTheRoamingApplicationData) {
    WinFiles files;
    // The expected path comes from the environment, so it fits whichever user runs the test. A
    // missing variable stops the test here, as a std::string cannot be built from null.
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(files.UserFolder(), std::string(appData) + "\\crewcall");
}

TEST_F(SettingsPlaceTest, WritableFolderIsFoundByTryingAndLeavesNothing) {
    WinFiles files;
    EXPECT_TRUE(files.CanWriteIn(folder));
    EXPECT_FALSE(files.CanWriteIn(folder + "\\missing"));
    WIN32_FIND_DATAA entry{};
    // INVALID_HANDLE_VALUE means that no name in the folder ends in .tmp.
    EXPECT_EQ(::FindFirstFileA((folder + "\\*.tmp").c_str(), &entry), INVALID_HANDLE_VALUE);
}

// An administrator may write in "Program Files", yet an installed program's settings are the
// user's own.
TEST_F(SettingsPlaceTest, ProgramFilesIsAnInstalledPlaceAndItsSettingsAreTheUsers) {
    WinFiles files;
    const char* programFiles = std::getenv("ProgramFiles");
    ASSERT_NE(programFiles, nullptr);
    const std::string installed = std::string(programFiles) + "\\crewcall";
    EXPECT_TRUE(files.IsInstalledProgramFolder(installed));
    EXPECT_FALSE(files.IsInstalledProgramFolder(folder));
    // The folder is really made, so the user's folder is chosen below for where the program lies
    // and not because its own folder is missing. This takes the right to write under Program
    // Files; without it the test stops here.
    ASSERT_TRUE(files.MakeFolder(installed));
    EXPECT_EQ(ChooseSettingsFile(files, installed + "\\crewcall.INI"), files.UserFolder() + "\\crewcall.INI");
    EXPECT_FALSE(Exists(installed + "\\crewcall.INI"));
    ::RemoveDirectoryA(installed.c_str());
}

TEST_F(SettingsPlaceTest, MakeFolderCreatesTheMissingFoldersAbove) {
    WinFiles files;
    EXPECT_TRUE(files.MakeFolder(folder + "\\a\\b\\crewcall"));
    EXPECT_TRUE(files.CanWriteIn(folder + "\\a\\b\\crewcall"));
    // A folder that is already there counts as success, so a caller may ask again.
    EXPECT_TRUE(files.MakeFolder(folder + "\\a\\b\\crewcall"));
}

TEST_F(SettingsPlaceTest, SaveIntoAMissingFolderSaysWhyAndLeavesNoTemporary) {
    WinFiles files;
    // Unlike MakeFolder, ReplaceFile does not create the missing folder; it returns false and
    // leaves the reason in LastFailure.
    EXPECT_FALSE(files.ReplaceFile(folder + "\\missing\\crewcall.INI", "new"));
    EXPECT_FALSE(files.LastFailure().empty());
    WIN32_FIND_DATAA entry{};
    EXPECT_EQ(::FindFirstFileA((folder + "\\*.tmp").c_str(), &entry), INVALID_HANDLE_VALUE);
}

TEST_F(SettingsPlaceTest, AReadOnlyFileIsRefusedInWordsNotACode) {
    WriteAll("crewcall.INI", "[Common]\r\n");
    ::SetFileAttributesA((folder + "\\crewcall.INI").c_str(), FILE_ATTRIBUTE_READONLY);
    WinFiles files;
    EXPECT_FALSE(files.ReplaceFile(folder + "\\crewcall.INI", "new"));
    EXPECT_EQ(files.LastFailure(), "the file is read-only");
    ::SetFileAttributesA((folder + "\\crewcall.INI").c_str(), FILE_ATTRIBUTE_NORMAL);
    // The refused save has left the old text whole.
    EXPECT_EQ(ReadAll("crewcall.INI"), "[Common]\r\n");
}

TEST_F(SettingsPlaceTest, StartUpRemovesTheTemporariesOfAKilledSave) {
    WriteAll("crewcall.INI", "[Common]\r\n");
    WriteAll("crewcall.INI.4242.tmp", "half");
    WriteAll("other.INI.4242.tmp", "not ours");
    WinFiles files;
    // Choosing the settings file also clears its leftovers. They are matched by the file's own
    // name: crewcall.INI.4242.tmp goes, while other.INI.4242.tmp stays although it has the same
    // ending. The half-written text is dropped and not taken over into crewcall.INI.
    EXPECT_EQ(ChooseSettingsFile(files, folder + "\\crewcall.INI"), folder + "\\crewcall.INI");
    EXPECT_FALSE(Exists("crewcall.INI.4242.tmp"));
    EXPECT_TRUE(Exists("other.INI.4242.tmp"));
    EXPECT_EQ(ReadAll("crewcall.INI"), "[Common]\r\n");
}

}  // namespace
}  // namespace crewcall
