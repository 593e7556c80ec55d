#pragma once
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace crewcall {

// A fresh temporary folder used as XDG_RUNTIME_DIR while it lives, so the module sockets of a
// test are its own. The previous value comes back afterwards.
class PrivateRuntime {
public:
    PrivateRuntime() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crewcall-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        if (const char* old = ::getenv("XDG_RUNTIME_DIR")) previous_ = old;
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~PrivateRuntime() {
        if (previous_)
            ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateRuntime(const PrivateRuntime&) = delete;
    PrivateRuntime& operator=(const PrivateRuntime&) = delete;

    const std::string& Path() const { return path_; }
    std::string Folder() const { return path_ + "/crewcall"; }

private:
    std::string path_;
    std::optional<std::string> previous_;
};

}  // namespace crewcall
