// What a run killed outright leaves behind is removed by the next run, and only that.
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/StaleLeftovers.h"
#include "platform/posix/UniqueFd.h"
#include "platform/virtual/VirtualClock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Plants leftovers of ended and of running processes, lets the cleanup run, and checks which
// survive. One test does this with shared memory objects and a PosixIpcHost, the other with
// folders and RemoveStaleFolders. Both take a dead process number from EndedProcess and use the
// test's own number for a live run.
extern char** environ;

namespace crewcall {
namespace {

namespace fs = std::filesystem;

// The number of a process that has ended and been reaped.
pid_t EndedProcess() {
    pid_t pid = -1;
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) throw std::runtime_error("spawn");
    // The child must be waited for: until it is reaped, an ended process keeps its number and
    // still exists for the system.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// The process number goes into the name in hexadecimal, unlike the decimal number in the folder
// names below: 4711 with counter "S1" gives "/crewcall-FsasmLib:IPC:1267:S1".
std::string MappingObject(pid_t pid, const char* counter) {
    char name[96];
    std::snprintf(name, sizeof name, "/crewcall-FsasmLib:IPC:%X:%s", unsigned(pid), counter);
    return name;
}

bool ObjectExists(const std::string& object) { return fs::exists("/dev/shm" + object); }

void CreateObject(const std::string& object) {
    const UniqueFd fd(::shm_open(object.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(fd) << object;
}

TEST(StaleLeftoversTest, AHostRemovesTheMappingsOfDeadRunsOnly) {
    const std::string dead = MappingObject(EndedProcess(), "1");
    const std::string live = MappingObject(::getpid(), "S1");
    // Its number is a dead process too, so its survival shows that a dead number alone does not
    // condemn an object; the rest of the name must match.
    const std::string foreign = "/crewcall-other-" + std::to_string(EndedProcess());
    CreateObject(dead);
    CreateObject(live);
    CreateObject(foreign);
    {
        VirtualClock clock;
        const PosixIpcHost host(clock);
    }
    EXPECT_FALSE(ObjectExists(dead));
    EXPECT_TRUE(ObjectExists(live));
    EXPECT_TRUE(ObjectExists(foreign));
    ::shm_unlink(live.c_str());
    ::shm_unlink(foreign.c_str());
}

TEST(StaleLeftoversTest, FoldersOfDeadRunsAreRemovedWithTheirContents) {
    const fs::path parent = fs::temp_directory_path() / ("crewcall-stale-test-" + std::to_string(::getpid()));
    fs::create_directories(parent);
    const fs::path dead = parent / ("crewcall-replay-" + std::to_string(EndedProcess()) + "-a1b2c3");
    const fs::path live = parent / ("crewcall-replay-" + std::to_string(::getpid()) + "-d4e5f6");
    const fs::path unnumbered = parent / "crewcall-replay-Xq81Lz";
    for (const fs::path& folder : {dead, live, unnumbered}) {
        fs::create_directories(folder);
        // A file inside makes each folder non-empty, so removing the dead one takes a recursive
        // delete.
        std::ofstream(folder / "crewcall.INI") << "[Common]\n";
    }
    RemoveStaleFolders(parent, "crewcall-replay-");
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live / "crewcall.INI"));
    EXPECT_TRUE(fs::exists(unnumbered));
    fs::remove_all(parent);
}

}  // namespace
}  // namespace crewcall
