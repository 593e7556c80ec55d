#pragma once
#include <stdexcept>
#include <string>

namespace crewcall {

// A sound device that cannot open or play what it was asked to; the text names the file.
class EMCIDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not hold the number it should.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace crewcall
