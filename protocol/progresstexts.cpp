#include "protocol/progresstexts.h"

#include <cstdio>

#include "protocol/panelframe.h"

namespace corvane::protocol {

namespace {

struct FaultText {
    int fault;
    const char* text;
};

constexpr FaultText kVerificationTexts[] = {
    {kFrameShort,
     "Error: Could not verify packet - The expected size did not match the actual packet size."},
    {kFrameEmpty, "Error: Could not verify packet - The packet was empty."},
    {kFrameNoStart, "Error: Could not verify packet - The STX or ETX characters were missing."},
    {kFrameNoEnd, "Error: Could not verify packet - The STX or ETX characters were missing."},
    {kFrameBadCheck, "Error: Could not verify packet - The CRC check failed."},
};

constexpr std::size_t kRetryTextBuffer = 64;

}  // namespace

const char* VerificationText(int fault) {
    for (const auto& entry : kVerificationTexts) {
        if (entry.fault == fault) {
            return entry.text;
        }
    }
    return nullptr;
}

std::string RetryText(const char* retryText, int tryNumber) {
    char buffer[kRetryTextBuffer];
    std::snprintf(buffer, sizeof buffer, "%s%i\n", retryText != nullptr ? retryText : "",
                  tryNumber);
    return buffer;
}

}  // namespace corvane::protocol
