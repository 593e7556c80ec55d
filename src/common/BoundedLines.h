#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace crewcall {

// Reads a text file line by line without ever holding more of a line than the limit: a longer
// line is refused before it is read whole, so a file of one endless line costs no memory. A UTF-8
// byte-order mark before the first line is dropped.
class BoundedLines {
public:
    BoundedLines(std::istream& in, std::size_t limit) : in_(in), limit_(limit) {}

    // The next line into text, without its line feed; false at the end of the file. A line longer
    // than the limit throws std::length_error saying so.
    bool Next(std::string& text);
    // The number of the line read last, from 1.
    int Number() const { return number_; }

private:
    std::istream& in_;
    std::size_t limit_;
    int number_ = 0;
};

}  // namespace crewcall
