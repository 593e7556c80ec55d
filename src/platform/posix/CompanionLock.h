#pragma once
#include "platform/posix/UniqueFd.h"

#include <optional>
#include <string>

namespace crewcall {

// The claim of one companion on the simulator its link reaches: the file "companion.lock" in the
// user's private runtime folder, where the simulator's module window lives, locked with flock for
// as long as the object lives. The system lets the lock go with the process that held it, so a
// companion that was killed leaves nothing that stops the next. Each user has a folder of their
// own, so companions of different users never meet here.
class CompanionLock {
public:
    static constexpr const char* kFileName = "companion.lock";

    // Tries to take the lock in folder at once, never waiting for another holder.
    explicit CompanionLock(const std::string& folder);
    CompanionLock(const CompanionLock&) = delete;
    CompanionLock& operator=(const CompanionLock&) = delete;

    // Whether another companion holds the lock.
    bool HeldByAnother() const { return heldByAnother_; }
    // The process number the holder wrote into the file, when it could be read.
    std::optional<long> OtherProcess() const { return otherProcess_; }
    // Why there is no lock at all (the file cannot be made or locked); empty when there is one or
    // another holds it. Without a lock the companion runs as it would alone.
    const std::string& Problem() const { return problem_; }

private:
    UniqueFd fd_;
    bool heldByAnother_ = false;
    std::optional<long> otherProcess_;
    std::string problem_;
};

}  // namespace crewcall
