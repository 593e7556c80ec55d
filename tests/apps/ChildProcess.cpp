/*
 * Starts a program with its two output streams on pipes and follows it to its end through a pidfd.
 * Finish drains both pipes, then hands over to WaitForExit, which reaps the child and sets pid_ to
 * -1. From then on Signal and the destructor leave that number alone. RunProgram joins these steps
 * for a caller who wants just the result.
 */
#include "apps/ChildProcess.h"
#include "support/Liveness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace crewcall {

namespace {

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    auto replaced = [&](const std::string& entry) {
        // The name keeps its "=", so an override of HOMEDIR does not also drop the inherited HOME.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        return name == "DISPLAY=" || name == "WAYLAND_DISPLAY=" ||
               std::any_of(overrides.begin(), overrides.end(), [&](const std::string& o) { return o.rfind(name, 0) == 0; });
    };
    for (char** entry = environ; *entry; ++entry)
        if (!replaced(*entry)) result.emplace_back(*entry);
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

// The pointers lead into the strings of words, which must outlive them unchanged; the closing null
// is how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const ChildOptions& options) {
    int out[2];
    int err[2];
    // Close-on-exec keeps the pipes' own descriptors out of the child; the copies made by dup2
    // below do not inherit the flag and stay open as its output.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    std::vector<std::string> args{program.string()};
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> env = ChildEnvironment(options.environment);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    // The folder change runs before the program is looked up, so a relative path counts from
    // workingFolder. Failure comes back as the return value, not in errno.
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    // The parent's write ends must go too: while one is open, the pipe never reports its end and
    // Finish would run into its timeout.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(spawned));
    // A pidfd can be polled with a timeout, which waitpid does not offer.
    pidFd_ = int(::syscall(SYS_pidfd_open, pid_, 0));
    if (pidFd_ < 0) throw std::runtime_error("pidfd_open");
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    CloseFd(pidFd_);
    CloseFd(out_);
    CloseFd(err_);
}

// Only a child still running: a number of -1 would signal every process the user may signal.
void ChildProcess::Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
}

// Linux lists a "sigmask:" line in fdinfo only for a signalfd, so finding one shows the watch is
// open. Errors from a descriptor or process that has gone just lead to another round until the
// deadline.
bool ChildProcess::WaitForSignalWatch(std::chrono::milliseconds timeout) const {
    const std::filesystem::path fds = "/proc/" + std::to_string(pid_) + "/fdinfo";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
            std::ifstream info(it->path());
            for (std::string line; std::getline(info, line);)
                if (line.rfind("sigmask:", 0) == 0) return true;
        }
        ::usleep(5000);  // a poll for the child's start, not a timing
    }
    return false;
}

// Both pipes are read in turn as data comes: waiting on one alone could leave the child blocked on
// the other once that is full. After a timeout the text read so far remains, and the child runs on
// until the destructor kills it.
std::optional<int> ChildProcess::Finish(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (out_ >= 0 || err_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        // poll skips a negative descriptor and reports no events for it, so a closed stream can
        // keep its place.
        pollfd streams[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (::poll(streams, 2, int(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN: a hang-up without data must reach read, whose 0
            // closes the stream.
            if (!streams[i].revents) continue;
            int& fd = i == 0 ? out_ : err_;
            char buffer[4096];
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) CloseFd(fd);
            else (i == 0 ? outText_ : errText_).append(buffer, std::size_t(got));
        }
    }
    // The exit gets only what is left of the same timeout; WaitForExit raises a negative rest to
    // 0.
    return WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
}

// Returns the raw wait status, to be decoded with WIFEXITED and its kin. A second call after the
// child was reaped gives empty.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    pollfd ended{pidFd_, POLLIN, 0};
    if (::poll(&ended, 1, int(std::max<std::int64_t>(0, timeout.count()))) <= 0) return std::nullopt;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once reaped, the number may be given to another process, so it must not be signalled again.
    pid_ = -1;
    return status;
}

ProgramRun RunProgram(const std::filesystem::path& program, const ChildOptions& options) {
    ChildProcess child(program, options);
    const std::optional<int> status = child.Finish(kLivenessBound);
    ProgramRun run{std::nullopt, child.Out(), child.Err()};
    // An exit with 2 arrives as raw status 512 and becomes 2 here; death by a signal leaves the
    // status empty.
    if (status && WIFEXITED(*status)) run.status = WEXITSTATUS(*status);
    return run;
}

}  // namespace crewcall
