// Sound-name resolution: whatever the name, what it resolves to lies inside the sound folder, and
// a name holding a control character or climbing out of the folder reaches no file system.
#include "FuzzTargets.h"
#include "platform/common/SoundPath.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace crewcall::fuzz {

namespace {

namespace fs = std::filesystem;

// A small sound set for this process, with a file beside it that no name may reach.
class SoundSet {
public:
    SoundSet() : root_(fs::temp_directory_path() / ("crewcall-fuzz-sounds-" + std::to_string(::getpid()))) {
        for (const char* name : {"sounds/Connected.wav", "sounds/PA/PA_Boarding.wav", "sounds/pa/Other.WAV",
                                 "sounds/Numbers/NM_0001.wav", "outside.wav"}) {
            fs::create_directories((root_ / name).parent_path());
            std::ofstream(root_ / name) << "x";
        }
    }
    ~SoundSet() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;
    fs::path Folder() const { return root_ / "sounds"; }

private:
    fs::path root_;
};

bool HoldsControl(const std::string& name) {
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

void SoundNames(std::span<const std::uint8_t> input) {
    static const SoundSet set;
    const std::string name(reinterpret_cast<const char*>(input.data()), input.size());
    const char* why = WhySoundNameIsRefused(name);
    Require(!HoldsControl(name) || why, "a name holding a control character is refused");
    const auto path = ResolveSoundPath(set.Folder(), name);
    if (!path) return;
    Require(!why, "a refused name resolves to nothing");
    const fs::path inside = fs::weakly_canonical(*path).lexically_relative(fs::weakly_canonical(set.Folder()));
    Require(!inside.empty() && *inside.begin() != "..", "a name resolves inside the sound folder");
}

}  // namespace crewcall::fuzz
