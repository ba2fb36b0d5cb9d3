/*
 * Drives a text menu by single keys, then streams a firmware file to the receiver that the menu
 * has started. RunMenu takes the steps of kMenu in order and stops at the first answer that does
 * not fit; InitialiseBootloader holds the connection claim around it. UploadFirmware comes after a
 * kBootLoaderReady result and reads the whole file into memory before it asks for the port.
 */
#include "protocol/bootloader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

#include "protocol/xmodemtransmit.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

// One step of the menu: the key written, what is awaited and what its absence means.
struct MenuStep {
    uint8_t key;
    int32_t waitA;
    int32_t waitB;
    int32_t readAtMost;
    const char* expected;  // null: the last step, which awaits the receiver's NAK
    // Returned when an answer came without the expected text; silence gives kNoBootLoaderAnswer at
    // every step.
    int32_t missing;
    bool purgeFirst;
};

constexpr MenuStep kMenu[] = {
    {'\n', 10, 200, 180, "V90 BOOTLOADER", kNoBootLoaderBanner, false},
    {'1', 10, 200, 79, "PROGRAM FLASH", kNoProgramFlashPrompt, true},
    {'Y', 20, 400, 31, "START FIRMWARE DOWNLOAD", kNoBootLoaderAnswer, true},
    {'Y', 20, 400, 1, nullptr, kNoStartRequest, false},
};

constexpr Milliseconds kAfterKeyPause{500};
constexpr Milliseconds kAfterPromptKeyPause{750};
constexpr Milliseconds kBeforeLastKeyPause{500};
constexpr uint8_t kStartRequest = 0x15;

// Takes each character as unsigned char, because toupper is undefined for the negative values a
// plain char can have.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

int32_t RunMenu(LibraryState& library) {
    ICommsLayer& transport = library.Transport();
    for (std::size_t step = 0; step < std::size(kMenu); ++step) {
        const MenuStep& s = kMenu[step];
        if (s.purgeFirst) {
            transport.Purge();
        }
        // The purge follows the pause so that bytes left from the previous prompt are not taken
        // for the start request.
        if (s.expected == nullptr) {
            library.Clock().Pause(kBeforeLastKeyPause);
            transport.Purge();
        }
        transport.Write(&s.key, 1, 1, 0);
        library.Clock().Pause(step == 0 ? kAfterKeyPause : kAfterPromptKeyPause);
        // The result is not needed: the count of the read below decides whether anything came.
        transport.WaitForRXCHAR(s.waitA, s.waitB, library.ReplyTimeoutMs());
        std::vector<char> answer(static_cast<std::size_t>(s.readAtMost) + 1, '\0');
        int32_t count = 0;
        transport.Read(answer.data(), s.readAtMost, &count);
        count = std::clamp(count, 0, s.readAtMost);
        if (count == 0) {
            return kNoBootLoaderAnswer;
        }
        if (s.expected == nullptr) {
            return static_cast<uint8_t>(answer[0]) == kStartRequest ? kBootLoaderReady
                                                                    : kNoStartRequest;
        }
        const std::string text(answer.data(), static_cast<std::size_t>(count));
        if (FindTextNoCase(text, s.expected) < 0) {
            return s.missing;
        }
    }
    return kNoBootLoaderAnswer;
}

// Reads exactly `length` bytes of the file; empty when it cannot be opened or is shorter.
std::vector<uint8_t> ReadFirmware(const char* fileName, int32_t length) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
    file.read(reinterpret_cast<char*>(bytes.data()), length);
    // Without this check a short file would be sent with zero bytes in place of its missing end.
    if (file.gcount() != length) {
        return {};
    }
    return bytes;
}

}  // namespace

int FindTextNoCase(const std::string& text, const std::string& wanted) {
    if (text.empty()) {
        return -1;
    }
    // Upper keeps the length, so the position also holds in the original text.
    const std::size_t at = Upper(text).find(Upper(wanted));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int32_t InitialiseBootloader(LibraryState& library) {
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return kNoBootLoaderAnswer;
    }
    int32_t result = kNoBootLoaderAnswer;
    try {
        result = RunMenu(library);
    } catch (...) {
        // An exception must not leave the connection claimed; it is passed on after the same
        // clean-up as on the normal path.
        claim.Release();
        library.Transport().Purge();
        throw;
    }
    claim.Release();
    library.Transport().Purge();
    return result;
}

bool UploadFirmware(LibraryState& library, const char* fileName, int32_t length,
                    UploadProgressCallback progress, std::chrono::milliseconds answerWait) {
    if (fileName == nullptr || length <= 0) {
        return false;
    }
    const std::vector<uint8_t> firmware = ReadFirmware(fileName, length);
    if (firmware.empty()) {
        return false;
    }
    intptr_t handle = -1;
    // A result of 0 and a negative descriptor both count as no open port, since DescriptorLine is
    // built on the descriptor and not on the transport.
    if (library.Transport().GetPortHandle(&handle) == 0 || handle < 0) {
        return false;
    }
    DescriptorLine line(static_cast<int>(handle), answerWait);
    const int32_t sent = XModemTransmit(line, library.Clock(), firmware.data(), length, progress);
    library.Transport().Purge();
    return sent >= length;
}

}  // namespace corvane::protocol
