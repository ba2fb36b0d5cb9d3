/*
 * Converts stored characters to option values and back without touching a control. The entry/exit
 * pair is not symmetrical: decoding accepts characters that encoding does not produce. The other
 * two decoders return no value for what they do not recognise.
 */
#include "plugin/pages/mseries/systemcodecs.h"

namespace corvane::plugin::pages::mseries {

namespace {

constexpr uint8_t kEntryExitDelayBit = 8;

}  // namespace

uint8_t EncodeEntryExit(const EntryExitOptions& options) {
    // Without the delay the clear options are not stored, so they decode as false. With the delay
    // and both options, 8 + 1 + 2 = 11 gives 'B'.
    if (!options.delay) {
        return '0';
    }
    return pagekit::HexDigitCharacter(kEntryExitDelayBit + (options.entryExitZonesClear ? 1 : 0) +
                                          (options.followerZonesClear ? 2 : 0),
                                      true);
}

EntryExitOptions DecodeEntryExit(uint8_t character) {
    EntryExitOptions options;
    if (character == '0') {
        return options;
    }
    options.delay = true;
    options.entryExitZonesClear =
        character == '9' || character == 'D' || character == 'B' || character == 'F';
    options.followerZonesClear =
        character == 'A' || character == 'E' || character == 'B' || character == 'F';
    return options;
}

std::optional<bool> DecodeHardwareReset(uint8_t character) {
    if (character == kHardwareResetOn) {
        return true;
    }
    if (character == kHardwareResetOff) {
        return false;
    }
    return std::nullopt;
}

std::optional<pagekit::ClockTime> DecodeAutoArmTime(std::span<const uint8_t, 4> characters) {
    const auto time = pagekit::DecodeHexTime(characters);
    if (!time || *time == pagekit::ClockTime{0, 0}) {
        return std::nullopt;
    }
    return time;
}

}  // namespace corvane::plugin::pages::mseries
