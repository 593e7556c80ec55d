#pragma once

namespace crewcall {

// The project's version as the build names it ("0.1").
const char* ProjectVersion();
// The commit the program was built from, "-dirty" appended when the tree had changes; empty
// when it was not built from a git checkout.
const char* BuildCommit();

}  // namespace crewcall
