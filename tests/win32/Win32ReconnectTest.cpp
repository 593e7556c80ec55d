// The link across the real Windows calls when the simulator ends and starts again: the samples
// fail, the link lets go of the dead window, and the next connection finds the new one and claims
// the hot keys there.
#include "ModuleWindow.h"

#include "link/Fsuipc_fs.h"
#include "link/HotKeys.h"
#include "link/IpcClient.h"
#include "platform/win32/Win32IpcHost.h"
#include "sim/FsuipcModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crewcall {
namespace {

TEST(Win32ReconnectTest, ASimulatorStartedAgainIsFoundAndItsKeysClaimed) {
    Win32IpcHost host;
    IpcUseHost(host);
    std::vector<std::string> boxes;
    TFsuipc link([&](const std::string& text) { boxes.push_back(text); });
    {
        FsuipcModule first;
        const ModuleWindow window(first);
        link.Connect();
        ASSERT_TRUE(link.Connected());
        link.RegisterKeys();
        ASSERT_TRUE(link.KeysRegistered());
        ASSERT_TRUE(link.ReadAll());
    }
    EXPECT_FALSE(link.ReadAll());
    EXPECT_FALSE(link.Connected());

    FsuipcModule second;
    const ModuleWindow window(second);
    link.Connect();
    ASSERT_TRUE(link.Connected());
    link.RegisterKeys();
    EXPECT_TRUE(link.KeysRegistered());
    EXPECT_EQ(second.HotKeySlot(0), 0x00FF0143u);
    second.WriteValue(0x0574, 4, 4321);
    ASSERT_TRUE(link.ReadAll());
    EXPECT_EQ(link.Altitude(), 4321);
    link.Disconnect();
    IpcClose();
}

}  // namespace
}  // namespace crewcall
