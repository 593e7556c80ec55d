#pragma once
#include "link/IpcResult.h"
#include "ports/IpcHost.h"

#include <cstdint>

namespace crewcall {

// The process's one link to the simulator module. The five operations never throw and never
// show anything: each reports a result code through result and returns true on success.
//
// The link works through the host chosen with IpcUseHost before the first IpcOpen.

// Chooses the operating-system services the link uses. Closes an open link first.
void IpcUseHost(IpcHost& host);

bool IpcOpen(std::int32_t requestedVersion, std::uint32_t& result);
void IpcClose();
bool IpcRead(std::uint32_t offset, std::uint32_t size, void* destination, std::uint32_t& result);
bool IpcWrite(std::uint32_t offset, std::uint32_t size, const void* source, std::uint32_t& result);
bool IpcProcess(std::uint32_t& result);
// The module's version word as the last open read it; 0 before a module has answered.
std::uint32_t IpcModuleVersion();

// Wire constants shared with the module.
inline constexpr const char* kIpcMessageName = "FsasmLib:IPC";
inline constexpr const char* kModuleClassName = "UIPCMAIN";
inline constexpr const char* kSimulatorClassName = "FS98MAIN";
inline constexpr std::uint32_t kIpcMappingSize = 0x8000;
inline constexpr std::uint32_t kIpcAreaLimit = 0x7F00;
inline constexpr std::uint32_t kIpcSendTimeoutMs = 2000;
inline constexpr std::uint32_t kIpcReadHeader = 16;
inline constexpr std::uint32_t kIpcWriteHeader = 12;
inline constexpr std::uint32_t kIpcKindEnd = 0;
inline constexpr std::uint32_t kIpcKindRead = 1;
inline constexpr std::uint32_t kIpcKindWrite = 2;
inline constexpr std::uint32_t kOffsetFsuipcVersion = 0x3304;
inline constexpr std::uint32_t kOffsetFsVersion = 0x3308;
inline constexpr std::uint32_t kOffsetLibraryVersion = 0x330A;
inline constexpr std::uint16_t kIpcLibraryVersion = 1004;

}  // namespace crewcall
