/*
 * Works on one shared pair of signals in the calling thread's mask: blocking has to come first for
 * the pending check to find anything.
 */
#include "platform/posix/StopSignalMask.h"

#include <pthread.h>

namespace crewcall {

sigset_t StopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void BlockStopSignals() {
    const sigset_t set = StopSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool StopSignalPending() {
    // sigpending only looks and takes nothing, so a waiting signal is reported again on each call
    // until it is unblocked.
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
}

void UnblockStopSignals() {
    const sigset_t set = StopSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace crewcall
