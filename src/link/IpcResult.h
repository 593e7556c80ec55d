#pragma once
#include <cstdint>

namespace crewcall {

// Result codes of the simulator IPC client; the texts stand in the sound table in this order.
enum IpcResult : std::uint32_t {
    IpcOk = 0,
    IpcAlreadyOpen = 1,
    IpcNoSimulator = 2,
    IpcRegisterFailed = 3,
    IpcAtomFailed = 4,
    IpcMappingFailed = 5,
    IpcViewFailed = 6,
    IpcWrongVersion = 7,
    IpcWrongSimulator = 8,
    IpcNotOpen = 9,
    IpcNoRequests = 10,
    IpcTimedOut = 11,
    IpcSendFailed = 12,
    IpcBadData = 13,
    IpcNoServer = 14,
    IpcBufferFull = 15,
};

}  // namespace crewcall
