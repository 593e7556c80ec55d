// Every input stored for a fuzz target, the seed corpus and each input that ever found a fault, fed
// to the target's entry function as the fuzzer would: none may break a rule.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace crewcall::fuzz {

// Test names and failures show the target by its name.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadInput(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stored inputs of a target under kind ("corpus" or "regressions").
std::vector<fs::path> StoredInputs(std::string_view target, const char* kind) {
    std::vector<fs::path> inputs;
    const fs::path folder = fs::path(CREWCALL_FUZZ_INPUTS) / kind / target;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) inputs.push_back(it->path());
    return inputs;
}

class StoredInputsTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(StoredInputsTest, BreakNoRule) {
    const FuzzTarget& target = GetParam();
    const auto corpus = StoredInputs(target.name, "corpus");
    EXPECT_FALSE(corpus.empty()) << "no seed corpus for " << target.name;
    std::vector<fs::path> inputs = corpus;
    for (const fs::path& found : StoredInputs(target.name, "regressions")) inputs.push_back(found);
    for (const fs::path& path : inputs) {
        const std::vector<std::uint8_t> input = ReadInput(path);
        try {
            target.entry(input);
        } catch (const FuzzFinding& finding) {
            ADD_FAILURE() << path << ": " << finding.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, StoredInputsTest, ::testing::ValuesIn(kFuzzTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crewcall::fuzz
