// Saving the settings file from a process that dies or runs out of room half-way through.
#include "platform/posix/PosixFiles.h"
#include "support/Wav.h"
#include "ui/IniFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

namespace crewcall {
namespace {

constexpr rlim_t kRoomBytes = 4096;
constexpr int kSavedExit = 10;
constexpr int kRefusedExit = 11;

class SettingsSaveTest : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(path, std::ios::binary) << kOld; }

    std::string OnDisk() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Saves a file far larger than the room the child process may write, and reports how the
    // child ended. With dieOnLimit the system kills the child in the middle of writing; otherwise
    // the write fails as on a full disk.
    int SaveInChild(bool dieOnLimit) {
        const pid_t child = fork();
        if (child == 0) {
            const rlimit room{kRoomBytes, kRoomBytes};
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &room);
            std::signal(SIGXFSZ, dieOnLimit ? SIG_DFL : SIG_IGN);
            PosixFiles files;
            IniFile ini(path, files);
            ini.WriteString("Common", "Note", std::string(64 * 1024, 'n'));
            try {
                ini.Save();
            } catch (const EIniFileException& error) {
                _exit(std::string(error.what()) == "Unable to write to " + path + ": File too large" ? kRefusedExit : 1);
            }
            _exit(kSavedExit);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    static constexpr const char* kOld = "[Common]\r\nRep=5\r\nMode=1\r\n";
    TempSoundFolder folder;
    std::string path = (folder.Path() / "crewcall.INI").string();
};

TEST_F(SettingsSaveTest, ProcessKilledWhileWritingLeavesTheOldFile) {
    const int status = SaveInChild(true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(OnDisk(), kOld);

    // The next save, with room, goes through despite what the dead one left behind.
    PosixFiles files;
    IniFile ini(path, files);
    EXPECT_EQ(ini.ReadInteger("Common", "Rep", 0), 5);
    ini.WriteInteger("Common", "Rep", 6);
    ini.Save();
    EXPECT_EQ(OnDisk(), "[Common]\r\nRep=6\r\nMode=1\r\n");
}

TEST_F(SettingsSaveTest, FullDiskReportsTheFileAndLeavesItWhole) {
    const int status = SaveInChild(false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kRefusedExit);
    EXPECT_EQ(OnDisk(), kOld);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);  // the unfinished new file was removed
}

TEST_F(SettingsSaveTest, FolderThatDoesNotExistCannotBeWritten) {
    PosixFiles files;
    const std::string nowhere = (folder.Path() / "missing" / "crewcall.INI").string();
    IniFile ini(nowhere, files);
    ini.WriteInteger("Common", "Rep", 6);
    EXPECT_THROW(ini.Save(), EIniFileException);
}

}  // namespace
}  // namespace crewcall
