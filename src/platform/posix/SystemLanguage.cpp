#include "platform/common/VoicePacks.h"

#include <cctype>
#include <cstdlib>

namespace crewcall {

// The language of the user's messages: LC_ALL, then LC_MESSAGES, then LANG ("ru_RU.UTF-8").
std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string language;
        for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)) && language.size() < 3; ++c)
            language += char(std::tolower(static_cast<unsigned char>(*c)));
        return language.size() == 2 ? language : std::string();
    }
    return {};
}

}  // namespace crewcall
