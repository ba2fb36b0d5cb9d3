// A number text that did not read as a whole number (a version part, a field of the panel's
// answer).
#pragma once

#include <stdexcept>

namespace corvane::plugin {

class ConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace corvane::plugin
