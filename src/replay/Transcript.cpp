/*
 * Stamps each event with the clock's current time and writes it as one line.
 */
#include "replay/Transcript.h"

namespace crewcall {

void Transcript::Event(std::string_view kind, std::string_view detail) {
    out_ << clock_.NowMs() << ' ' << kind << ' ' << detail << '\n';
}

}  // namespace crewcall
