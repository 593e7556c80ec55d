#include "platform/posix/PosixIpcHost.h"

#include "platform/posix/PosixWire.h"
#include "platform/posix/RuntimeFolder.h"
#include "platform/posix/StaleLeftovers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace crewcall {

namespace {

// How long one wait for a reply blocks the caller before the wait hook runs.
constexpr int kWaitSliceMs = 20;

// A connection to the socket at path; on failure an empty one, with the reason in error. The
// connection never blocks: a module that has stopped accepting (its backlog full) is not there,
// and a send it cannot take fails at once instead of holding the caller.
UniqueFd ConnectTo(const std::string& path, int& error) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    error = fd ? 0 : errno;
    if (!fd) return fd;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = errno;
        fd.Reset();
    }
    return fd;
}

// 64 bits from the system's random source, which never runs dry once the system has started.
std::uint64_t SystemRandom() {
    std::uint64_t bits = 0;
    auto* bytes = reinterpret_cast<char*>(&bits);
    std::size_t got = 0;
    while (got < sizeof bits) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bits - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error(std::string("random source: ") + std::strerror(errno));
        got += std::size_t(n);
    }
    return bits;
}

// The mapping name followed by '.' and the bits in hexadecimal: still a valid mapping name, as
// letters, digits and '.' are.
std::string WithRandomLetters(const std::string& name, std::uint64_t bits) {
    char letters[17];
    std::snprintf(letters, sizeof letters, "%016llx", static_cast<unsigned long long>(bits));
    return name + "." + letters;
}

}  // namespace

PosixIpcHost::PosixIpcHost(Clock& clock, RandomSource random)
    : clock_(clock), random_(random ? std::move(random) : RandomSource(SystemRandom)) {
    RemoveStaleMappings();
}

PosixIpcHost::~PosixIpcHost() {
    for (const auto& [view, size] : views_) ::munmap(view, size);
    for (const auto& [handle, mapping] : mappings_) ::shm_unlink(mapping.objectName.c_str());
}

bool PosixIpcHost::Fail(int error) {
    lastError_ = std::uint32_t(error);
    return false;
}

IpcHost::Handle PosixIpcHost::FindWindowEx(const char* className) {
    std::string path;
    try {
        path = WindowSocketPath(className);
    } catch (const std::exception&) {
        // No private folder, or no plain class name: no such window.
        return 0;
    }
    int error = 0;
    UniqueFd connection = ConnectTo(path, error);
    if (!connection) return 0;
    // A window found anew is a new handle; a handle of an earlier connection to that socket is
    // gone with it, as the window of a simulator that has ended is.
    std::erase_if(windows_, [&](const auto& entry) { return entry.second.path == path; });
    const Handle handle = nextWindow_++;
    windows_.emplace(handle, Window{path, std::move(connection)});
    return handle;
}

std::uint32_t PosixIpcHost::RegisterWindowMessage(const char* name) { return RegisteredMessageNumber(name); }

std::uint32_t PosixIpcHost::GetCurrentProcessId() { return std::uint32_t(::getpid()); }

std::uint16_t PosixIpcHost::GlobalAddAtom(const char* name) { return atoms_.Add(name); }

void PosixIpcHost::GlobalDeleteAtom(std::uint16_t atom) { atoms_.Delete(atom); }

UniqueFd PosixIpcHost::CreateObject(const std::string& name, std::string& wireName, int& error) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        try {
            wireName = WithRandomLetters(name, random_());
        } catch (const std::exception&) {
            error = EAGAIN;  // the link never throws: no random letters, no mapping
            return UniqueFd();
        }
        if (!IsValidMappingName(wireName)) {
            error = EINVAL;
            return UniqueFd();
        }
        UniqueFd fd(::shm_open(SharedMemoryName(wireName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        error = fd ? 0 : errno;
        if (error != EEXIST) return fd;
    }
    return UniqueFd();
}

IpcHost::Handle PosixIpcHost::CreateFileMapping(const char* name, std::uint32_t size, bool& alreadyExists) {
    alreadyExists = false;
    if (!IsValidMappingName(name)) {
        Fail(EINVAL);
        return 0;
    }
    const auto sameName = [&](const auto& entry) { return entry.second.name == name; };
    if (std::any_of(mappings_.begin(), mappings_.end(), sameName)) {
        alreadyExists = true;
        Fail(EEXIST);
        return 0;
    }
    std::string wireName;
    int error = 0;
    UniqueFd fd = CreateObject(name, wireName, error);
    if (!fd) {
        alreadyExists = error == EEXIST;
        Fail(error);
        return 0;
    }
    const std::string objectName = SharedMemoryName(wireName);
    // The umask may only take bits away; the object is exactly 0600. Its pages are reserved now,
    // so that a full shared-memory folder fails the open here instead of faulting a later write.
    const int reserved = ::fchmod(fd.Get(), 0600) != 0 ? errno : ::posix_fallocate(fd.Get(), 0, off_t(size));
    if (reserved != 0) {
        ::shm_unlink(objectName.c_str());
        Fail(reserved);
        return 0;
    }
    const Handle handle = nextMapping_++;
    mappings_.emplace(handle, Mapping{std::move(fd), name, objectName, wireName, size});
    return handle;
}

const std::string* PosixIpcHost::WireNameOfAtom(std::uint16_t atom) const {
    const std::string* name = atoms_.Name(atom);
    if (!name) return nullptr;
    for (const auto& [handle, mapping] : mappings_)
        if (mapping.name == *name) return &mapping.wireName;
    return name;
}

std::uint8_t* PosixIpcHost::MapViewOfFile(Handle mapping) {
    const auto it = mappings_.find(mapping);
    if (it == mappings_.end()) {
        Fail(EBADF);
        return nullptr;
    }
    void* view = ::mmap(nullptr, it->second.size, PROT_READ | PROT_WRITE, MAP_SHARED, it->second.fd.Get(), 0);
    if (view == MAP_FAILED) {
        Fail(errno);
        return nullptr;
    }
    auto* bytes = static_cast<std::uint8_t*>(view);
    views_[bytes] = it->second.size;
    return bytes;
}

void PosixIpcHost::UnmapViewOfFile(std::uint8_t* view) {
    const auto it = views_.find(view);
    if (it == views_.end()) return;
    ::munmap(view, it->second);
    views_.erase(it);
}

void PosixIpcHost::CloseHandle(Handle mapping) {
    const auto it = mappings_.find(mapping);
    if (it == mappings_.end()) return;
    ::shm_unlink(it->second.objectName.c_str());
    mappings_.erase(it);
}

void PosixIpcHost::Attach(Window& window, UniqueFd connection) { window.connection = std::move(connection); }

PosixIpcHost::Window* PosixIpcHost::FindHandle(Handle window) {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

bool PosixIpcHost::SendMessageTimeout(Handle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                                      std::uint32_t timeoutMs, std::uintptr_t& result) {
    Window* target = FindHandle(window);
    if (!target) return Fail(EBADF);
    WireRequest request{};
    request.sequence = ++sequence_;
    request.message = msg;
    request.wParam = wParam;
    request.lParam = lParam;
    if (const std::string* name = wParam <= 0xFFFF ? WireNameOfAtom(std::uint16_t(wParam)) : nullptr)
        request.nameLength = std::uint32_t(name->copy(request.name, kWireMaxName));
    if (!Deliver(*target, &request, sizeof request)) return false;
    return AwaitReply(*target, request.sequence, timeoutMs, result);
}

// Sends one frame. A connection that has dropped is not made again here: the module behind it
// is gone, and one started since is a new window, with none of the old one's state, that the
// link has to find and open anew.
bool PosixIpcHost::Deliver(Window& window, const void* frame, std::size_t size) {
    if (!window.connection) return Fail(ECONNRESET);
    if (::send(window.connection.Get(), frame, size, MSG_NOSIGNAL) == ssize_t(size)) return true;
    const int error = errno;
    if (error != EAGAIN && error != EWOULDBLOCK) Attach(window, UniqueFd());
    return Fail(error);
}

// Waits for the reply to this sequence number; replies to earlier attempts are dropped. The wait
// goes in slices, with the wait hook between them, so a module that answers late or not at all
// never holds the caller for longer than a slice at a time.
bool PosixIpcHost::AwaitReply(Window& window, std::uint32_t sequence, std::uint32_t timeoutMs,
                              std::uintptr_t& result) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    for (;;) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now() + microseconds(999)).count();
        if (left <= 0) return Fail(0);  // timed out
        pollfd wait{window.connection.Get(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::min<std::int64_t>(left, kWaitSliceMs)));
        if (ready < 0 && errno != EINTR) return Fail(errno);
        if (ready <= 0) {
            if (waitHook_) waitHook_();
            continue;
        }
        WireReply reply{};
        const ssize_t got = ::recv(window.connection.Get(), &reply, sizeof reply, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        if (got <= 0) {
            const int error = got == 0 ? ECONNRESET : errno;
            Attach(window, UniqueFd());
            return Fail(error);
        }
        if (got == ssize_t(sizeof reply) && reply.sequence == sequence) {
            result = std::uintptr_t(reply.result);
            return true;
        }
    }
}

}  // namespace crewcall
