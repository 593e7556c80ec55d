#include "link/IpcClient.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace crewcall {

namespace {

constexpr std::uint32_t kMinimumModuleVersion = 0x19980005;
constexpr std::uint32_t kSimulatorWordTag = 0xFADE;
constexpr int kVersionPasses = 5;
constexpr int kSendAttempts = 9;
constexpr std::uint32_t kPauseMs = 100;

// What the client queued, in queue order. A read's destination field on the wire holds the index
// of its entry here, so the copy-back never trusts an address from the shared area: it walks this
// record and only checks that the area still agrees with it.
struct QueuedRequest {
    std::uint32_t kind;
    std::uint32_t offset;
    std::uint32_t size;
    void* destination;  // reads only
};

// The process's one link.
struct Link {
    IpcHost* host = nullptr;
    std::uint32_t fsuipcVersion = 0;
    std::uint32_t fsVersion = 0;
    IpcHost::Handle serverWindow = 0;
    std::uint32_t ipcMessage = 0;
    std::uint16_t mappingAtom = 0;
    IpcHost::Handle mappingHandle = 0;
    std::uint8_t* mappingView = nullptr;
    std::uint32_t nextRequest = 0;  // bytes from the start of the view
    std::uint32_t openCount = 0;
    std::vector<QueuedRequest> queued;
};

Link& TheLink() {
    static Link link;
    return link;
}

std::uint32_t Load32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void Store32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

bool Report(std::uint32_t& result, IpcResult code) {
    result = code;
    return code == IpcOk;
}

bool CloseAndReport(std::uint32_t& result, IpcResult code) {
    IpcClose();
    return Report(result, code);
}

std::string MappingName(std::uint32_t processId, std::uint32_t counter) {
    char name[64];
    std::snprintf(name, sizeof name, "FsasmLib:IPC:%X:%X", processId, counter);
    return name;
}

void StartBatch(Link& link) {
    link.nextRequest = 0;
    link.queued.clear();
}

// The area limit counts the terminator; 64-bit so that a huge size cannot wrap around.
bool Fits(const Link& link, std::uint32_t header, std::uint32_t size) {
    return std::uint64_t(link.nextRequest) + 4 + size + header <= kIpcAreaLimit;
}

std::uint8_t* Queue(Link& link, std::uint32_t kind, std::uint32_t offset, std::uint32_t size, void* destination) {
    std::uint8_t* at = link.mappingView + link.nextRequest;
    Store32(at, kind);
    Store32(at + 4, offset);
    Store32(at + 8, size);
    link.queued.push_back({kind, offset, size, destination});
    return at;
}

std::uint32_t HeaderSize(std::uint32_t kind) { return kind == kIpcKindRead ? kIpcReadHeader : kIpcWriteHeader; }

bool HeaderMatches(const std::uint8_t* at, const QueuedRequest& request, std::uint32_t index) {
    return Load32(at) == request.kind && Load32(at + 4) == request.offset && Load32(at + 8) == request.size &&
           (request.kind != kIpcKindRead || Load32(at + 12) == index);
}

// Copies the read results back, request by request. A header that is no longer what was queued
// (an unknown kind, or a kind, offset, size or index the module changed) ends the walk there and
// its kind word is cleared.
void CopyBack(Link& link) {
    std::uint32_t position = 0;
    for (std::uint32_t i = 0; i < link.queued.size(); ++i) {
        const QueuedRequest& request = link.queued[i];
        std::uint8_t* at = link.mappingView + position;
        if (!HeaderMatches(at, request, i)) {
            Store32(at, kIpcKindEnd);
            return;
        }
        const std::uint32_t header = HeaderSize(request.kind);
        if (request.kind == kIpcKindRead && request.destination && request.size)
            std::memcpy(request.destination, at + header, request.size);
        position += header + request.size;
    }
}

// Sends the message, retrying after a pause; at most nine attempts, no pause after the last.
IpcResult Send(Link& link) {
    IpcHost& host = *link.host;
    std::uintptr_t reply = 0;
    for (int attempt = 1; attempt <= kSendAttempts; ++attempt) {
        if (host.SendMessageTimeout(link.serverWindow, link.ipcMessage, link.mappingAtom, 0, kIpcSendTimeoutMs, reply))
            return reply == 1 ? IpcOk : IpcBadData;
        if (attempt < kSendAttempts) host.Sleep(kPauseMs);
    }
    // The system leaves 0 as the last error when the wait ran out.
    return host.GetLastError() != 0 ? IpcSendFailed : IpcTimedOut;
}

bool VersionsAccepted(const Link& link) {
    return link.fsuipcVersion >= kMinimumModuleVersion && (link.fsVersion >> 16) == kSimulatorWordTag;
}

// Asks for the version words until both are there, at most five passes with a pause after each.
// The library version goes with the first pass only. False with result set when a call failed.
bool PollVersions(Link& link, std::uint32_t& result) {
    for (int pass = 0; pass < kVersionPasses && (link.fsuipcVersion == 0 || link.fsVersion == 0); ++pass) {
        const bool done = IpcRead(kOffsetFsuipcVersion, 4, &link.fsuipcVersion, result) &&
                          IpcRead(kOffsetFsVersion, 4, &link.fsVersion, result) &&
                          (pass > 0 || IpcWrite(kOffsetLibraryVersion, 2, &kIpcLibraryVersion, result)) &&
                          IpcProcess(result);
        if (!done) return false;
        link.host->Sleep(kPauseMs);
    }
    return true;
}

}  // namespace

std::uint32_t IpcModuleVersion() { return TheLink().fsuipcVersion; }

void IpcUseHost(IpcHost& host) {
    IpcClose();
    TheLink().host = &host;
}

bool IpcOpen(std::int32_t requestedVersion, std::uint32_t& result) {
    Link& link = TheLink();
    if (link.mappingView) return Report(result, IpcAlreadyOpen);
    link.fsuipcVersion = 0;
    link.fsVersion = 0;
    if (!link.host) return Report(result, IpcNoSimulator);
    IpcHost& host = *link.host;

    bool foundAsSimulator = false;
    link.serverWindow = host.FindWindowEx(kModuleClassName);
    if (!link.serverWindow) {
        link.serverWindow = host.FindWindowEx(kSimulatorClassName);
        foundAsSimulator = true;
    }
    if (!link.serverWindow) return Report(result, IpcNoSimulator);

    link.ipcMessage = host.RegisterWindowMessage(kIpcMessageName);
    if (!link.ipcMessage) return Report(result, IpcRegisterFailed);

    ++link.openCount;
    const std::string name = MappingName(host.GetCurrentProcessId(), link.openCount);
    link.mappingAtom = host.GlobalAddAtom(name.c_str());
    if (!link.mappingAtom) return CloseAndReport(result, IpcAtomFailed);

    bool alreadyExists = false;
    link.mappingHandle = host.CreateFileMapping(name.c_str(), kIpcMappingSize, alreadyExists);
    if (!link.mappingHandle || alreadyExists) return CloseAndReport(result, IpcMappingFailed);

    link.mappingView = host.MapViewOfFile(link.mappingHandle);
    if (!link.mappingView) return CloseAndReport(result, IpcViewFailed);
    StartBatch(link);

    if (!PollVersions(link, result)) {
        IpcClose();
        return false;
    }
    if (!VersionsAccepted(link)) return CloseAndReport(result, foundAsSimulator ? IpcNoServer : IpcWrongVersion);
    link.fsVersion &= 0xFFFF;
    if (requestedVersion != 0 && std::uint32_t(requestedVersion) != link.fsVersion)
        return CloseAndReport(result, IpcWrongSimulator);
    return Report(result, IpcOk);
}

void IpcClose() {
    Link& link = TheLink();
    link.serverWindow = 0;
    link.ipcMessage = 0;
    if (!link.host) return;
    if (link.mappingAtom) {
        link.host->GlobalDeleteAtom(link.mappingAtom);
        link.mappingAtom = 0;
    }
    if (link.mappingView) {
        link.host->UnmapViewOfFile(link.mappingView);
        link.mappingView = nullptr;
    }
    if (link.mappingHandle) {
        link.host->CloseHandle(link.mappingHandle);
        link.mappingHandle = 0;
    }
}

bool IpcRead(std::uint32_t offset, std::uint32_t size, void* destination, std::uint32_t& result) {
    Link& link = TheLink();
    if (!link.mappingView) return Report(result, IpcNotOpen);
    if (!Fits(link, kIpcReadHeader, size)) return Report(result, IpcBufferFull);
    const auto index = std::uint32_t(link.queued.size());
    std::uint8_t* at = Queue(link, kIpcKindRead, offset, size, destination);
    Store32(at + 12, index);
    std::memset(at + kIpcReadHeader, 0, size);
    link.nextRequest += kIpcReadHeader + size;
    return Report(result, IpcOk);
}

bool IpcWrite(std::uint32_t offset, std::uint32_t size, const void* source, std::uint32_t& result) {
    Link& link = TheLink();
    if (!link.mappingView) return Report(result, IpcNotOpen);
    if (!Fits(link, kIpcWriteHeader, size)) return Report(result, IpcBufferFull);
    std::uint8_t* at = Queue(link, kIpcKindWrite, offset, size, nullptr);
    if (size > 0) std::memcpy(at + kIpcWriteHeader, source, size);
    link.nextRequest += kIpcWriteHeader + size;
    return Report(result, IpcOk);
}

bool IpcProcess(std::uint32_t& result) {
    Link& link = TheLink();
    if (!link.mappingView) return Report(result, IpcNotOpen);
    if (link.nextRequest == 0) return Report(result, IpcNoRequests);
    Store32(link.mappingView + link.nextRequest, kIpcKindEnd);
    // From here on the batch is consumed whatever the outcome.
    link.nextRequest = 0;
    const IpcResult code = Send(link);
    if (code == IpcOk) CopyBack(link);
    link.queued.clear();
    return Report(result, code);
}

}  // namespace crewcall
