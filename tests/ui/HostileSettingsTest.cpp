// The settings file as a careless user or another user of the machine may leave it: a link, a
// read-only file, a file of megabytes. None is followed, saved over or read whole.
#include "platform/posix/PosixFiles.h"
#include "support/FormHarness.h"
#include "support/FileText.h"
#include "support/Wav.h"
#include "ui/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

class HostileSettingsTest : public ::testing::Test {
protected:
    void Write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    // Saving refuses with this text after "Unable to write to <path>: ".
    std::string SaveRefusal() {
        IniFile ini(path, files);
        ini.WriteInteger("Common", "Rep", 6);
        try {
            ini.Save();
        } catch (const EIniFileException& error) {
            return std::string(error.what()).substr(("Unable to write to " + path + ": ").size());
        }
        return "saved";
    }

    TempSoundFolder folder;
    PosixFiles files;
    std::string path = (folder.Path() / "crewcall.INI").string();
    fs::path other = folder.Path() / "other-users-file";
};

TEST_F(HostileSettingsTest, ALinkIsNeitherReadNorSavedThrough) {
    Write(other, "[Common]\nRep=9\n");
    fs::create_symlink(other, path);
    EXPECT_EQ(IniFile(path, files).ReadInteger("Common", "Rep", 5), 5);
    EXPECT_EQ(IniFile(path, files).Refusal(), "it is a symbolic link");
    EXPECT_EQ(SaveRefusal(), "it is a symbolic link, so it is kept as it is");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(FileText(other), "[Common]\nRep=9\n");
}

TEST_F(HostileSettingsTest, AReadOnlyFileIsReadButNotSavedOver) {
    Write(path, "[Common]\nRep=4\n");
    fs::permissions(path, fs::perms(0444));
    EXPECT_EQ(IniFile(path, files).ReadInteger("Common", "Rep", 5), 4);
    EXPECT_EQ(SaveRefusal(), "the file is read-only");
    EXPECT_EQ(FileText(path), "[Common]\nRep=4\n");
}

TEST_F(HostileSettingsTest, AFileOfMegabytesIsNotReadAndKeptAsItIs) {
    std::string huge;
    while (huge.size() <= IniFile::kLargestBytes) huge += "[S" + std::to_string(huge.size()) + "]\n";
    Write(path, huge);
    EXPECT_EQ(IniFile(path, files).Refusal(), "it is larger than 8 MB");
    EXPECT_EQ(SaveRefusal(), "it is larger than 8 MB, so it is kept as it is");
    EXPECT_EQ(fs::file_size(path), huge.size());
}

// The window says so in a box at its start and runs on its defaults.
TEST(HostileSettingsWindow, AFileOfMegabytesIsToldAtTheStart) {
    FormHarness h;
    h.WriteSettings("[Common]\nRep=7\n" + std::string(IniFile::kLargestBytes, ';'));
    h.Start();
    const auto boxes = h.recorder.Of("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("is not read: it is larger than 8 MB. The settings start from their defaults"), std::string::npos)
        << boxes[0];
}

// A stop signal closes the window with nobody there to answer: no question and no box, the
// close goes on, and why the settings were not all saved stays in the list and the log.
TEST(HostileSettingsWindow, AnUnattendedCloseWithABadEditAsksNothingAndSaysWhy) {
    FormHarness h;
    h.WriteSettings("[Common]\r\nRep=7\r\n");
    h.Start();
    h.form->controls.Edit1.SetText("not a number");
    EXPECT_TRUE(h.form->FormClose(true));
    EXPECT_TRUE(h.recorder.Of("box").empty());
    const auto said = h.recorder.Of("settings");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("not a number"), std::string::npos) << said[0];
    EXPECT_EQ(h.form->link(), nullptr);
}

TEST(HostileSettingsWindow, AnUnattendedCloseOfAFileThatCannotBeWrittenSaysSo) {
    FormHarness h;
    h.Start();
    fs::create_directory(h.settingsFile);
    EXPECT_TRUE(h.form->FormClose(true));
    EXPECT_TRUE(h.recorder.Of("box").empty());
    EXPECT_EQ(h.recorder.Of("settings"),
              std::vector<std::string>{"Unable to write to " + h.settingsFile +
                                       ": it is not a regular file, so it is kept as it is; closed without saving them"});
}

}  // namespace
}  // namespace crewcall
