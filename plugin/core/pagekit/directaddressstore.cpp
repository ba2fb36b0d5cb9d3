/*
 * Moves a run of consecutive image bytes into or out of a LocationBuffer, translating digits by
 * the form fixed at construction. Read and Write take the same path: the buffer's view and size
 * give a byte count, Inside checks the whole run, and only then does the loop for that view touch
 * the image. Each call makes one report to the sink, either Refused from Inside or Result with the
 * byte count.
 */
#include "plugin/core/pagekit/directaddressstore.h"

#include <string>

#include "plugin/core/eepromdatahandler.h"

namespace corvane::plugin::pagekit {

namespace {

constexpr char kDirectHexCharacters[] = "0123456789abcdef";

}  // namespace

int32_t DigitOfByte(DigitForm form, uint8_t byte) {
    switch (form) {
        case DigitForm::ByteValue:
            return byte;
        case DigitForm::Nibble:
            return byte & 0x0F;
        case DigitForm::HexCharacter:
            if (byte >= '0' && byte <= '9') {
                return byte - '0';
            }
            if (byte >= 'a' && byte <= 'f') {
                return byte - 'a' + 10;
            }
            if (byte >= 'A' && byte <= 'F') {
                return byte - 'A' + 10;
            }
            return -1;
    }
    return -1;
}

uint8_t ByteOfDigit(DigitForm form, int32_t digit, uint8_t previous) {
    switch (form) {
        case DigitForm::ByteValue:
            return digit >= 0 && digit <= 255 ? uint8_t(digit) : previous;
        case DigitForm::Nibble:
            // The high four bits come from the byte already there: digit 5 over 0xA3 gives 0xA5.
            return digit >= 0 && digit <= 15 ? uint8_t((previous & 0xF0) | digit) : previous;
        case DigitForm::HexCharacter:
            // Letters are written in lower case although DigitOfByte reads both cases, so an 'A'
            // that is read and written back becomes 'a'.
            return digit >= 0 && digit <= 15 ? uint8_t(kDirectHexCharacters[digit]) : previous;
    }
    return previous;
}

int32_t DirectBytesOf(const LocationBuffer& buffer) {
    // Bits round up to whole bytes: 12 characters cover (12 + 7) / 8 = 2 bytes.
    return buffer.view == View::BitText ? (buffer.size + 7) / 8 : buffer.size;
}

DirectAddressStore::DirectAddressStore(uint8_t* image, int32_t imageLength, DigitForm form,
                                       ILocationResultSink& sink)
    : image_(image), length_(imageLength), form_(form), sink_(sink) {}

bool DirectAddressStore::Inside(int32_t location, int32_t count) {
    // Subtracting count from the length avoids the overflow that location + count could hit for a
    // large location. In a 100-byte image a run of 4 passes at 96 and is refused at 97.
    if (image_ != nullptr && location >= 0 && count >= 0 && location <= length_ - count) {
        return true;
    }
    sink_.Refused(location, "Location " + std::to_string(location) + " lies outside the image.");
    return false;
}

int32_t DirectAddressStore::Read(int32_t location, LocationBuffer& buffer) {
    // Clearing comes before the check so that a refused run leaves no old values behind. It also
    // gives the digit and bit members the full size that the loops below index without a check.
    buffer = LocationBuffer::Cleared(buffer.view, buffer.size);
    const int32_t count = DirectBytesOf(buffer);
    if (!Inside(location, count)) {
        return CEepromDataHandler::kNoRows;
    }
    const uint8_t* from = image_ + location;
    switch (buffer.view) {
        case View::Bytes:
            buffer.bytes.assign(from, from + count);
            break;
        case View::Digits:
            for (int32_t i = 0; i < count; ++i) {
                buffer.digits[size_t(i)] = DigitOfByte(form_, from[i]);
            }
            break;
        case View::BitText:
            for (int32_t i = 0; i < buffer.size; ++i) {
                // Character 0 is the top bit of the first byte, so 0x80 reads as "10000000";
                // character 9 is bit 6 of the second byte.
                buffer.bits[size_t(i)] = (from[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
            }
            break;
    }
    sink_.Result(location, count);
    return count;
}

int32_t DirectAddressStore::Write(int32_t location, const LocationBuffer& buffer) {
    const int32_t count = DirectBytesOf(buffer);
    if (!Inside(location, count)) {
        return CEepromDataHandler::kNoRows;
    }
    uint8_t* to = image_ + location;
    switch (buffer.view) {
        case View::Bytes:
            for (int32_t i = 0; i < count && i < int32_t(buffer.bytes.size()); ++i) {
                to[i] = buffer.bytes[size_t(i)];
            }
            break;
        case View::Digits:
            for (int32_t i = 0; i < count && i < int32_t(buffer.digits.size()); ++i) {
                // The current byte goes in as the previous value, so a digit the form cannot hold
                // leaves it unchanged.
                to[i] = ByteOfDigit(form_, buffer.digits[size_t(i)], to[i]);
            }
            break;
        case View::BitText:
            for (int32_t i = 0; i < buffer.size && i < int32_t(buffer.bits.size()); ++i) {
                // Character 3 has the mask 0x10. Anything but '1' clears its bit, including the
                // zero characters of a cleared buffer, and bits of the last byte beyond the
                // buffer's size keep their value.
                const uint8_t mask = uint8_t(1u << (7 - i % 8));
                to[i / 8] = buffer.bits[size_t(i)] == '1' ? uint8_t(to[i / 8] | mask)
                                                          : uint8_t(to[i / 8] & ~mask);
            }
            break;
    }
    sink_.Result(location, count);
    return count;
}

}  // namespace corvane::plugin::pagekit
