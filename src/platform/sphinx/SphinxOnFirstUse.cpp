/*
 * Looks for the model's three parts and, when they are all there, returns a recogniser that builds
 * its SphinxRecogniser later, from its own copy of the folder's path.
 */
#include "platform/sphinx/SphinxOnFirstUse.h"

#include "platform/sphinx/SphinxRecogniser.h"

#include <filesystem>
#include <system_error>

namespace crewcall {

std::unique_ptr<LazyRecogniser> SphinxOnFirstUse(const std::string& modelFolder, std::string& whyNot) {
    const std::filesystem::path folder(modelFolder);
    for (const char* part : {"en-us", "cmudict-en-us.dict", "en-us-phone.lm.bin"}) {
        std::error_code error;
        // With an error code, exists returns false instead of throwing, so a folder that cannot be
        // searched is also told as a missing part.
        if (!std::filesystem::exists(folder / part, error)) {
            whyNot = "no speech model in " + modelFolder + " (" + part + " is missing)";
            return nullptr;
        }
    }
    return std::make_unique<LazyRecogniser>([modelFolder] { return std::unique_ptr<SpeechRecogniser>(std::make_unique<SphinxRecogniser>(modelFolder)); });
}

}  // namespace crewcall
