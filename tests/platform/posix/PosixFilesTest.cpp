/*
 * Checks the file listing on a POSIX system: which entries a backslash pattern with wildcards
 * picks out, in what order, and what an empty or missing folder gives. The fixture makes a
 * temporary folder the working folder, and the tests fill it through root before they ask for a
 * listing. The wildcard matcher and the path of the running program are tested on their own,
 * without that fixture.
 */
#include "platform/posix/PosixFiles.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <filesystem>
#include <memory>

namespace crewcall {
namespace {

// Runs a test inside a fresh working folder, since listings are relative to it.
class PosixFilesTest : public ::testing::Test {
protected:
    // The working folder belongs to the whole process, so the old one is noted before the change
    // and put back afterwards; otherwise later tests would start in the wrong place.
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root.Path());
    }
    // Runs before the fixture's members are destroyed, so the process has already left the
    // temporary folder when root goes away.
    void TearDown() override { std::filesystem::current_path(previous_); }

    // The names in a folder in the order the file system hands them out.
    static std::vector<std::string> RawOrder(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        // closedir is the deleter, so the handle is closed on return.
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
        while (const dirent* entry = readdir(dir.get())) {
            // Copied into a string at once, because the next readdir may overwrite the entry.
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        return names;
    }

    TempSoundFolder root;
    PosixFiles files;

private:
    std::filesystem::path previous_;
};

TEST_F(PosixFilesTest, ListsMatchingEntriesInFileSystemOrder) {
    // Five of these eight names match, in either letter case and with a leading or an inner dot.
    // The folder made below is the sixth match, as the listing goes by name and not by type.
    for (const char* name : {"Aeroflot.wav", "b.WAV", ".hidden.wav", "X.1.wav", "c.wav", "d.wavx", "e.txt", "wav"})
        root.Add(std::string("Airline\\") + name, 10);
    std::filesystem::create_directory(root.Path() / "Airline" / "folder.wav");

    std::vector<std::string> expected;
    // The expected order is read from the same folder, not written down, since it depends on the
    // file system. Sorting inside List would break this comparison.
    for (const std::string& name : RawOrder(root.Path() / "Airline"))
        if (name != "d.wavx" && name != "e.txt" && name != "wav") expected.push_back(name);

    EXPECT_EQ(expected.size(), 6u);
    EXPECT_EQ(files.List("Airline\\*.wav"), expected);
    // Folder and ending are found in another letter case too, with the same result.
    EXPECT_EQ(files.List("airline\\*.WAV"), expected);
}

// Aircraft exists but is empty and Airline does not exist: both give an empty list, so a caller
// cannot tell them apart.
TEST_F(PosixFilesTest, MissingOrEmptyFolderListsNothing) {
    std::filesystem::create_directory(root.Path() / "Aircraft");
    EXPECT_TRUE(files.List("Aircraft\\*.wav").empty());
    EXPECT_TRUE(files.List("Airline\\*.wav").empty());
}

TEST_F(PosixFilesTest, PatternWithoutFolderListsTheWorkingFolder) {
    root.Add("CD_Music_0.wav", 10);
    root.Add("Connected.wav", 10);
    // The ? stands for exactly one character, here the 0.
    EXPECT_EQ(files.List("CD_Music_?.wav"), std::vector<std::string>{"CD_Music_0.wav"});
}

// A * may stand for nothing, so "*.wav" takes ".wav". The pattern must cover the whole name:
// "a*b*c" takes "aXbYbZc" by stretching a star over the extra b, but not "aXbYcZ", where a Z is
// left over.
TEST(Wildcard, MatchesLikeTheSystemsListing) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.wav", "a.wav", true},       {"*.wav", "A.WAV", true},      {"*.wav", ".wav", true},
        {"*.wav", "a.b.wav", true},     {"*.wav", "a.wavx", false},    {"*.wav", "awav", false},
        {"?.wav", "a.wav", true},       {"?.wav", "ab.wav", false},    {"*", "", true},
        {"a*b*c", "aXbYbZc", true},     {"a*b*c", "aXbYcZ", false},    {"", "a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(PosixFiles, ExecutablePathNamesTheRunningProgram) {
    PosixFiles files;
    const std::filesystem::path path = files.ExecutablePath();
    EXPECT_TRUE(path.is_absolute());
    // This is the name of the test program itself, so renaming its build target means changing it
    // here.
    EXPECT_EQ(path.filename(), "test_platform_posix");
}

}  // namespace
}  // namespace crewcall
