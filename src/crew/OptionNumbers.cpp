#include "crew/OptionNumbers.h"

#include "common/Convert.h"
#include "common/Errors.h"

namespace crewcall {

template <class Convert>
auto OptionNumbers::Read(const TEdit& edit, Convert convert) {
    try {
        auto value = convert(edit.Text());
        reportedText_.erase(&edit);
        return value;
    } catch (const EConvertError& error) {
        const auto [entry, fresh] = reportedText_.try_emplace(&edit, edit.Text());
        if (fresh || entry->second != edit.Text()) {
            entry->second = edit.Text();
            if (context_.report) context_.report(error.what());
        }
        throw;
    }
}

std::int32_t OptionNumbers::Int(const TEdit& edit) { return Read(edit, [](const std::string& text) { return StrToInt(text); }); }

long double OptionNumbers::Float(const TEdit& edit) {
    return Read(edit, [](const std::string& text) { return StrToFloat(text); });
}

}  // namespace crewcall
