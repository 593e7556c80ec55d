/*
 * Runs the link's client calls over the real Windows host against a module window in this same
 * process. The fixture installs the host before a test and closes the link after it; a test that
 * needs a simulator creates a ModuleWindow before it opens the link. Results are judged from both
 * ends: the code the client leaves in result, and the name, version and values that reached the
 * module. The tests at the end call the host directly, for mappings, timeouts and a window that is
 * gone.
 */
#include "ModuleWindow.h"

#include "link/IpcClient.h"
#include "platform/win32/Win32IpcHost.h"
#include "sim/FsuipcModule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace crewcall {
namespace {

// Process id and counter are both upper-case hex without padding: process 6700 with counter 31
// gives "FsasmLib:IPC:1A2C:1F".
std::string ExpectedName(std::uint32_t counter) {
    char name[64];
    std::snprintf(name, sizeof name, "FsasmLib:IPC:%lX:%X", ::GetCurrentProcessId(), counter);
    return name;
}

// Reads what follows the last colon as hex, so "1F" gives 31. A name with no digits there makes
// stoul throw, which fails the test.
std::uint32_t Counter(const std::string& name) { return std::uint32_t(std::stoul(name.substr(name.rfind(':') + 1), nullptr, 16)); }

class Win32LinkTest : public ::testing::Test {
protected:
    void SetUp() override { IpcUseHost(host); }
    // A test's ModuleWindow is a local, so it is already gone when this runs; the host is a member
    // and still exists.
    void TearDown() override { IpcClose(); }

    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void Open() {
        ASSERT_TRUE(IpcOpen(0, result)) << result;
        ASSERT_EQ(result, IpcOk);
    }

    Win32IpcHost host;
    FsuipcModule module;
    std::uint32_t result = 0xFFFF;
};

TEST_F(Win32LinkTest, WithoutModuleWindowThereIsNoSimulator) {
    EXPECT_FALSE(IpcOpen(0, result));
    EXPECT_EQ(result, IpcNoSimulator);
}

TEST_F(Win32LinkTest, OpenFindsModuleByAtomAndPagingFileMapping) {
    const ModuleWindow window(module);
    Open();
    const std::string name = window.LastName();
    EXPECT_EQ(name, ExpectedName(Counter(name)));
    EXPECT_EQ(module.LibraryVersion(), kIpcLibraryVersion);
}

TEST_F(Win32LinkTest, ReadsAndWritesTravelThroughTheSharedArea) {
    const ModuleWindow window(module);
    Open();
    module.WriteValue(0x0574, 4, 0x12345678);
    const std::uint16_t written = 0xBEEF;
    std::uint32_t altitude = 0;
    std::uint16_t readBack = 0;
    // The write goes ahead of the read of the same offset, so readBack shows that one batch is
    // carried out in order.
    ASSERT_TRUE(IpcWrite(0x0BC8, 2, &written, result));
    ASSERT_TRUE(IpcRead(0x0574, 4, &altitude, result));
    ASSERT_TRUE(IpcRead(0x0BC8, 2, &readBack, result));
    ASSERT_TRUE(IpcProcess(result)) << result;
    EXPECT_EQ(altitude, 0x12345678u);
    EXPECT_EQ(readBack, written);
    EXPECT_EQ(module.ReadValue(0x0BC8, 2, false), 0xBEEF);
}

TEST_F(Win32LinkTest, CloseReleasesAtomAndMapping) {
    const ModuleWindow window(module);
    Open();
    const std::string name = window.LastName();
    // Found before the close, so the zero afterwards means released and not a name that never
    // existed.
    ASSERT_NE(::GlobalFindAtomA(name.c_str()), 0);
    IpcClose();
    EXPECT_EQ(::GlobalFindAtomA(name.c_str()), 0);
    const HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    EXPECT_EQ(mapping, nullptr);
    if (mapping) ::CloseHandle(mapping);
}

TEST_F(Win32LinkTest, ReopenUsesTheNextName) {
    const ModuleWindow window(module);
    Open();
    const std::uint32_t first = Counter(window.LastName());
    IpcClose();
    Open();
    EXPECT_EQ(window.LastName(), ExpectedName(first + 1));
}

TEST_F(Win32LinkTest, ModuleRefusingTheBatchIsBadData) {
    const ModuleWindow window(module);
    Open();
    // Set only after Open, so the connection succeeds and the batch alone meets the refusal.
    module.SetMode(ModuleMode::AnswerZero);
    std::uint32_t value = 0;
    ASSERT_TRUE(IpcRead(0x0574, 4, &value, result));
    EXPECT_FALSE(IpcProcess(result));
    EXPECT_EQ(result, IpcBadData);
}

TEST_F(Win32LinkTest, SimulatorWindowWithoutModuleIsNoServer) {
    // A simulator window is found this time, but its module reports no version, hence a different
    // result from having no window at all.
    module.SetVersionWords(0, 0);
    const ModuleWindow window(module, "FS98MAIN");
    EXPECT_FALSE(IpcOpen(0, result));
    EXPECT_EQ(result, IpcNoServer);
}

TEST_F(Win32LinkTest, WrongSimulatorVersionReleasesTheMapping) {
    const ModuleWindow window(module);
    EXPECT_FALSE(IpcOpen(6, result));
    EXPECT_EQ(result, IpcWrongSimulator);
    const HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, window.LastName().c_str());
    EXPECT_EQ(mapping, nullptr);
    if (mapping) ::CloseHandle(mapping);
    // The same module accepts 0 after turning down 6, so the failed attempt leaves nothing that
    // blocks the next one.
    Open();
}

TEST(Win32IpcHostTest, SecondMappingOfTheSameNameIsReportedAsExisting) {
    Win32IpcHost host;
    // Starts as true so that the first call has to write false itself.
    bool existed = true;
    const IpcHost::Handle first = host.CreateFileMapping("crewcall-test-mapping", kIpcMappingSize, existed);
    ASSERT_NE(first, 0u);
    EXPECT_FALSE(existed);
    const IpcHost::Handle second = host.CreateFileMapping("crewcall-test-mapping", kIpcMappingSize, existed);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(existed);
    std::uint8_t* view = host.MapViewOfFile(first);
    ASSERT_NE(view, nullptr);
    view[kIpcMappingSize - 1] = 0x5A;
    host.UnmapViewOfFile(view);
    host.CloseHandle(second);
    host.CloseHandle(first);
}

TEST(Win32IpcHostTest, SendThatRunsOutOfTimeLeavesNoLastError) {
    FsuipcModule module;
    ModuleWindow window(module);
    window.SetAnswerDelayMs(500);
    Win32IpcHost host;
    std::uintptr_t reply = 7;
    EXPECT_FALSE(host.SendMessageTimeout(reinterpret_cast<IpcHost::Handle>(window.Window()),
                                         host.RegisterWindowMessage(kIpcMessageName), 0, 0, 20, reply));
    // Zero tells a timeout (20 ms allowed, 500 ms needed) from a dead window, which leaves an
    // error in the next test.
    EXPECT_EQ(host.GetLastError(), 0u);
}

TEST(Win32IpcHostTest, SendToAWindowThatIsGoneFailsWithALastError) {
    HWND gone = nullptr;
    {
        FsuipcModule module;
        const ModuleWindow window(module);
        gone = window.Window();
    }
    Win32IpcHost host;
    std::uintptr_t reply = 0;
    EXPECT_FALSE(host.SendMessageTimeout(reinterpret_cast<IpcHost::Handle>(gone),
                                         host.RegisterWindowMessage(kIpcMessageName), 0, 0, 100, reply));
    EXPECT_NE(host.GetLastError(), 0u);
    EXPECT_EQ(host.FindWindowEx("UIPCMAIN"), 0u);
}

}  // namespace
}  // namespace crewcall
