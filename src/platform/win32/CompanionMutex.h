#pragma once
#include "platform/win32/WindowsApi.h"

#include <string>

namespace crewcall {

// The claim of one companion on the simulator of the user's session: a named mutex in the
// session's own namespace, held by its handle for as long as the object lives. The system lets it
// go with the process that held it, so a companion that was killed stops nobody; another user's
// session has a namespace of its own, so companions of different users never meet here.
class CompanionMutex {
public:
    static constexpr const char* kDefaultName = "Local\\crewcall-companion";

    explicit CompanionMutex(const std::string& name = kDefaultName);
    ~CompanionMutex();
    CompanionMutex(const CompanionMutex&) = delete;
    CompanionMutex& operator=(const CompanionMutex&) = delete;

    // Whether a companion that is still running made the mutex first.
    bool HeldByAnother() const { return heldByAnother_; }

private:
    HANDLE mutex_ = nullptr;
    bool heldByAnother_ = false;
};

}  // namespace crewcall
