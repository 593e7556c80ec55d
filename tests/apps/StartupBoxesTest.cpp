// The boxes a user meets when the window opens, counted on the standard error of a window that
// writes its picture and ends (Qt's offscreen platform, SDL's dummy sound device): none for a
// whole sound set wherever it lies, one for a set with gaps, one that says what to do for no set.
#include "platform/common/SoundCheck.h"
#include "apps/ChildProcess.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The boxes the program printed: each starts a line with the program's name.
std::vector<std::string> Boxes(const std::string& err) {
    std::vector<std::string> boxes;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("crewcall: ", 0) == 0)
            boxes.push_back(line);
        else if (!boxes.empty())
            boxes.back() += "\n" + line;
    }
    return boxes;
}

enum class SoundSet { Whole, Gaps, None };
enum class Where { WorkingFolder, Option };

struct BoxCase {
    SoundSet set;
    Where where;
    std::vector<std::string> boxes;  // a part of each box's text, in order
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << (c.set == SoundSet::Whole ? "whole" : c.set == SoundSet::Gaps ? "gaps" : "none") << " set "
         << (c.where == Where::Option ? "given with --sounds" : "in the working folder");
}

class StartupBoxesTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StartupBoxesTest, TheUserMeetsTheBoxesTheSoundSetCallsFor) {
    const BoxCase& c = GetParam();
    TempSoundFolder sounds;
    std::vector<std::string> names = CatalogueSoundNames();
    if (c.set == SoundSet::Gaps) names.erase(names.begin(), names.begin() + 2);
    if (c.set != SoundSet::None)
        for (const std::string& name : names) sounds.Add(name, 20);
    const TempSoundFolder home;
    const TempSoundFolder elsewhere;

    ChildOptions options;
    options.arguments = {"--screenshot", (home.Path() / "shot.png").string()};
    if (c.where == Where::Option) options.arguments.insert(options.arguments.begin(), {"--sounds", sounds.Path().string()});
    options.workingFolder = c.where == Where::Option ? elsewhere.Path() : sounds.Path();
    options.environment = {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy", "HOME=" + home.Path().string(),
                           "XDG_CONFIG_HOME=" + (home.Path() / "config").string(),
                           "XDG_RUNTIME_DIR=" + home.Path().string()};
    ChildProcess program(fs::path(CREWCALL_BINARY_DIR) / "apps" / "crewcall", options);
    ASSERT_EQ(program.Finish(120s), 0) << program.Err();

    const std::vector<std::string> boxes = Boxes(program.Err());
    ASSERT_EQ(boxes.size(), c.boxes.size()) << program.Err();
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_NE(boxes[i].find(c.boxes[i]), std::string::npos) << boxes[i];
}

INSTANTIATE_TEST_SUITE_P(
    SoundSets, StartupBoxesTest,
    ::testing::Values(BoxCase{SoundSet::Whole, Where::Option, {}}, BoxCase{SoundSet::Whole, Where::WorkingFolder, {}},
                      BoxCase{SoundSet::Gaps, Where::Option, {"2 of the recordings the companion plays are missing"}},
                      BoxCase{SoundSet::None, Where::WorkingFolder, {"No sound set was found"}}));

}  // namespace
}  // namespace crewcall
