// Texts that the block reads and transfers hand to the caller's progress callback.
#pragma once

#include <string>

namespace corvane::protocol {

inline constexpr char kPacketEmptyText[] = "Error: Packet Empty";
inline constexpr char kComWriteFailedText[] = "Error: Com Write Failed";

// Whose wording a frame fault is told in: the framed block transfers (VerifyPanelFrame's codes),
// the framed event-log read, which tells the missing start and end bytes apart, and the text-frame
// block transfers (VerifyTextFrame's codes).
enum class FrameReading { Transfer, EventLog, TextTransfer };

// The text for a frame fault in that reading's wording, or nullptr for a sound frame or a code
// the reading has no text for.
const char* FrameFaultText(FrameReading reading, int fault);

// The text for a fault of VerifyPanelFrame, or nullptr for a sound frame or an unknown code.
inline const char* VerificationText(int fault) {
    return FrameFaultText(FrameReading::Transfer, fault);
}

// A retry's text: the operation's retry text followed by the try number and a line feed, cut
// to 63 characters.
std::string RetryText(const char* retryText, int tryNumber);

}  // namespace corvane::protocol
