// The IPC client's copy-back against a module that leaves hostile bytes in the shared area: the
// client copies into each read's own destination only, and never reads outside the area.
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "link/IpcClient.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/virtual/VirtualClock.h"
#include "sim/FsuipcModule.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace crewcall::fuzz {

void ClientCopyBack(std::span<const std::uint8_t> input) {
    FuzzInput in(input);
    FsuipcModule module;
    VirtualClock clock;
    InprocIpcHost host(module, clock);
    IpcUseHost(host);
    std::uint32_t result = 0;
    Require(IpcOpen(0, result), "the stand-in is opened");

    // The batch: reads into destinations of their exact size (the sanitizer guards their ends),
    // and writes.
    std::vector<std::unique_ptr<std::uint8_t[]>> destinations;
    const int requests = in.Byte() % 16;
    for (int i = 0; i < requests; ++i) {
        const bool read = in.Byte() & 1;
        const std::uint32_t offset = in.Word() % FsuipcModule::kMemorySize;
        const std::uint32_t size = in.Word() % 600;
        auto buffer = std::make_unique<std::uint8_t[]>(std::max<std::uint32_t>(size, 1));
        if (read) IpcRead(offset, size, buffer.get(), result);
        else IpcWrite(offset, size, buffer.get(), result);
        destinations.push_back(std::move(buffer));
    }

    // After serving, the module overwrites the area from a place of the input's choosing.
    const std::uint32_t at = in.Word() % kIpcMappingSize;
    const std::string hostile = in.Rest();
    module.SetTamper([&](std::uint8_t* area, std::uint32_t size) {
        if (at < size) std::memcpy(area + at, hostile.data(), std::min<std::size_t>(hostile.size(), size - at));
    });
    IpcProcess(result);
    IpcClose();
}

}  // namespace crewcall::fuzz
