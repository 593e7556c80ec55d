#pragma once
#include <signal.h>

namespace crewcall {

// SIGINT and SIGTERM, the two signals that ask a program to end, held pending so that the program
// ends at a point of its own choosing: its window closed, its temporary files removed.

// SIGINT and SIGTERM.
sigset_t StopSignalSet();

// Blocks both in the calling thread. Called at the start of main, before any thread exists, so
// that every thread inherits the mask and no library's thread takes them.
void BlockStopSignals();

// Whether one of them has arrived and waits.
bool StopSignalPending();

// Unblocks both: a pending one then ends the program as it would have at once, so that the
// program's parent sees it ended by that signal.
void UnblockStopSignals();

}  // namespace crewcall
