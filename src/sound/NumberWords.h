#pragma once
#include <string>
#include <vector>

namespace crewcall {

// The word recordings of a spoken number, in the order they are said.
using NumberWords = std::vector<const std::string*>;

// The word files both languages share: units and teens 0 to 19, tens 2 to 9, hundreds 1 to 9.
const std::string& UnitsWord(int n);
const std::string& TensWord(int n);
const std::string& HundredsWord(int n);

}  // namespace crewcall
