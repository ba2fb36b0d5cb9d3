#include "plugin/m350/m35xcodecs.h"

#include "plugin/core/pagekit/directaddressstore.h"

namespace corvane::plugin::m350 {

namespace {

constexpr char kM35xLowerHex[] = "0123456789abcdef";
constexpr char kM35xUpperHex[] = "0123456789ABCDEF";
constexpr uint8_t kM35xEntryExitDelayBit = 8;
constexpr int32_t kM35xPushToArmType = 12;
constexpr int32_t kM35xFireType = 10;
constexpr int32_t kM35xFireItem = 8;
constexpr int32_t kM35xPushToArmItem = 9;

int32_t M35xHexValueOf(uint8_t character) {
    return pagekit::DigitOfByte(pagekit::DigitForm::HexCharacter, character);
}

// Two hexadecimal characters, high first; -1 when either is no digit.
int32_t M35xHexPair(uint8_t high, uint8_t low) {
    const int32_t h = M35xHexValueOf(high);
    const int32_t l = M35xHexValueOf(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

}  // namespace

uint8_t M35xHexCharacter(int32_t value, bool upperCase) {
    if (value < 0 || value > 15) {
        return 0;
    }
    return uint8_t(upperCase ? kM35xUpperHex[value] : kM35xLowerHex[value]);
}

uint8_t ReadStoredCharacter(pagekit::ILocationStore& store, int32_t location) {
    pagekit::LocationBuffer buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, 1);
    store.Read(location, buffer);
    return buffer.bytes.empty() ? 0 : buffer.bytes.front();
}

void WriteStoredCharacter(pagekit::ILocationStore& store, int32_t location, uint8_t character) {
    if (character == 0) {
        return;
    }
    pagekit::LocationBuffer buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, 1);
    buffer.bytes = {character};
    store.Write(location, buffer);
}

uint8_t EncodeEntryExit(const EntryExitOptions& options) {
    if (!options.delay) {
        return '0';
    }
    return M35xHexCharacter(kM35xEntryExitDelayBit + (options.entryExitZonesClear ? 1 : 0) +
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

std::array<uint8_t, 4> EncodeHexTime(const pagekit::ClockTime& time) {
    return {M35xHexCharacter(time.minute % 16, true), M35xHexCharacter(time.minute / 16, true),
            M35xHexCharacter(time.hour % 16, true), M35xHexCharacter(time.hour / 16, true)};
}

std::optional<pagekit::ClockTime> DecodeHexTime(std::span<const uint8_t, 4> characters) {
    const int32_t minute = M35xHexPair(characters[1], characters[0]);
    const int32_t hour = M35xHexPair(characters[3], characters[2]);
    if (minute < 0 || hour < 0 || minute > 59 || hour > 23) {
        return std::nullopt;
    }
    return pagekit::ClockTime{hour, minute};
}

std::optional<pagekit::ClockTime> DecodeAutoArmTime(std::span<const uint8_t, 4> characters) {
    const auto time = DecodeHexTime(characters);
    if (!time || *time == pagekit::ClockTime{0, 0}) {
        return std::nullopt;
    }
    return time;
}

std::optional<int32_t> EncodeOutputCode(int32_t outputIndex, int32_t actionIndex) {
    if (actionIndex < 0) {
        return 0;
    }
    if (outputIndex < 0 || outputIndex >= pagekit::kOutputCount || actionIndex > 2) {
        return std::nullopt;
    }
    return pagekit::EncodeOutputAssignment({outputIndex + 1, actionIndex});
}

std::optional<OutputAssignment> DecodeOutputCode(int32_t code) {
    if (code <= 0 || code > 15) {
        return std::nullopt;
    }
    return pagekit::DecodeOutputAssignment(code);
}

int32_t ZoneTypeItem(int32_t type) {
    if (type >= 1 && type <= kM35xFireItem) {
        return type - 1;
    }
    if (type == kM35xFireType) {
        return kM35xFireItem;
    }
    return type == kM35xPushToArmType ? kM35xPushToArmItem : -1;
}

int32_t ZoneTypeOfItem(int32_t item) {
    if (item >= 0 && item < kM35xFireItem) {
        return item + 1;
    }
    if (item == kM35xFireItem) {
        return kM35xFireType;
    }
    return item == kM35xPushToArmItem ? kM35xPushToArmType : -1;
}

}  // namespace corvane::plugin::m350
