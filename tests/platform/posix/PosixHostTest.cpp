// The POSIX host against a module server on a thread of this process.

#include "link/IpcClient.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/PosixModuleServer.h"
#include "platform/posix/PosixWire.h"
#include "platform/posix/UniqueFd.h"
#include "platform/posix/RuntimeFolder.h"
#include "platform/virtual/VirtualClock.h"
#include "PrivateRuntime.h"
#include "sim/FsuipcModule.h"
#include "support/Liveness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace crewcall {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::string UniqueMappingName(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "FsasmLib:IPC:%X:T%d", unsigned(::getpid()), n);
    return name;
}

// The shared-memory objects of a mapping name: "/dev/shm/crewcall-" + name + "." + random letters.
std::vector<std::string> SharedObjectsOf(const std::string& name) {
    std::vector<std::string> found;
    const std::string prefix = "crewcall-" + name + ".";
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm"))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    return found;
}

TEST(RuntimeFolderTest, FolderSocketAndMappingArePrivate) {
    PrivateRuntime runtime;
    // The modes hold even when the umask would let everyone in.
    const mode_t umask = ::umask(0);
    EXPECT_EQ(PrivateRuntimeFolder(), runtime.Folder());
    EXPECT_EQ(ModeOf(runtime.Folder()), 0700u);

    FsuipcModule module;
    PosixModuleServer server(module);
    EXPECT_EQ(server.SocketPath(), runtime.Folder() + "/UIPCMAIN");
    EXPECT_EQ(ModeOf(server.SocketPath()), 0600u);

    VirtualClock clock;
    PosixIpcHost host(clock);
    const std::string name = UniqueMappingName(1);
    bool existed = true;
    const IpcHost::Handle mapping = host.CreateFileMapping(name.c_str(), kIpcMappingSize, existed);
    ASSERT_NE(mapping, 0u);
    EXPECT_FALSE(existed);
    const std::vector<std::string> objects = SharedObjectsOf(name);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(ModeOf(objects.front()), 0600u);
    EXPECT_EQ(std::filesystem::file_size(objects.front()), kIpcMappingSize);

    EXPECT_EQ(host.CreateFileMapping(name.c_str(), kIpcMappingSize, existed), 0u);
    EXPECT_TRUE(existed);

    host.CloseHandle(mapping);
    EXPECT_TRUE(SharedObjectsOf(name).empty());
    ::umask(umask);
}

TEST(RuntimeFolderTest, MappingNamesThatCouldEscapeAreRefused) {
    VirtualClock clock;
    PosixIpcHost host(clock);
    bool existed = true;
    for (const char* name : {"", "../evil", "a/b", "name with space"}) {
        EXPECT_EQ(host.CreateFileMapping(name, kIpcMappingSize, existed), 0u) << name;
        EXPECT_FALSE(existed);
    }
    EXPECT_THROW(WindowSocketPath("../UIPCMAIN"), std::invalid_argument);
}

// Prepares <runtime>/crewcall in some way that must be refused.
struct UnsafeFolderCase {
    const char* name;
    void (*prepare)(const std::string& folder, const std::string& runtime);
};

const UnsafeFolderCase kUnsafeFolders[] = {
    {"OpenToOthers", [](const std::string& f, const std::string&) { ::mkdir(f.c_str(), 0700), ::chmod(f.c_str(), 0755); }},
    {"OpenToGroup", [](const std::string& f, const std::string&) { ::mkdir(f.c_str(), 0700), ::chmod(f.c_str(), 0770); }},
    {"Symlink",
     [](const std::string& f, const std::string& r) {
         ::mkdir((r + "/elsewhere").c_str(), 0700);
         [[maybe_unused]] const int linked = ::symlink((r + "/elsewhere").c_str(), f.c_str());
     }},
    {"File", [](const std::string& f, const std::string&) { ::close(::open(f.c_str(), O_CREAT | O_WRONLY, 0600)); }},
};

class UnsafeFolderTest : public ::testing::TestWithParam<UnsafeFolderCase> {};

TEST_P(UnsafeFolderTest, IsRefusedByBothSides) {
    PrivateRuntime runtime;
    GetParam().prepare(runtime.Folder(), runtime.Path());
    EXPECT_THROW(PrivateRuntimeFolder(), std::runtime_error);
    FsuipcModule module;
    EXPECT_THROW(PosixModuleServer server(module), std::runtime_error);
    VirtualClock clock;
    PosixIpcHost host(clock);
    EXPECT_EQ(host.FindWindowEx("UIPCMAIN"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnsafeFolderTest, ::testing::ValuesIn(kUnsafeFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// A host and a server in one process, with one mapping set up by hand, so single sends with short
// time-outs can be watched.
// In a child process with a private mount of /dev/shm too small for a mapping: the mapping is
// refused with "no space", where a mapping sized but not reserved would fault on its first write.
// Exit status 0: refused; 77: no private mount possible here.
int CreateMappingOnAFullSharedMemoryFolder() {
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t uid = ::geteuid();
        // Without root, a user namespace mapping this user to itself grants the mount.
        const auto mapUser = [uid] {
            std::ofstream map("/proc/self/uid_map");
            map << uid << ' ' << uid << " 1\n";
            map.close();
            return !map.fail();
        };
        const bool privateMount =
            ::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) == 0 && (uid == 0 || mapUser()) &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", "/dev/shm", "tmpfs", 0, "size=16k") == 0;
        if (!privateMount) ::_exit(77);
        VirtualClock clock;
        PosixIpcHost host(clock);
        bool existed = false;
        const IpcHost::Handle mapping = host.CreateFileMapping(UniqueMappingName(9).c_str(), kIpcMappingSize, existed);
        if (mapping == 0) ::_exit(host.GetLastError() == ENOSPC ? 0 : 1);
        std::uint8_t* view = host.MapViewOfFile(mapping);
        if (view) std::memset(view, 1, kIpcMappingSize);
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(PosixMappingTest, AFullSharedMemoryFolderRefusesTheMappingInsteadOfFaulting) {
    const int status = CreateMappingOnAFullSharedMemoryFolder();
    if (status == 77) GTEST_SKIP() << "no private mount of /dev/shm possible here";
    EXPECT_EQ(status, 0) << (status == 128 + SIGBUS ? "SIGBUS on the first write" : "");
}

TEST(PosixMappingTest, AtomsOfDeletedNamesAreReused) {
    VirtualClock clock;
    PosixIpcHost host(clock);
    for (int i = 0; i < 100000; ++i) {
        const std::uint16_t atom = host.GlobalAddAtom(UniqueMappingName(i).c_str());
        ASSERT_NE(atom, 0) << i;
        host.GlobalDeleteAtom(atom);
    }
    const std::uint16_t held = host.GlobalAddAtom("held");
    EXPECT_EQ(held, 0xC000);
    EXPECT_EQ(host.GlobalAddAtom("held"), held);  // one name, one atom
    EXPECT_EQ(host.GlobalAddAtom("next"), 0xC001);
}

// A stopped module: its socket listens but nobody accepts or reads. Looking for it and sending to
// it return at once, whatever the backlog and the queue hold.
TEST(PosixStoppedModuleTest, NeitherFindingNorSendingWaitsForAModuleThatIsStopped) {
    const PrivateRuntime runtime;
    const std::string path = WindowSocketPath("UIPCMAIN");
    UniqueFd listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener.Get(), 1), 0);

    VirtualClock clock;
    PosixIpcHost host(clock);
    const auto start = std::chrono::steady_clock::now();
    IpcHost::Handle window = 0;
    for (int i = 0; i < 50; ++i)
        if (const IpcHost::Handle found = host.FindWindowEx("UIPCMAIN")) window = found;
    ASSERT_NE(window, 0u);
    std::uintptr_t reply = 0;
    // Each send times out at once until the module's queue is full; then it is refused at once.
    int sends = 0;
    while (sends < 100000 && !host.SendMessageTimeout(window, 0xC123, 0, 0, 0, reply) && host.GetLastError() == 0)
        ++sends;
    EXPECT_EQ(host.GetLastError(), std::uint32_t(EAGAIN)) << sends << " sends";
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLivenessBound);
}

class PosixHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<PosixModuleServer>(module);
        window = host.FindWindowEx("UIPCMAIN");
        ASSERT_NE(window, 0u);
        message = host.RegisterWindowMessage(kIpcMessageName);
        name = UniqueMappingName(2);
        atom = host.GlobalAddAtom(name.c_str());
        bool existed = false;
        mapping = host.CreateFileMapping(name.c_str(), kIpcMappingSize, existed);
        ASSERT_NE(mapping, 0u);
        view = host.MapViewOfFile(mapping);
        ASSERT_NE(view, nullptr);
        // One read of the module version word, then the terminator.
        const std::uint32_t request[] = {1, 0x3304, 4, 0, 0, 0};
        std::memcpy(view, request, sizeof request);
    }
    void TearDown() override {
        host.UnmapViewOfFile(view);
        host.CloseHandle(mapping);
    }

    bool Send(std::uint32_t timeoutMs, std::uint32_t msg = 0) {
        reply = 0xDEAD;
        return host.SendMessageTimeout(window, msg ? msg : message, atom, 0, timeoutMs, reply);
    }
    std::uint32_t ServedWord() const {
        std::uint32_t word;
        std::memcpy(&word, view + 16, 4);
        return word;
    }
    void SetMode(ModuleMode mode, std::int64_t lateMs = 0) {
        server->WithModule([&](FsuipcModule& m) { m.SetMode(mode, lateMs); });
    }

    PrivateRuntime runtime;
    FsuipcModule module;
    std::unique_ptr<PosixModuleServer> server;
    VirtualClock clock;
    PosixIpcHost host{clock};
    IpcHost::Handle window = 0;
    std::uint32_t message = 0;
    std::string name;
    std::uint16_t atom = 0;
    IpcHost::Handle mapping = 0;
    std::uint8_t* view = nullptr;
    std::uintptr_t reply = 0;
};

TEST_F(PosixHostTest, ServesTheNamedMapping) {
    ASSERT_TRUE(Send(2000));
    EXPECT_EQ(reply, 1u);
    EXPECT_EQ(ServedWord(), FsuipcModule::kDefaultModuleVersion);
}

TEST_F(PosixHostTest, UnknownMessageOrAtomIsAnsweredWithZero) {
    ASSERT_TRUE(Send(2000, message ^ 1));
    EXPECT_EQ(reply, 0u);
    atom = 0x1234;
    ASSERT_TRUE(Send(2000));
    EXPECT_EQ(reply, 0u);
    EXPECT_EQ(ServedWord(), 0u);
}

TEST_F(PosixHostTest, SilentModuleTimesOutWithLastErrorZero) {
    SetMode(ModuleMode::Silent);
    EXPECT_FALSE(Send(20));
    EXPECT_EQ(host.GetLastError(), 0u);
}

// The caller's thread gets its wait hook again and again through a whole time-out. Its longest
// stretch without one is ResponseTimesBench's figure (a few milliseconds); here no stretch may come
// near the liveness bound's tenth, which only a wait that forgot the hook reaches.
TEST_F(PosixHostTest, WaitingForASilentModuleRunsTheWaitHookThroughout) {
    SetMode(ModuleMode::Silent);
    std::vector<std::chrono::steady_clock::time_point> calls;
    host.SetWaitHook([&] { calls.push_back(std::chrono::steady_clock::now()); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Send(500));
    const auto end = std::chrono::steady_clock::now();
    ASSERT_GE(calls.size(), 5u);
    auto longest = calls.front() - start;
    for (std::size_t i = 1; i < calls.size(); ++i) longest = std::max(longest, calls[i] - calls[i - 1]);
    longest = std::max(longest, end - calls.back());
    EXPECT_LT(longest, kLivenessBound / 10);
}

TEST_F(PosixHostTest, LateAnswerToAnEarlierAttemptIsNotTakenForTheCurrentOne) {
    // Answered with 0 once the delay is over, long after this attempt gave up: a second, so the
    // answer stays late even when this thread waits long for a core between its send and its wait.
    SetMode(ModuleMode::Late, 1000);
    EXPECT_FALSE(Send(10, message ^ 1));
    EXPECT_EQ(host.GetLastError(), 0u);
    SetMode(ModuleMode::Normal);
    ASSERT_TRUE(Send(5000));
    EXPECT_EQ(reply, 1u);
}

// A module started again is a new window: the old handle fails (so the link sees the restart and
// opens anew), and the window is found again under a new handle.
TEST_F(PosixHostTest, ARestartedModuleIsANewWindow) {
    server.reset();
    server = std::make_unique<PosixModuleServer>(module);
    EXPECT_FALSE(Send(2000));
    EXPECT_NE(host.GetLastError(), 0u);
    const IpcHost::Handle found = host.FindWindowEx("UIPCMAIN");
    ASSERT_NE(found, 0u);
    EXPECT_NE(found, window);
    window = found;
    ASSERT_TRUE(Send(2000));
    EXPECT_EQ(reply, 1u);
}

TEST_F(PosixHostTest, SendToAModuleThatIsGoneFailsWithAnError) {
    server.reset();
    EXPECT_FALSE(Send(2000));
    EXPECT_NE(host.GetLastError(), 0u);
}

TEST_F(PosixHostTest, SecondServerForTheSameWindowIsRefused) {
    FsuipcModule other;
    EXPECT_THROW(PosixModuleServer second(other), std::runtime_error);
    ASSERT_TRUE(Send(2000));
    EXPECT_EQ(reply, 1u);
}

// A client that sends and never reads fills its reply buffer; the server lets it go and goes on
// serving the others, and stops at once when asked.
TEST_F(PosixHostTest, AClientThatNeverReadsHoldsUpNeitherTheOthersNorTheEnd) {
    UniqueFd greedy(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, server->SocketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(greedy.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    WireRequest request{};
    request.message = message;
    request.wParam = atom;
    request.nameLength = std::uint32_t(name.copy(request.name, kWireMaxName));
    int sent = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sent < 100000 && std::chrono::steady_clock::now() < until) {
        if (::send(greedy.Get(), &request, sizeof request, MSG_NOSIGNAL) == ssize_t(sizeof request))
            ++sent;
        else if (errno != EAGAIN)
            break;  // let go by the server
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(sent, 100);

    ASSERT_TRUE(Send(2000));
    EXPECT_EQ(reply, 1u);
    const auto stopping = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, kLivenessBound);
}

// A flight model writing on its own thread through WithModule never shows a half-written instant.
TEST_F(PosixHostTest, EveryExchangeSeesOneInstant) {
    IpcUseHost(host);
    std::uint32_t result = 0;
    ASSERT_TRUE(IpcOpen(7, result)) << result;
    std::atomic<bool> stop = false;
    std::thread flight([&] {
        for (std::int64_t v = 1; !stop; ++v)
            server->WithModule([&](FsuipcModule& m) {
                m.WriteValue(0x0574, 4, v);
                m.WriteValue(0x02B4, 4, v);
            });
    });
    for (int i = 0; i < 300; ++i) {
        std::int32_t altitude = -1, speed = -2;
        ASSERT_TRUE(IpcRead(0x0574, 4, &altitude, result));
        ASSERT_TRUE(IpcRead(0x02B4, 4, &speed, result));
        ASSERT_TRUE(IpcProcess(result)) << result;
        ASSERT_EQ(altitude, speed);
    }
    stop = true;
    flight.join();
    IpcClose();
}

}  // namespace
}  // namespace crewcall
