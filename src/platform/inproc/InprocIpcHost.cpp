/*
 * Imitates within one process the window, atom, message and file-mapping calls an IPC client
 * makes. The client registers the message, creates and maps a named mapping, and adds an atom of
 * the same name; SendMessageTimeout goes from the atom to the name to the mapping and lets the
 * module work on its bytes. Handles and views share ownership of a mapping, and waits pass on the
 * given clock.
 */
#include "platform/inproc/InprocIpcHost.h"

#include "link/IpcClient.h"

#include <set>

namespace crewcall {

namespace {

// The one window handle a send accepts; FindWindowEx answers 0 when there is no such window.
constexpr IpcHost::Handle kModuleWindow = 0x1000;
// Registered message numbers live in the range Windows gives them.
constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;

}  // namespace

InprocIpcHost::InprocIpcHost(FsuipcModule& module, Clock& clock) : module_(module), clock_(clock) {}

IpcHost::Handle InprocIpcHost::FindWindowEx(const char* className) {
    return running_ && module_.WindowClass() == className ? kModuleWindow : 0;
}

std::uint32_t InprocIpcHost::RegisterWindowMessage(const char* name) {
    if (faults_.registerMessage) return 0;
    // emplace leaves an existing entry alone, so a name registered again keeps its number. New
    // names count up from the size before insertion: 0xC000, then 0xC001.
    const auto [it, added] = messages_.emplace(name, kFirstRegisteredMessage + std::uint32_t(messages_.size()));
    return it->second;
}

std::uint16_t InprocIpcHost::GlobalAddAtom(const char* name) {
    if (faults_.addAtom) return 0;
    return atoms_.Add(name);
}

void InprocIpcHost::GlobalDeleteAtom(std::uint16_t atom) { atoms_.Delete(atom); }

// Views are searched as well as handles because a mapping whose handle has been closed lives on,
// under its name, while a view still holds it.
std::shared_ptr<InprocIpcHost::Mapping> InprocIpcHost::FindMapping(const std::string& name) const {
    for (const auto& [handle, mapping] : handles_)
        if (mapping->name == name) return mapping;
    for (const auto& [view, mapping] : views_)
        if (mapping->name == name) return mapping;
    return nullptr;
}

IpcHost::Handle InprocIpcHost::CreateFileMapping(const char* name, std::uint32_t size, bool& alreadyExists) {
    alreadyExists = false;
    if (faults_.createMapping) return 0;
    lastMappingName_ = name;
    auto mapping = FindMapping(name);
    if (mapping) {
        // The existing mapping keeps its size and content; the size asked for is ignored. The
        // caller still gets a new handle of its own.
        alreadyExists = true;
    } else {
        mapping = std::make_shared<Mapping>();
        mapping->name = name;
        // The bytes are sized once and not resized afterwards, which keeps the pointers handed out
        // as views valid.
        mapping->bytes.assign(size, 0);
    }
    const Handle handle = nextHandle_++;
    handles_[handle] = mapping;
    return handle;
}

std::uint8_t* InprocIpcHost::MapViewOfFile(Handle mapping) {
    const auto it = handles_.find(mapping);
    if (faults_.mapView || it == handles_.end()) return nullptr;
    std::uint8_t* view = it->second->bytes.data();
    // The view becomes an owner too, so the bytes outlast CloseHandle on the handle they were
    // mapped from.
    views_[view] = it->second;
    return view;
}

void InprocIpcHost::UnmapViewOfFile(std::uint8_t* view) { views_.erase(view); }

void InprocIpcHost::CloseHandle(Handle mapping) { handles_.erase(mapping); }

std::uint8_t* InprocIpcHost::MappingBytes(const std::string& name) const {
    const auto mapping = FindMapping(name);
    return mapping ? mapping->bytes.data() : nullptr;
}

std::size_t InprocIpcHost::LiveMappings() const {
    // A set of addresses, so that a mapping held by a handle and a view at once is counted once.
    std::set<const Mapping*> live;
    for (const auto& [handle, mapping] : handles_) live.insert(mapping.get());
    for (const auto& [view, mapping] : views_) live.insert(mapping.get());
    return live.size();
}

// A module that does not answer in time costs the sender the whole time-out.
bool InprocIpcHost::SendArrives(std::uint32_t timeoutMs) {
    const bool silent = module_.Mode() == ModuleMode::Silent;
    const bool late = module_.Mode() == ModuleMode::Late;
    // With a time-out of 200 ms, a module 300 ms late costs 200 ms and the send fails; one 50 ms
    // late costs 50 ms and the send arrives. Exactly 200 ms late is a failure.
    if (silent || (late && module_.LateMs() >= timeoutMs)) {
        clock_.SleepMs(timeoutMs);
        // Zero sets a time-out apart from a send to a window that is not there, which leaves
        // kErrorInvalidWindow.
        lastError_ = 0;
        return false;
    }
    if (late) clock_.SleepMs(module_.LateMs());
    return true;
}

bool InprocIpcHost::SendMessageTimeout(Handle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                                       std::uint32_t timeoutMs, std::uintptr_t& result) {
    ++sends_;
    // Refused at once, with no time passing and result untouched. A set sendError takes precedence
    // over the missing window.
    if (faults_.sendError != 0 || window != kModuleWindow || !running_) {
        lastError_ = faults_.sendError != 0 ? faults_.sendError : kErrorInvalidWindow;
        return false;
    }
    if (!SendArrives(timeoutMs)) return false;
    // A message the module does not know, or an atom that names no mapping, is answered with 0
    // as a window answers anything it does not handle.
    result = 0;
    const auto known = messages_.find(kIpcMessageName);
    // The range test comes before the narrowing cast, since 0x1C001 would otherwise be cut to
    // 0xC001 and could name some other atom.
    const std::string* mappingName = wParam <= 0xFFFF ? atoms_.Name(std::uint16_t(wParam)) : nullptr;
    if (known == messages_.end() || known->second != msg || lParam != 0 || !mappingName) return true;
    const auto mapping = FindMapping(*mappingName);
    if (!mapping) return true;
    // The module gets the mapping's own bytes, not a copy, so whatever it writes there shows at
    // once in the sender's view.
    result = module_.Serve(mapping->bytes.data(), std::uint32_t(mapping->bytes.size()));
    return true;
}

// Only waits asked for through this call are counted; the time a silent or late module costs in
// SendArrives moves the clock but not these totals.
void InprocIpcHost::Sleep(std::uint32_t ms) {
    ++sleeps_;
    sleptMs_ += ms;
    clock_.SleepMs(ms);
}

}  // namespace crewcall
