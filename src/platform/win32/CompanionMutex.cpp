#include "platform/win32/CompanionMutex.h"

namespace crewcall {

CompanionMutex::CompanionMutex(const std::string& name) {
    mutex_ = ::CreateMutexA(nullptr, FALSE, name.c_str());
    // The handle of an object that was there before comes with ERROR_ALREADY_EXISTS. A mutex that
    // cannot be made at all (the name taken by an object of another kind, or one we may not open)
    // claims nothing: the companion runs as it would alone rather than be stopped by it.
    heldByAnother_ = mutex_ && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

CompanionMutex::~CompanionMutex() {
    if (mutex_) ::CloseHandle(mutex_);
}

}  // namespace crewcall
