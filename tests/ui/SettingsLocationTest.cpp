#include "platform/posix/PosixFiles.h"
#include "support/Wav.h"
#include "ui/SettingsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

// The real file system, except that the program's folder may be declared read-only: the tests
// run with rights that no folder refuses.
class FilesWithReadOnlyFolder final : public Files {
public:
    std::vector<std::string> List(const std::string& pattern) override { return real.List(pattern); }
    std::string ExecutablePath() override { return real.ExecutablePath(); }
    bool ReplaceFile(const std::string& path, const std::string& contents) override {
        return real.ReplaceFile(path, contents);
    }
    std::string LastFailure() override { return real.LastFailure(); }
    void RemoveTemporaries(const std::string& path) override { real.RemoveTemporaries(path); }
    // Answers from the field alone, so the real rules about system folders play no part in the
    // tests that use this class.
    bool IsInstalledProgramFolder(const std::string& folder) override { return folder == installed; }
    // Can just take rights away: a folder not named in readOnly still needs the real check to
    // pass.
    bool CanWriteIn(const std::string& folder) override { return folder != readOnly && real.CanWriteIn(folder); }
    bool MakeFolder(const std::string& folder) override { return real.MakeFolder(folder); }
    std::string UserFolder() override { return userFolder; }

    // Public so that a test can ask for the real answer behind an override.
    PosixFiles real;
    std::string readOnly;
    std::string installed;
    std::string userFolder;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsLocationTest : public ::testing::Test {
protected:
    // Makes the program's folder but not the user's, so a test can tell whether the choice created
    // the latter.
    void SetUp() override {
        fs::create_directories(program);
        files.userFolder = (root.Path() / "home" / "crewcall").string();
    }
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // The order of these members matters: program is built from root, and beside from program.
    TempSoundFolder root;
    const fs::path program = root.Path() / "program";
    const std::string beside = (program / "crewcall.INI").string();
    FilesWithReadOnlyFolder files;
};

TEST_F(SettingsLocationTest, WritableProgramFolderKeepsTheFileBesideTheProgram) {
    EXPECT_EQ(ChooseSettingsFile(files, beside), beside);
    // A choice that stays beside the program leaves no empty folder in the user's home.
    EXPECT_FALSE(fs::exists(files.userFolder));
}

TEST_F(SettingsLocationTest, ReadOnlyProgramFolderMovesToTheUsersFolderStartingFromTheFileBeside) {
    files.readOnly = program.string();
    Write(beside, "[Common]\r\nRep=7\r\n");
    const std::string chosen = ChooseSettingsFile(files, beside);
    EXPECT_EQ(chosen, (fs::path(files.userFolder) / "crewcall.INI").string());
    // The choice itself copied the text; no IniFile or Save is involved.
    EXPECT_EQ(ReadAll(chosen), "[Common]\r\nRep=7\r\n");

    // Read once: later starts keep what was saved in the user's folder.
    Write(chosen, "[Common]\r\nRep=3\r\n");
    // The user's copy now says 3 and the file beside still says 7, so a second copy would show up
    // in the next check.
    EXPECT_EQ(ChooseSettingsFile(files, beside), chosen);
    EXPECT_EQ(ReadAll(chosen), "[Common]\r\nRep=3\r\n");
}

// Root may write in /usr/bin, yet an installed program's settings are the user's own.
TEST_F(SettingsLocationTest, InstalledProgramKeepsItsSettingsInTheUsersFolderWhateverItsRights) {
    files.installed = program.string();
    const std::string chosen = ChooseSettingsFile(files, beside);
    EXPECT_EQ(chosen, (fs::path(files.userFolder) / "crewcall.INI").string());
    // The folder really takes writes, so it was the installed answer that moved the settings.
    EXPECT_TRUE(files.real.CanWriteIn(program.string()));
    EXPECT_TRUE(fs::is_empty(program));
}

TEST(PosixFilesInstalled, SystemPrefixesAndInstalledLayoutsAreInstalledPlaces) {
    PosixFiles files;
    // Laid out like an installation, with bin next to share/crewcall. Its bin counts as installed,
    // while build/apps, without such a neighbour, and the prefix itself do not.
    const TempSoundFolder prefix;
    fs::create_directories(prefix.Path() / "bin");
    fs::create_directories(prefix.Path() / "share" / "crewcall");
    fs::create_directories(prefix.Path() / "build" / "apps");
    const struct {
        std::string folder;
        bool installed;
    } cases[] = {
        {"/usr/bin", true}, {"/usr/local/bin", true}, {"/opt/crewcall/bin", true}, {"/usr/games", true},
        {(prefix.Path() / "bin").string(), true}, {(prefix.Path() / "build" / "apps").string(), false},
        {prefix.Path().string(), false}, {"/tmp", false}, {"/home/someone/crewcall", false}, {"/usrlocal", false},
    };
    // The row "/usrlocal" guards against comparing bare text: it begins with "/usr" but is not a
    // folder below it.
    for (const auto& c : cases) EXPECT_EQ(files.IsInstalledProgramFolder(c.folder), c.installed) << c.folder;
}

TEST_F(SettingsLocationTest, ReadOnlyProgramFolderWithoutAFileStartsEmpty) {
    files.readOnly = program.string();
    const std::string chosen = ChooseSettingsFile(files, beside);
    EXPECT_TRUE(fs::is_directory(files.userFolder));
    // The folder is made ready, but no empty settings file is put in it.
    EXPECT_FALSE(fs::exists(chosen));
}

TEST_F(SettingsLocationTest, NoUsersFolderLeavesTheFileBesideTheProgram) {
    files.readOnly = program.string();
    files.userFolder.clear();
    // With nowhere else to go, the read-only place is still returned, so a caller cannot take the
    // result as proof that saving will work.
    EXPECT_EQ(ChooseSettingsFile(files, beside), beside);
}

TEST_F(SettingsLocationTest, TemporariesOfAKilledSaveAreRemoved) {
    // Six characters after the last dot mark a temporary of a save, as in names made by mkstemp.
    // The four of "keep" do not fit, so that file stays.
    Write(program / ".crewcall.INI.a1B2c3", "half");
    Write(program / ".crewcall.INI.keep", "not ours");
    Write(program / "crewcall.INI", "[Common]\r\n");
    // Called for its side effect; the cleaning happens while the place is chosen.
    ChooseSettingsFile(files, beside);
    EXPECT_FALSE(fs::exists(program / ".crewcall.INI.a1B2c3"));
    EXPECT_TRUE(fs::exists(program / ".crewcall.INI.keep"));
    EXPECT_EQ(ReadAll(beside), "[Common]\r\n");
}

TEST(PosixFilesUserFolder, ConfigHomeFirstThenHome) {
    PosixFiles files;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the first setenv, which may make the pointers from getenv invalid. The
    // environment belongs to the whole process, so later tests would see changes left in place.
    const std::string savedConfig = config ? config : "";
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
    EXPECT_EQ(files.UserFolder(), "/tmp/config/crewcall");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/tmp/someone", 1);
    EXPECT_EQ(files.UserFolder(), "/tmp/someone/.config/crewcall");
    // The old pointer serves just as a sign that the variable was set; its text comes from the
    // copy.
    if (config) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(PosixFilesWriting, MissingFolderTakesNoWritesAndFailuresSayWhy) {
    PosixFiles files;
    EXPECT_FALSE(files.CanWriteIn("/nonexistent/crewcall"));
    EXPECT_TRUE(files.CanWriteIn(fs::temp_directory_path().string()));
    EXPECT_FALSE(files.ReplaceFile("/nonexistent/crewcall/crewcall.INI", "x"));
    // Asked right after the failed call, since it tells about the latest failure.
    EXPECT_EQ(files.LastFailure(), "No such file or directory");
}

// A settings file its owner made read-only is not saved over, though its folder would let a new
// file take its place: the settings live in the user's folder, starting from it.
TEST_F(SettingsLocationTest, ReadOnlyFileBesideTheProgramMovesTheSettingsToTheUsersFolder) {
    Write(beside, "[Common]\nRep=4\n");
    // Root can open even a 0444 file for writing, so with such rights a trial open would not
    // reveal the owner's wish. The readOnly field stays unset to keep the folder itself writable.
    fs::permissions(beside, fs::perms(0444));
    const std::string chosen = ChooseSettingsFile(files, beside);
    EXPECT_EQ(chosen, (fs::path(files.userFolder) / kUserSettingsName).string());
    EXPECT_EQ(ReadAll(chosen), "[Common]\nRep=4\n");
    EXPECT_EQ(ReadAll(beside), "[Common]\nRep=4\n");
}

}  // namespace
}  // namespace crewcall
