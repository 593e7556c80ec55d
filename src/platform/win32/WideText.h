#pragma once
#include "platform/win32/WindowsApi.h"

#include <string>
#include <string_view>

namespace crewcall {

// UTF-8 text as the system's wide text: what the window shows in words (a Russian pack's phrases
// too) whatever the system's code page.
inline std::wstring WideText(std::string_view text) {
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length > 0 ? length : 0), L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

}  // namespace crewcall
