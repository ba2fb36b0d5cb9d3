/*
 * Maps the fault codes of two frame checks to the wording the progress callback is given, and
 * builds the text of a retry. FrameFaultText looks the code up in one constant table and answers
 * the column of the asking reading. The static_assert ahead of the table lets one row serve both
 * checks, as the codes they share must be equal.
 */
#include "protocol/progresstexts.h"

#include <cstdio>

#include "protocol/panelframe.h"
#include "protocol/textframe.h"

namespace corvane::protocol {

namespace {

constexpr char kWrongSize[] =
    "Error: Could not verify packet - The expected size did not match the actual packet size.";
constexpr char kEmpty[] = "Error: Could not verify packet - The packet was empty.";
constexpr char kStxOrEtx[] =
    "Error: Could not verify packet - The STX or ETX characters were missing.";
constexpr char kBadCheck[] = "Error: Could not verify packet - The CRC check failed.";

// A code means the same fault in both frames where both have it.
static_assert(kTextFrameWrongSize == kFrameShort && kTextFrameEmpty == kFrameEmpty &&
              kTextFrameBadCrc == kFrameBadCheck);

// One row a fault code, with each reading's wording (null: that reading has no text for it).
struct FrameFaultRow {
    int fault;
    const char* transfer;
    const char* eventLog;
    const char* textTransfer;
};

// The event log words a missing start and a missing end differently, where a transfer gets one
// text for both. The text-frame code covers either case in one row, so that row has no transfer
// text.
constexpr FrameFaultRow kFrameFaultTexts[] = {
    {kFrameShort, kWrongSize, kWrongSize, kWrongSize},
    {kFrameEmpty, kEmpty, kEmpty, kEmpty},
    {kTextFrameNoStxOrEtx, nullptr,
     "Error: Could not verify packet - The STX and ETX characters were missing.", kStxOrEtx},
    {kFrameBadCheck, kBadCheck, kBadCheck, kBadCheck},
    {kFrameNoStart, kStxOrEtx, "Error: Could not verify packet - The STX character was missing.",
     nullptr},
    {kFrameNoEnd, kStxOrEtx, "Error: Could not verify packet - The ETX characters was missing.",
     nullptr},
};

constexpr std::size_t kRetryTextBuffer = 64;

}  // namespace

const char* FrameFaultText(FrameReading reading, int fault) {
    for (const FrameFaultRow& row : kFrameFaultTexts) {
        if (row.fault == fault) {
            switch (reading) {
                case FrameReading::Transfer:
                    return row.transfer;
                case FrameReading::EventLog:
                    return row.eventLog;
                case FrameReading::TextTransfer:
                    return row.textTransfer;
            }
        }
    }
    // Reached for a code without a row; a row whose column is null has already returned from the
    // switch.
    return nullptr;
}

std::string RetryText(const char* retryText, int tryNumber) {
    char buffer[kRetryTextBuffer];
    // snprintf keeps the NUL inside the 64 bytes, so an overlong retry text loses its end, number
    // and line feed included. A null retry text with try 2 gives just "2" and the line feed.
    std::snprintf(buffer, sizeof buffer, "%s%i\n", retryText != nullptr ? retryText : "",
                  tryNumber);
    return buffer;
}

}  // namespace corvane::protocol
