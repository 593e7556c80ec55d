/*
 * Wraps the ANSI Win32 file calls: listing folders, finding the program's and the user's folders,
 * testing and creating folders, and replacing a file through a temporary one. Small owner classes
 * close handles and delete the temporary file on whichever return path is taken. ReplaceFile and
 * MakeFolder leave the reason for a failed system call in lastFailure_ through Failed, which reads
 * the thread's last error and so must run before another API call can change it.
 */
#include "platform/win32/WinFiles.h"

#include "platform/win32/WindowsApi.h"

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <utility>

namespace crewcall {

namespace {

// Closes a find handle however the listing ends.
class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Owns a CreateFile handle; failure is INVALID_HANDLE_VALUE there, not null, so that value stands
// for "nothing open".
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Forgets the handle even when closing fails, so the destructor's later call does nothing. The
    // result lets a writer treat a failed close as a failed save.
    bool Close() {
        const bool closed = handle_ == INVALID_HANDLE_VALUE || ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Removes the temporary file unless it took the target's place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) ::DeleteFileA(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// "C:\Data\a.ini" gives "C:\Data", a bare "a.ini" gives ".", and "\a.ini" keeps its root as "\".
std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return ".";
    if (cut == 0) return path.substr(0, 1);
    return path.substr(0, cut);
}

// One name a process: a save in another process never takes this one's file.
std::string TemporaryName(const std::string& path) { return path + "." + std::to_string(::GetCurrentProcessId()) + ".tmp"; }

// Writes in pieces of at most 1 MiB and advances by what was really written: 2,500,000 bytes go as
// 1,048,576, 1,048,576 and 402,848. Empty contents succeed without a write.
bool WriteAll(HANDLE file, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(contents.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, contents.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

std::vector<std::string> WinFiles::List(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry{};
    const FindHandle find(::FindFirstFileA(pattern.c_str(), &entry));
    if (!find) return names;
    // FindFirstFileA has already filled entry with the first match, so the name is taken before
    // asking for the next.
    do {
        names.emplace_back(entry.cFileName);
    } while (::FindNextFileA(find.Get(), &entry));
    return names;
}

std::string WinFiles::ExecutablePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        // The returned length leaves out the terminating null when the path fits, and equals the
        // buffer size when it was cut. The buffer then doubles, from 260 to 520 and so on.
        const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        // A path that filled the buffer may have been cut short.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool WinFiles::Failed() {
    const DWORD error = ::GetLastError();
    char text[512] = {};
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                          text, sizeof text, nullptr);
    // A length of 0, when the system has no text for the code, leaves the string empty and leads
    // to the numeric fallback, such as "error 5".
    lastFailure_.assign(text, length);
    while (!lastFailure_.empty() && (lastFailure_.back() == '\n' || lastFailure_.back() == '\r' || lastFailure_.back() == '.'))
        lastFailure_.pop_back();
    if (lastFailure_.empty()) lastFailure_ = "error " + std::to_string(error);
    return false;
}

bool WinFiles::ReplaceFile(const std::string& path, const std::string& contents) {
    // The move would not refuse it where the user's rights reach past the attribute.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        // Said in words: not every system has a text for this code.
        lastFailure_ = "the file is read-only";
        return false;
    }
    // Beside the target, so the move stays on one volume and is a rename.
    TemporaryFile temporary(TemporaryName(path));
    // Declared after temporary, so on an early return the handle closes first and the file can
    // then be deleted. The share mode of 0 keeps others from opening it meanwhile.
    FileHandle file(::CreateFileA(temporary.Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Failed();
    // The order matters: the data reaches the disk before the rename, and the handle must be
    // closed because an unshared open file cannot be moved.
    if (!WriteAll(file.Get(), contents) || !::FlushFileBuffers(file.Get()) || !file.Close()) return Failed();
    if (!::MoveFileExA(temporary.Path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Failed();
    // The temporary name no longer exists after the move, so the destructor has nothing left to
    // delete.
    temporary.Keep();
    return true;
}

void WinFiles::RemoveTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    WIN32_FIND_DATAA entry{};
    // The pattern follows the shape TemporaryName builds, with the process number as the wildcard.
    const FindHandle find(::FindFirstFileA((path + ".*.tmp").c_str(), &entry));
    if (!find) return;
    do {
        // The listing gives bare names, so the folder is put back in front before deleting.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileA((folder + "\\" + entry.cFileName).c_str());
    } while (::FindNextFileA(find.Get(), &entry));
}

bool WinFiles::IsInstalledProgramFolder(const std::string& folder) {
    char full[MAX_PATH] = {};
    if (!::GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr)) return false;
    // The closing backslash on both sides makes the prefix end at a folder boundary: "C:\Program
    // Files" itself matches, "C:\Program Files Old" does not.
    const std::string path = std::string(full) + "\\";
    for (const int system : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86, CSIDL_WINDOWS}) {
        char place[MAX_PATH] = {};
        // A place the system cannot name is passed over and the others still count.
        if (::SHGetFolderPathA(nullptr, system, nullptr, SHGFP_TYPE_CURRENT, place) != S_OK) continue;
        const std::string prefix = std::string(place) + "\\";
        // The length check comes first because the comparison reads prefix.size() characters of
        // path.
        if (path.size() >= prefix.size() && ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path.c_str(), int(prefix.size()),
                                                             prefix.c_str(), int(prefix.size())) == CSTR_EQUAL)
            return true;
    }
    return false;
}

bool WinFiles::CanWriteIn(const std::string& folder) {
    const std::string probe = folder + "\\crewcall-write-test." + std::to_string(::GetCurrentProcessId()) + ".tmp";
    // CREATE_NEW refuses a name that already exists, so the probe cannot overwrite a file.
    const FileHandle file(::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return bool(file);
}

bool WinFiles::MakeFolder(const std::string& folder) {
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return attributes & FILE_ATTRIBUTE_DIRECTORY;
    const std::string parent = FolderOf(folder);
    // Missing parents are made from the top down. The recursion ends at an existing folder, at a
    // root that is its own parent, or at "." for a bare name.
    if (parent != folder && parent != "." && !MakeFolder(parent)) return false;
    // Another process may create the folder after the attributes were read, so "already exists"
    // counts as success.
    return ::CreateDirectoryA(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS || Failed();
}

// Only composes the path; the folder is not created here.
std::string WinFiles::UserFolder() {
    char folder[MAX_PATH] = {};
    if (::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return {};
    return std::string(folder) + "\\crewcall";
}

}  // namespace crewcall
