// The one exception type of the protocol libraries. Its text is what the user sees when the error
// passes out of an export ("Failed to load COMMS.DLL" ...).
#pragma once

#include <stdexcept>

namespace corvane::protocol {

class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corvane::protocol
