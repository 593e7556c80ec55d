/*
 * Starts the simulator program on construction, and signals and reaps it on destruction. If the
 * start fails the constructor throws, so the destructor never signals the unset pid.
 */
#include "support/SimChild.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

extern char** environ;

namespace crewcall {

SimChild::SimChild(const std::vector<std::string>& options, int stopSignal) : stopSignal_(stopSignal) {
    std::vector<std::string> args = {CREWCALL_BINARY_DIR "/apps/crewcall-sim"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // The pointers refer into args, which must stay unchanged until the spawn returns.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
}

SimChild::~SimChild() {
    ::kill(pid_, stopSignal_);
    // Waiting also reaps the child, so no zombie is left.
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

}  // namespace crewcall
