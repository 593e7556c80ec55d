/*
 * Turns a list file into utterances whose samples are already decoded. One pass over the lines
 * checks the time, its order and the path, then hands the path to ReadSpeechFile. Whatever is
 * wrong with a line ends in Refuse, which puts the list's name and the line number before the
 * reason.
 */
#include "replay/UtteranceList.h"

#include "common/QuotedText.h"
#include "replay/SpeechFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace crewcall {

namespace {

// Far beyond any flight: a time past it is a mistake.
constexpr std::int64_t kLatestMs = 48LL * 3600 * 1000;

[[noreturn]] void Refuse(const std::string& listFile, int lineNo, const std::string& why) {
    throw std::runtime_error(listFile + ":" + std::to_string(lineNo) + ": " + why);
}

// from_chars skips no blanks and takes no plus sign, and the end check turns away trailing text:
// "1500" passes, "1500 " and "1.5" do not. A minus sign does parse, hence the test for ms < 0.
std::int64_t ParseMs(const std::string& text, const std::string& listFile, int lineNo) {
    std::int64_t ms = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    if (error != std::errc() || end != text.data() + text.size() || ms < 0 || ms > kLatestMs)
        Refuse(listFile, lineNo, "the time " + QuotedText(text) + " is no whole number of milliseconds from 0 to 48 hours");
    return ms;
}

}  // namespace

std::vector<TimedUtterance> ReadUtteranceList(const std::string& listFile) {
    std::ifstream list(listFile, std::ios::binary);
    if (!list) throw std::runtime_error("cannot read the utterance list " + listFile);
    const std::filesystem::path folder = std::filesystem::path(listFile).parent_path();
    std::vector<TimedUtterance> utterances;
    int lineNo = 0;
    for (std::string line; std::getline(list, line);) {
        ++lineNo;
        // The list is opened in binary, so a CRLF ending leaves its '\r' here; kept, it would
        // become part of the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab + 1 == line.size())
            Refuse(listFile, lineNo, "expected <virtual ms><TAB><WAV file>");
        TimedUtterance utterance;
        utterance.ms = ParseMs(line.substr(0, tab), listFile, lineNo);
        // Equal times pass: 500, 500, 700 is accepted, 500, 400 is not.
        if (!utterances.empty() && utterance.ms < utterances.back().ms)
            Refuse(listFile, lineNo, "the times must not go back");
        const std::filesystem::path path = line.substr(tab + 1);
        utterance.path = (path.is_absolute() ? path : folder / path).string();
        try {
            utterance.samples = ReadSpeechFile(utterance.path);
        } catch (const std::exception& error) {
            Refuse(listFile, lineNo, error.what());
        }
        utterances.push_back(std::move(utterance));
    }
    return utterances;
}

}  // namespace crewcall
