// The log is only ever a regular file of its own, and a rotation that cannot happen keeps it.
#include "support/FileText.h"
#include "support/Wav.h"
#include "ui/SaidLog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

class LogPlaceTest : public ::testing::Test {
protected:
    TempSoundFolder folder;
    // Built from folder, so it has to be declared after it. The file itself does not exist until a
    // test or the log makes it.
    fs::path log = folder.Path() / "crewcall.log";
};

TEST_F(LogPlaceTest, ALinkIsRefusedAndWhatItPointsToUntouched) {
    const fs::path victim = folder.Path() / "someone-elses-file";
    std::ofstream(victim) << "theirs\n";
    fs::create_symlink(victim, log);
    SaidLog said(log.string());
    EXPECT_FALSE(said.Append("12:00:00 crew a.wav"));
    EXPECT_EQ(said.Problem(), "it is a symbolic link");
    EXPECT_EQ(FileText(victim), "theirs\n");
}

TEST_F(LogPlaceTest, AnythingButARegularFileIsRefused) {
    // An ordinary open for writing waits on a FIFO until a reader comes, and there is none here,
    // so the refusal has to come without such a wait.
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    SaidLog said(log.string());
    EXPECT_FALSE(said.Append("12:00:00 crew a.wav"));
    EXPECT_EQ(said.Problem(), "it is not a regular file");
}

TEST_F(LogPlaceTest, ARotationThatCannotHappenKeepsTheFullLogAndSaysSo) {
    // A file cannot be renamed over a folder, so this blocks the place the full log would move to.
    fs::create_directory(log.string() + ".1");
    // The first line takes 24 bytes with its line feed and the second 25. Together they make 49,
    // over the limit of 40, so the second append needs a rotation.
    SaidLog said(log.string(), 40);
    EXPECT_TRUE(said.Append("12:00:00 crew first.wav"));
    EXPECT_FALSE(said.Append("12:00:01 crew second.wav"));
    EXPECT_NE(said.Problem().find("it is full and " + log.string() + ".1 cannot take its place"), std::string::npos)
        << said.Problem();
    EXPECT_EQ(FileText(log), "12:00:00 crew first.wav\n");
}

}  // namespace
}  // namespace crewcall
