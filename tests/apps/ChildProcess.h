#pragma once
// One of the built programs run as a child process the way a user's shell would: its own
// environment and working folder, standard output and standard error read apart.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace crewcall {

struct ChildOptions {
    std::vector<std::string> arguments;  // after the program's name
    // Set in the child's environment ("NAME=value"); DISPLAY and WAYLAND_DISPLAY are always
    // removed, so that nothing can open a window on the developer's screen.
    std::vector<std::string> environment{};
    std::filesystem::path workingFolder{};
};

class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const ChildOptions& options);
    ~ChildProcess();  // kills a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Signal(int signal) const;
    // Waits until the child reads the stop signals from a signalfd (the window's event loop opens
    // one as it starts); false when it has not after timeout.
    bool WaitForSignalWatch(std::chrono::milliseconds timeout) const;
    // Reads both streams until the child has closed them and waits for its end; empty when that
    // took longer than timeout (the child is then killed).
    std::optional<int> Finish(std::chrono::milliseconds timeout);
    // Waits for the end without reading; empty when it took longer than timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    const std::string& Out() const { return outText_; }
    const std::string& Err() const { return errText_; }

private:
    pid_t pid_ = -1;
    int pidFd_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
};

// Runs a program to its end (a hang is cut at the liveness bound) and returns its exit status,
// its output in out/err.
struct ProgramRun {
    std::optional<int> status;  // the exit status; empty when it was killed or ran too long
    std::string out;
    std::string err;
};
ProgramRun RunProgram(const std::filesystem::path& program, const ChildOptions& options);

}  // namespace crewcall
