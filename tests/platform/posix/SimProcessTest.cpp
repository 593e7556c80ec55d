// The protocol across two processes: the built crewcall-sim serves, this process is the client.

#include "link/IpcClient.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/PosixWire.h"
#include "platform/posix/UniqueFd.h"
#include "platform/virtual/VirtualClock.h"
#include "PrivateRuntime.h"
#include "support/Liveness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Starts the simulator program as a child process and checks, through the client calls, what it
// serves, what it refuses and how it ends. A private runtime folder in the environment, inherited
// by the child, is where both sides meet. A test spawns the child, waits for its ready line on a
// pipe, opens the link, queues reads and has one process call fill them. The child must be reaped
// through a stop or a wait before its exit status can be judged.
extern char** environ;

namespace crewcall {
namespace {

// crewcall-sim as a child process, its standard output read through a pipe.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& options) {
        int out[2];
        // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on its
        // standard output doesn't inherit the flag and stays open.
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> args = {CREWCALL_BINARY_DIR "/apps/crewcall-sim"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not change or go away before
        // the spawn. The list has to end in a null pointer.
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
        // posix_spawn returns its error number directly; it is checked only now so that the file
        // actions and the write end are released either way.
        if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    }
    ~SimProcess() {
        // Wait sets pid_ to -1 once the child is reaped, so a test that has already collected the
        // status sends no second signal here.
        if (pid_ > 0) Stop(SIGKILL);
        ::close(out_);
    }

    // Reads the output until the ready line; false when the process ended or took too long.
    bool WaitReady() {
        const auto deadline = std::chrono::steady_clock::now() + kLivenessBound;
        while (std::chrono::steady_clock::now() < deadline) {
            // One read may end in the middle of a line, so the marker counts only once the text
            // received so far ends in a newline.
            if (output_.find("crewcall-sim: serving") != std::string::npos && output_.back() == '\n') return true;
            pollfd wait{out_, POLLIN, 0};
            // The 100 ms limit brings a silent child back to the deadline check.
            if (::poll(&wait, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t got = ::read(out_, buffer, sizeof buffer);
            // Zero means end of file: this process closed its own write end, so a child that exits
            // early is noticed here without waiting for the deadline.
            if (got <= 0) return false;
            output_.append(buffer, std::size_t(got));
        }
        return false;
    }

    // Sends the signal and returns the exit status.
    int Stop(int signal) {
        ::kill(pid_, signal);
        return Wait();
    }
    // Blocks until the child ends and returns the raw waitpid status, to be taken apart with
    // WIFEXITED and WEXITSTATUS.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    const std::string& Output() const { return output_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

class SimProcessTest : public ::testing::Test {
protected:
    void SetUp() override { IpcUseHost(host); }
    void TearDown() override { IpcClose(); }

    // Declared first so that the environment variable is set before the host is built and before a
    // test spawns its child; destroyed last, so the folder outlives the host.
    PrivateRuntime runtime;
    VirtualClock clock;
    PosixIpcHost host{clock};
    std::uint32_t result = 0xFFFF;
};

TEST_F(SimProcessTest, ReadsVersionWordsAndTraceValues) {
    const std::string tracePath = runtime.Path() + "/flight.csv";
    std::ofstream(tracePath) << "# parked at the gate\nms,Altitude,OnGround,Throttle\n0,1234,1,-4096\n";
    SimProcess sim({"--trace", tracePath});
    ASSERT_TRUE(sim.WaitReady()) << sim.Output();

    ASSERT_TRUE(IpcOpen(7, result)) << result;
    std::uint32_t moduleVersion = 0, simulatorWord = 0;
    std::int32_t altitude = 0;
    std::int16_t onGround = 0, throttle = 0;
    // IpcRead only queues a request, and the variables get their values in IpcProcess, so they
    // must stay alive until then.
    ASSERT_TRUE(IpcRead(0x3304, 4, &moduleVersion, result));
    ASSERT_TRUE(IpcRead(0x3308, 4, &simulatorWord, result));
    ASSERT_TRUE(IpcRead(0x0574, 4, &altitude, result));
    ASSERT_TRUE(IpcRead(0x0366, 2, &onGround, result));
    ASSERT_TRUE(IpcRead(0x088C, 2, &throttle, result));
    ASSERT_TRUE(IpcProcess(result)) << result;
    EXPECT_GE(moduleVersion, 0x19980005u);
    EXPECT_EQ(simulatorWord, 0xFADE0007u);
    EXPECT_EQ(altitude, 1234);
    EXPECT_EQ(onGround, 1);
    // A negative 16-bit value shows that the sign survives the way from the trace text to the
    // client.
    EXPECT_EQ(throttle, -4096);
    IpcClose();

    const int status = sim.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(std::filesystem::exists(runtime.Folder() + "/UIPCMAIN"));
}

TEST_F(SimProcessTest, SimulatorWindowOfVersionSix) {
    SimProcess sim({"--sim-version", "6", "--class", "FS98MAIN"});
    ASSERT_TRUE(sim.WaitReady()) << sim.Output();
    // Nothing answers to the usual name, so the opens below have to find the module under
    // FS98MAIN.
    EXPECT_EQ(host.FindWindowEx("UIPCMAIN"), 0u);
    EXPECT_FALSE(IpcOpen(7, result));
    EXPECT_EQ(result, IpcWrongSimulator);
    EXPECT_TRUE(IpcOpen(6, result)) << result;
}

TEST_F(SimProcessTest, ModuleGoneFailsTheSendAndRemovesTheMappingOnClose) {
    SimProcess sim({});
    ASSERT_TRUE(sim.WaitReady()) << sim.Output();
    ASSERT_TRUE(IpcOpen(0, result)) << result;
    sim.Stop(SIGINT);
    std::uint8_t byte = 0;
    // Queuing succeeds even with the module gone; the failure appears only when IpcProcess sends.
    ASSERT_TRUE(IpcRead(0x0280, 1, &byte, result));
    EXPECT_FALSE(IpcProcess(result));
    EXPECT_EQ(result, IpcSendFailed);
    // Nine attempts with their pauses, all in virtual time.
    EXPECT_EQ(clock.NowMs(), 100 + 8 * 100);

    char name[64];
    // The process id in hexadecimal limits the search to this process's mappings: id 4660 gives
    // "/crewcall-FsasmLib:IPC:1234:". Directory entries lack the leading slash, hence name + 1
    // below.
    std::snprintf(name, sizeof name, "/crewcall-FsasmLib:IPC:%X:", unsigned(::getpid()));
    IpcClose();
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm"))
        EXPECT_NE(entry.path().filename().string().rfind(name + 1, 0), 0u) << entry.path();
}

// A client that sends without ever reading its replies neither stalls the module nor its end.
// How soon it ends is ResponseTimesBench's figure.
TEST_F(SimProcessTest, EndsOnSigtermDespiteAClientThatNeverReads) {
    SimProcess sim({});
    ASSERT_TRUE(sim.WaitReady()) << sim.Output();
    // Non-blocking, so a full queue gives EAGAIN instead of stalling the test itself.
    UniqueFd greedy(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = runtime.Folder() + "/UIPCMAIN";
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(greedy.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const WireRequest request{};
    // EAGAIN merely drops that request and the loop goes on; another error ends it. MSG_NOSIGNAL
    // turns a closed peer into an error code, where SIGPIPE would kill the test program.
    for (int i = 0; i < 20000; ++i)
        if (::send(greedy.Get(), &request, sizeof request, MSG_NOSIGNAL) < 0 && errno != EAGAIN) break;
    ASSERT_TRUE(IpcOpen(0, result)) << result;  // the others are still served
    IpcClose();
    const auto stopping = std::chrono::steady_clock::now();
    // The greedy socket is still open here, since it closes only at the end of the test.
    const int status = sim.Stop(SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, kLivenessBound);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(SimProcessTest, StopsByItselfAfterTheGivenTime) {
    SimProcess sim({"--for", "0.1"});
    ASSERT_TRUE(sim.WaitReady()) << sim.Output();
    // No signal is sent, so the zero status comes from the child's own orderly end.
    const int status = sim.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(std::filesystem::exists(runtime.Folder() + "/UIPCMAIN"));
}

TEST_F(SimProcessTest, RefusesAMalformedTrace) {
    const std::string tracePath = runtime.Path() + "/bad.csv";
    std::ofstream(tracePath) << "ms,NoSuchField\n0,1\n";
    SimProcess sim({"--trace", tracePath});
    EXPECT_FALSE(sim.WaitReady());
    const int status = sim.Wait();
    // Status 1 stands for a bad trace, while an unknown variant gives 2, so the two refusals can
    // be told apart.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

TEST_F(SimProcessTest, FliesTheBuiltInFlightWithoutATrace) {
    SimProcess sim({"--seed", "3"});
    ASSERT_TRUE(sim.WaitReady()) << sim.Output();
    ASSERT_TRUE(IpcOpen(7, result)) << result;
    std::int32_t altitude = 0, groundAltitude = 0;
    std::int16_t parkingBrake = 0, onGround = 0;
    ASSERT_TRUE(IpcRead(0x0574, 4, &altitude, result));
    ASSERT_TRUE(IpcRead(0x0020, 4, &groundAltitude, result));
    ASSERT_TRUE(IpcRead(0x0BC8, 2, &parkingBrake, result));
    ASSERT_TRUE(IpcRead(0x0366, 2, &onGround, result));
    ASSERT_TRUE(IpcProcess(result)) << result;
    // Cold at the gate, the parking brake set, waiting for a companion's hot keys.
    EXPECT_EQ(altitude, 192);
    // This value carries a factor of 256, 190 being read as 48640, so it can't be compared
    // directly with the altitude above.
    EXPECT_EQ(groundAltitude, 190 * 256);
    EXPECT_EQ(parkingBrake, 32767);
    EXPECT_EQ(onGround, 1);
}

TEST_F(SimProcessTest, RefusesAnUnknownVariant) {
    SimProcess sim({"--variant", "belly-landing"});
    EXPECT_FALSE(sim.WaitReady());
    const int status = sim.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

}  // namespace
}  // namespace crewcall
