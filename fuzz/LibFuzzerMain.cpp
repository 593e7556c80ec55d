// The libFuzzer entry of one target, chosen when it is built (CREWCALL_FUZZ_ENTRY). A broken rule
// is printed and ends the run as a crash, so that libFuzzer keeps the input.
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        crewcall::fuzz::CREWCALL_FUZZ_ENTRY({data, size});
    } catch (const crewcall::fuzz::FuzzFinding& finding) {
        std::fprintf(stderr, "fuzz finding: %s\n", finding.what.c_str());
        std::abort();
    }
    return 0;
}
