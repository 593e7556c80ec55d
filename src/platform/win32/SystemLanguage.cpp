#include "platform/common/VoicePacks.h"

#include "platform/win32/WindowsApi.h"

namespace crewcall {

// The language of the user's interface, as two letters.
std::string SystemLanguage() {
    char name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (!::GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, name, sizeof name)) return {};
    return name;
}

}  // namespace crewcall
