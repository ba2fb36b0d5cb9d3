// Texts that the block reads and transfers hand to the caller's progress callback.
#pragma once

#include <string>

namespace corvane::protocol {

inline constexpr char kPacketEmptyText[] = "Error: Packet Empty";
inline constexpr char kComWriteFailedText[] = "Error: Com Write Failed";

// The text for a fault of VerifyPanelFrame, or nullptr for a sound frame or an unknown code.
const char* VerificationText(int fault);

// A retry's text: the operation's retry text followed by the try number and a line feed, cut
// to 63 characters.
std::string RetryText(const char* retryText, int tryNumber);

}  // namespace corvane::protocol
