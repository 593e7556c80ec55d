// The shared-memory objects of the link carry random letters, so names taken beforehand by
// someone else neither stop nor delay it.

#include "link/IpcClient.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/UniqueFd.h"
#include "platform/virtual/VirtualClock.h"
#include "PrivateRuntime.h"
#include "sim/FsuipcModule.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace crewcall {
namespace {

// The object the host makes for a mapping name and a drawn value.
std::string ObjectFor(const std::string& mappingName, std::uint64_t drawn) {
    char letters[17];
    std::snprintf(letters, sizeof letters, "%016llx", static_cast<unsigned long long>(drawn));
    return "/crewcall-" + mappingName + "." + letters;
}

// The objects in /dev/shm whose names start with prefix, as shm_open names them.
std::vector<std::string> ObjectsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
        const std::string name = "/" + entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
}

std::string MappingName(std::uint32_t counter) {
    char name[64];
    std::snprintf(name, sizeof name, "FsasmLib:IPC:%X:%X", unsigned(::getpid()), counter);
    return name;
}

class MappingNamesTest : public ::testing::Test {
protected:
    void SetUp() override { IpcUseHost(host); }
    void TearDown() override {
        IpcClose();
        for (const std::string& object : squatted_) ::shm_unlink(object.c_str());
    }

    // Someone else creates the object first and leaves a word in it.
    void Squat(const std::string& object) {
        const UniqueFd fd(::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        ASSERT_TRUE(fd) << object;
        ASSERT_EQ(::write(fd.Get(), "mine", 4), 4);
        squatted_.push_back(object);
    }
    std::uintmax_t SizeOf(const std::string& object) const { return std::filesystem::file_size("/dev/shm" + object); }

    PrivateRuntime runtime;
    FsuipcModule module;
    PosixModuleServer server{module};
    VirtualClock clock;
    // Deterministic letters: 1, 2, 3, ... or always `fixed` when it is set.
    std::uint64_t drawn = 0;
    std::uint64_t fixed = 0;
    PosixIpcHost host{clock, [this] { return fixed ? (++drawn, fixed) : ++drawn; }};

private:
    std::vector<std::string> squatted_;
};

TEST_F(MappingNamesTest, TheModuleIsToldTheObjectWithItsRandomLetters) {
    const std::string name = MappingName(0xABC);
    const std::uint16_t atom = host.GlobalAddAtom(name.c_str());
    bool existed = true;
    const IpcHost::Handle mapping = host.CreateFileMapping(name.c_str(), kIpcMappingSize, existed);
    ASSERT_NE(mapping, 0u);
    EXPECT_FALSE(existed);
    EXPECT_EQ(ObjectsStartingWith("/crewcall-" + name), std::vector<std::string>{ObjectFor(name, 1)});
    std::uint8_t* view = host.MapViewOfFile(mapping);
    ASSERT_NE(view, nullptr);
    const std::uint32_t request[] = {1, 0x3304, 4, 0, 0, 0};  // the module version, then the end
    std::memcpy(view, request, sizeof request);

    const IpcHost::Handle window = host.FindWindowEx("UIPCMAIN");
    std::uintptr_t reply = 0;
    ASSERT_TRUE(host.SendMessageTimeout(window, host.RegisterWindowMessage(kIpcMessageName), atom, 0, 2000, reply));
    EXPECT_EQ(reply, 1u);
    std::uint32_t served = 0;
    std::memcpy(&served, view + 16, 4);
    EXPECT_EQ(served, FsuipcModule::kDefaultModuleVersion);

    // The same mapping name again while it is held is taken, as the system says of a live object.
    EXPECT_EQ(host.CreateFileMapping(name.c_str(), kIpcMappingSize, existed), 0u);
    EXPECT_TRUE(existed);
    host.UnmapViewOfFile(view);
    host.CloseHandle(mapping);
    host.GlobalDeleteAtom(atom);
    EXPECT_TRUE(ObjectsStartingWith("/crewcall-" + name).empty());
}

// The plain name of the next opening and the objects of its first five draws are taken: the link
// still opens at its first attempt, on the sixth draw, and leaves the others' objects as they were.
TEST_F(MappingNamesTest, TakenNamesNeitherStopNorDelayTheLink) {
    std::uint32_t result = 0;
    ASSERT_TRUE(IpcOpen(7, result)) << result;
    // This opening's counter tells the next one's: "/crewcall-FsasmLib:IPC:<pid>:<counter>.<letters>".
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "/crewcall-FsasmLib:IPC:%X:", unsigned(::getpid()));
    const std::vector<std::string> open = ObjectsStartingWith(prefix);
    ASSERT_EQ(open.size(), 1u);
    const std::uint32_t counter = std::uint32_t(std::stoul(open.front().substr(std::string(prefix).size()), nullptr, 16));
    IpcClose();

    const std::string next = MappingName(counter + 1);
    Squat("/crewcall-" + next);
    drawn = 0;
    for (std::uint64_t value = 1; value <= 5; ++value) Squat(ObjectFor(next, value));
    ASSERT_TRUE(IpcOpen(7, result)) << result;
    EXPECT_EQ(drawn, 6u);
    EXPECT_EQ(SizeOf(ObjectFor(next, 6)), kIpcMappingSize);
    for (std::uint64_t value = 1; value <= 5; ++value) EXPECT_EQ(SizeOf(ObjectFor(next, value)), 4u) << value;
    EXPECT_EQ(SizeOf("/crewcall-" + next), 4u);
}

// When every draw gives a taken name the mapping is reported taken, after a bounded number of
// draws, and nothing of the other's is touched.
TEST_F(MappingNamesTest, ARunOfTakenDrawsIsATakenName) {
    const std::string name = MappingName(0xDEF);
    fixed = 42;
    Squat(ObjectFor(name, 42));
    bool existed = false;
    EXPECT_EQ(host.CreateFileMapping(name.c_str(), kIpcMappingSize, existed), 0u);
    EXPECT_TRUE(existed);
    EXPECT_EQ(drawn, std::uint64_t(PosixIpcHost::kNameAttempts));
    EXPECT_EQ(SizeOf(ObjectFor(name, 42)), 4u);
    EXPECT_EQ(ObjectsStartingWith("/crewcall-" + name).size(), 1u);
}

}  // namespace
}  // namespace crewcall
