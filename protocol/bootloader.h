// The boot loader's text menu and the firmware upload. InitialiseBootloader walks the menu until
// the boot loader asks for the file; UploadFirmware sends the file by XModem over the open port.
// Both run on a connection opened without a login and block the calling thread (the upload for
// at least 1.5 s plus 100 ms a block).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "abi/protocol.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

// Results of InitialiseBootloader.
inline constexpr int32_t kBootLoaderReady = 0;
inline constexpr int32_t kNoBootLoaderBanner = -1;
inline constexpr int32_t kNoProgramFlashPrompt = -2;
inline constexpr int32_t kNoStartRequest = -3;
inline constexpr int32_t kNoBootLoaderAnswer = -4;

// How long the upload waits for each answer byte of the receiver.
inline constexpr std::chrono::milliseconds kUploadAnswerWait{10000};

// The position of `wanted` in `text`, both compared in upper case, or -1 (also for an empty text).
int FindTextNoCase(const std::string& text, const std::string& wanted);

int32_t InitialiseBootloader(LibraryState& library);

// Sends the first `length` bytes of the file. A file that cannot be opened, is empty or holds
// fewer than `length` bytes, and a length of 0 or less, are refused before anything is sent. True
// when every block and the end byte were acknowledged.
bool UploadFirmware(LibraryState& library, const char* fileName, int32_t length,
                    UploadProgressCallback progress,
                    std::chrono::milliseconds answerWait = kUploadAnswerWait);

}  // namespace corvane::protocol
