#pragma once
#include "platform/common/AtomTable.h"
#include "ports/Clock.h"
#include "ports/IpcHost.h"
#include "sim/FsuipcModule.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crewcall {

// The IPC host for runs inside one process: the module's "window" is the simulator stand-in
// itself, a send serves the mapping directly, and every wait moves the clock on.
class InprocIpcHost : public IpcHost {
public:
    // Last-error value of a send to a window that is not (or no longer) there.
    static constexpr std::uint32_t kErrorInvalidWindow = 1400;

    InprocIpcHost(FsuipcModule& module, Clock& clock);

    Handle FindWindowEx(const char* className) override;
    std::uint32_t RegisterWindowMessage(const char* name) override;
    std::uint32_t GetCurrentProcessId() override { return processId_; }
    std::uint16_t GlobalAddAtom(const char* name) override;
    void GlobalDeleteAtom(std::uint16_t atom) override;
    Handle CreateFileMapping(const char* name, std::uint32_t size, bool& alreadyExists) override;
    std::uint8_t* MapViewOfFile(Handle mapping) override;
    void UnmapViewOfFile(std::uint8_t* view) override;
    void CloseHandle(Handle mapping) override;
    bool SendMessageTimeout(Handle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                            std::uint32_t timeoutMs, std::uintptr_t& result) override;
    std::uint32_t GetLastError() override { return lastError_; }
    void Sleep(std::uint32_t ms) override;

    // Whether the simulator (and so its module window) is running.
    void SetRunning(bool running) { running_ = running; }
    void SetProcessId(std::uint32_t processId) { processId_ = processId; }

    // Faults for the failure paths of opening and sending.
    struct Faults {
        bool registerMessage = false;
        bool addAtom = false;
        bool createMapping = false;
        bool mapView = false;
        std::uint32_t sendError = 0;  // nonzero: every send fails with this last error
    };
    Faults& Fail() { return faults_; }

    // What happened, for tests.
    int SendCount() const { return sends_; }
    int SleepCount() const { return sleeps_; }
    std::int64_t SleptMs() const { return sleptMs_; }
    const std::string& LastMappingName() const { return lastMappingName_; }
    // The bytes of the live mapping of that name, or nullptr.
    std::uint8_t* MappingBytes(const std::string& name) const;
    // Mapping objects alive (some handle or view still holds them), and atoms alive.
    std::size_t LiveMappings() const;
    std::size_t LiveAtoms() const { return atoms_.Size(); }

private:
    struct Mapping {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::shared_ptr<Mapping> FindMapping(const std::string& name) const;
    bool SendArrives(std::uint32_t timeoutMs);

    FsuipcModule& module_;
    Clock& clock_;
    bool running_ = true;
    std::uint32_t processId_ = 0x1A2C;
    std::uint32_t lastError_ = 0;
    Faults faults_;

    std::map<std::string, std::uint32_t> messages_;
    AtomTable atoms_;
    std::map<Handle, std::shared_ptr<Mapping>> handles_;
    std::map<std::uint8_t*, std::shared_ptr<Mapping>> views_;
    Handle nextHandle_ = 0x100;

    int sends_ = 0;
    int sleeps_ = 0;
    std::int64_t sleptMs_ = 0;
    std::string lastMappingName_;
};

}  // namespace crewcall
