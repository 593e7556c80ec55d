#pragma once
// Small helpers the window tests share.
#include <windows.h>

#include <string>

namespace crewcall {

// The text a window shows: its caption, or what its field holds.
inline std::string TextOf(HWND window) {
    std::string text(std::size_t(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(std::size_t(::GetWindowTextA(window, text.data(), int(text.size()))));
    return text;
}

// A settings file of that name in the temporary folder, removed if an earlier run left it.
inline std::string FreshSettingsFile(const char* name) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string file = std::string(folder) + name;
    ::DeleteFileA(file.c_str());
    return file;
}

}  // namespace crewcall
