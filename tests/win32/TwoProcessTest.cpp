// The two Windows programs as a user runs them, each a process of its own: crewcall-sim.exe serves
// the module window, crewcall.exe (copied into a fresh folder that holds its sounds) opens its
// window, and the timer is enabled by a click on its button. The stand-in's own report says what
// the companion did to the module.

#include "WorkingFolder.h"
#include "platform/common/SoundCheck.h"

#include "platform/win32/WindowsApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace crewcall {
namespace {

using WallClock = std::chrono::steady_clock;

// The folder of the built programs, beside the test program's own folder.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    folder.erase(folder.find_last_of('\\'));  // tests\win32
    folder.erase(folder.find_last_of('\\'));
    folder.erase(folder.find_last_of('\\'));
    return folder + "\\apps\\";
}

class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle() {
        if (handle_) ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// A program started in a folder; ended by force when the test is done with it. With capture, its
// standard output can be read line by line.
class ChildProcess {
public:
    ChildProcess(const std::string& commandLine, const std::string& folder, bool capture) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE write = nullptr;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (capture) {
            HANDLE read = nullptr;
            if (!::CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("cannot make a pipe");
            ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
            output_ = std::make_unique<Handle>(read);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdOutput = write;
            startup.hStdError = write;
        }
        std::string line = commandLine;
        PROCESS_INFORMATION info{};
        const BOOL started = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, capture, CREATE_NO_WINDOW,
                                              nullptr, folder.c_str(), &startup, &info);
        if (write) ::CloseHandle(write);
        if (!started) throw std::runtime_error("cannot start " + commandLine);
        ::CloseHandle(info.hThread);
        process_ = std::make_unique<Handle>(info.hProcess);
        id_ = info.dwProcessId;
    }
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD Id() const { return id_; }
    bool Running() const { return ::WaitForSingleObject(process_->Get(), 0) == WAIT_TIMEOUT; }
    bool WaitForExit(DWORD ms) const { return ::WaitForSingleObject(process_->Get(), ms) == WAIT_OBJECT_0; }
    void Kill() {
        if (Running()) {
            ::TerminateProcess(process_->Get(), 1);
            WaitForExit(5000);
        }
    }
    // Reads output until a line holding text arrives or the time is up; true when it came.
    bool WaitForLine(const std::string& text, std::chrono::seconds limit) {
        const auto deadline = WallClock::now() + limit;
        while (WallClock::now() < deadline) {
            if (seen_.find(text) != std::string::npos) return true;
            DWORD waiting = 0;
            if (!::PeekNamedPipe(output_->Get(), nullptr, 0, nullptr, &waiting, nullptr)) return false;
            if (waiting == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            char chunk[512];
            DWORD got = 0;
            if (!::ReadFile(output_->Get(), chunk, sizeof chunk, &got, nullptr)) return false;
            seen_.append(chunk, got);
        }
        return seen_.find(text) != std::string::npos;
    }
    const std::string& Output() const { return seen_; }

private:
    std::unique_ptr<Handle> process_;
    std::unique_ptr<Handle> output_;
    DWORD id_ = 0;
    std::string seen_;
};

// The top-level windows of a process of one class.
std::vector<HWND> WindowsOf(DWORD process, const char* className) {
    struct Search {
        DWORD process;
        const char* className;
        std::vector<HWND> found;
    } search{process, className, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            char name[64] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (owner == s.process && std::string(name) == s.className && ::IsWindowVisible(window))
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls until the process shows this many windows of the class, or the time is up.
std::vector<HWND> WaitForWindows(DWORD process, const char* className, std::size_t count, std::chrono::seconds limit) {
    const auto deadline = WallClock::now() + limit;
    std::vector<HWND> found = WindowsOf(process, className);
    while (found.size() < count && WallClock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        found = WindowsOf(process, className);
    }
    return found;
}

constexpr const char* kMainWindowClass = "CrewcallMainWindow";
constexpr const char* kBoxClass = "#32770";

using TwoProcessTest = WorkingFolderTest;

TEST_F(TwoProcessTest, CompanionFliesWithTheStandInAndOutlivesIt) {
    const std::string apps = ProgramFolder();
    ASSERT_TRUE(::CopyFileA((apps + "crewcall.exe").c_str(), (folder + "\\crewcall.exe").c_str(), FALSE));
    // A whole sound set of short silences: a set that lacks recordings is told in a box at start.
    for (const std::string& sound : CatalogueSoundNames()) {
        for (std::size_t slash = sound.find('\\'); slash != std::string::npos; slash = sound.find('\\', slash + 1))
            ::CreateDirectoryA(sound.substr(0, slash).c_str(), nullptr);
        WriteSilence(sound, 100);
    }
    ::CreateDirectoryA("Airline", nullptr);
    ::CreateDirectoryA("Aircraft", nullptr);
    WriteSilence("Airline\\Test Air.wav", 100);
    WriteSilence("Aircraft\\Test Jet.wav", 100);

    ChildProcess sim("\"" + apps + "crewcall-sim.exe\" --seed 1", folder, true);
    ASSERT_TRUE(sim.WaitForLine("serving UIPCMAIN", std::chrono::seconds(60))) << sim.Output();
    ChildProcess companion("\"" + folder + "\\crewcall.exe\"", folder, false);
    const std::vector<HWND> windows = WaitForWindows(companion.Id(), kMainWindowClass, 1, std::chrono::seconds(60));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(WaitForWindows(companion.Id(), kBoxClass, 1, std::chrono::seconds(3)).empty()) << "a box at start";
    const HWND enable = ::FindWindowExA(windows[0], nullptr, "Button", "Enable Timer");
    ASSERT_NE(enable, nullptr);
    ::PostMessageA(enable, BM_CLICK, 0, 0);

    // Connected, its hot keys claimed, and reading the flight ten times a second.
    EXPECT_TRUE(sim.WaitForLine("companion connected", std::chrono::seconds(60))) << sim.Output();
    EXPECT_TRUE(sim.WaitForLine("companion keys", std::chrono::seconds(30))) << sim.Output();
    // Two hundred exchanges take 20 s at ten a second; the wait is ten times that, for a busy machine.
    EXPECT_TRUE(sim.WaitForLine("companion exchanges 200", std::chrono::seconds(200))) << sim.Output();
    EXPECT_TRUE(WindowsOf(companion.Id(), kBoxClass).empty()) << "a box while flying";

    // The simulator goes away: the companion says so once and keeps running.
    sim.Kill();
    const std::vector<HWND> boxes = WaitForWindows(companion.Id(), kBoxClass, 1, std::chrono::seconds(30));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(WaitForWindows(companion.Id(), kBoxClass, 2, std::chrono::seconds(3)).size(), boxes.size());
    EXPECT_TRUE(companion.Running());

    // Closing: the box, then the window; the settings land beside the program.
    for (const HWND box : boxes) ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    ::PostMessageA(windows[0], WM_CLOSE, 0, 0);
    EXPECT_TRUE(companion.WaitForExit(30000));
    EXPECT_NE(::GetFileAttributesA("crewcall.INI"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace crewcall
