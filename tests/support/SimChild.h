#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace crewcall {

// The built crewcall-sim as a child process, its output going where the test's goes. Going out
// of scope ends it with stopSignal (SIGTERM: as a user stops it; SIGKILL: as a crash ends it) and
// waits for it.
class SimChild {
public:
    SimChild(const std::vector<std::string>& options, int stopSignal);
    ~SimChild();
    SimChild(const SimChild&) = delete;
    SimChild& operator=(const SimChild&) = delete;

private:
    pid_t pid_ = -1;
    int stopSignal_;
};

}  // namespace crewcall
