#pragma once
#include <string>
#include <vector>

namespace crewcall {

class TForm1;

// What the window learns of its sound set at start: the language it speaks, so that numbers are
// composed in it, and the recordings it lacks against the catalogue of that language. Returns
// what to tell the user once the window shows (a language file it cannot follow, the missing
// recordings), one box each; nothing when all is well.
std::vector<std::string> TakeSoundSet(TForm1& form, const std::string& soundFolder);

}  // namespace crewcall
