// Without XDG_RUNTIME_DIR the runtime folder lies in /tmp, where another user may have taken any
// fixed name first: such names stop nothing.
#include "platform/posix/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

// XDG_RUNTIME_DIR unset while it lives.
class NoXdgRuntime {
public:
    NoXdgRuntime() {
        if (const char* old = ::getenv("XDG_RUNTIME_DIR")) previous_ = old;
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~NoXdgRuntime() {
        if (previous_) ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    }

private:
    std::optional<std::string> previous_;
};

TEST(RuntimeFallback, NamesTakenByOthersOrOpenToThemAreSkipped) {
    const std::string prefix = "/tmp/crewcall-" + std::to_string(::geteuid());
    // Names that sort before any mkdtemp name: a file, a folder open to all, a folder of another user.
    const std::string file = prefix + "-0file", open = prefix + "-0open", theirs = prefix + "-0theirs";
    std::ofstream(file) << "squatted";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0777);
    fs::create_directory(theirs);
    ::chmod(theirs.c_str(), 0700);
    const bool othersFolder = ::chown(theirs.c_str(), 65534, 65534) == 0;
    fs::create_directory(prefix);  // the fixed name of old
    NoXdgRuntime noXdg;

    const std::string folder = PrivateRuntimeFolder();
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_EQ(folder.rfind(prefix + "-", 0), 0u) << folder;
    EXPECT_NE(folder, file);
    EXPECT_NE(folder, open);
    if (othersFolder) {
        EXPECT_NE(folder, theirs);
    }
    // Found again by the next program, not made anew.
    EXPECT_EQ(PrivateRuntimeFolder(), folder);
    EXPECT_EQ(WindowSocketPath("UIPCMAIN"), folder + "/UIPCMAIN");

    for (const std::string& path : {file, open, theirs, prefix}) fs::remove(path);
}

}  // namespace
}  // namespace crewcall
