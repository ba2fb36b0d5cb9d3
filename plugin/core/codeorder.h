// The order in which a model's panel takes the download and installer codes at login, decided
// here alone, so that connecting, authenticating and scanning for a panel send them alike. The
// codes come in as the open account holds them: a backward-compatible account holds its download
// code last digit first, just as its users page stores it in the panel, so the account's flag is
// already in the codes and the model alone decides what goes on the wire.
#pragma once

#include <string>
#include <string_view>

namespace corvane::plugin {

enum class CodeOrder {
    AsHeld,    // the V family and the M360
    Reversed,  // the M350 and the M355: each code last character first
};

// The order of the panels behind a protocol model word ("V90", "M350" ...).
CodeOrder CodeOrderOf(std::string_view protocolModel);

struct LoginCodes {
    std::string download;
    std::string installer;
};

// The two codes as the panel takes them; the caller's texts stay as they are (a null text is
// empty), so a retry with the same texts sends the same codes.
LoginCodes CodesForLogin(CodeOrder order, const char* download, const char* installer);

}  // namespace corvane::plugin
