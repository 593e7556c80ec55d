// crewcall-replay starting from a settings file, and closing into a copy of it.
#include "replay/ReplayRun.h"
#include "support/SampleTrace.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace crewcall {
namespace {

// Binary mode keeps the \r\n pairs, so the comparison below is byte for byte. A file that cannot
// be opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplaySettings, RunStartsFromTheFileAndClosesIntoACopy) {
    TempSoundFolder sounds({{"Connected.wav", 100}, {"Disconnected.wav", 100}, {"CD_Music_0.wav", 100}});
    const std::filesystem::path settings = sounds.Path() / "start.INI";
    const std::string original = "[Common]\r\nMusicS=1\r\n";  // a CD the run does not have
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the run opens it.
    std::ofstream(settings, std::ios::binary) << original;

    ReplayOptions options{kSampleTrace, sounds.Path().string(), 1, 1000};
    options.settingsFile = settings.string();
    std::ostringstream transcript;
    RunReplay(options, transcript);

    EXPECT_NE(transcript.str().find("0 box There is no audio CD in the drive\n"), std::string::npos) << transcript.str();
    EXPECT_EQ(Read(settings), original);

    // The same trace, sounds and seed without a settings file give no box at all, so the box above
    // comes from starting with the file.
    std::ostringstream firstStart;
    RunReplay(ReplayOptions{kSampleTrace, sounds.Path().string(), 1, 1000}, firstStart);
    EXPECT_EQ(firstStart.str().find("box"), std::string::npos) << firstStart.str();
}

TEST(ReplaySettings, MissingSettingsFileIsRefusedBeforeTheRun) {
    TempSoundFolder sounds({{"Connected.wav", 100}, {"Disconnected.wav", 100}});
    ReplayOptions options{kSampleTrace, sounds.Path().string(), 1, 1000};
    // The folder exists and just the file is absent.
    options.settingsFile = (sounds.Path() / "none.INI").string();
    std::ostringstream transcript;
    EXPECT_THROW(RunReplay(options, transcript), std::runtime_error);
    // An empty transcript shows that the refusal came before the first line of output.
    EXPECT_TRUE(transcript.str().empty());
}

}  // namespace
}  // namespace crewcall
