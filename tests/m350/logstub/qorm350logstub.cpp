// A stand-in for QORM350 that answers an authentication and the event-log read at once, so the
// M350 plug-in's whole event-log road runs without the real library's pauses between blocks. The
// log: 40,31 2,103 30,32 5,103 10,71 0,0 (two power-ups, the marker) in the characters the panel
// sends, low digit first, then empty slots.
#include <cstdint>
#include <cstring>
#include <string>

#include "abi/moduleexport.h"
#include "abi/protocol.h"

namespace {

constexpr int32_t kEventLogFirstBlock = 65;
constexpr int32_t kEventLogEnd = 255;
constexpr std::size_t kLogCharacters = 760;

std::string LogCharacters() {
    const uint8_t records[] = {40, 31, 2, 103, 30, 32, 5, 103, 10, 71, 0, 0};
    const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : records) {
        text += digits[b & 15];
        text += digits[b >> 4];
    }
    text.resize(kLogCharacters, 'F');
    return text;
}

}  // namespace

CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return 1;
}

CORVANE_EXPORT void ModuleDetach() noexcept {}

CORVANE_EXPORT int32_t QorGetLastErrorText(char* buffer, int32_t size) noexcept {
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
    return 0;
}

CORVANE_EXPORT int32_t Authenticate(const char*, const char*, KeepAliveHandle**) noexcept {
    return PANEL_AUTH_ACCEPTED;
}

CORVANE_EXPORT uint8_t RawEEPROMRead(uint8_t* image, int32_t start, int32_t end, int32_t,
                                     ProgressCallback, int32_t) noexcept {
    if (image == nullptr || start != kEventLogFirstBlock || end != kEventLogEnd) {
        return 0;
    }
    const std::string log = LogCharacters();
    std::memcpy(image, log.data(), log.size());
    return 1;
}
