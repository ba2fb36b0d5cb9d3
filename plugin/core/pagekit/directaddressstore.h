// The M-series back end of the location store: a location is the index of a byte of the image,
// and a read or write moves a run of consecutive bytes from there. The model's digit form says
// how a byte holds one digit: its value (M360), its low nibble, or a lower-case hexadecimal
// character (M350). Bit text is eight characters a byte, most significant bit first.
#pragma once

#include <cstdint>

#include "plugin/core/pagekit/locationstore.h"

namespace corvane::plugin::pagekit {

enum class DigitForm {
    ByteValue,     // the byte is the digit
    Nibble,        // the low four bits; a write keeps the high four
    HexCharacter,  // '0'-'9', 'a'-'f' (read also 'A'-'F')
};

// A byte as a digit: -1 when a hexadecimal-character byte holds no such character.
int32_t DigitOfByte(DigitForm form, uint8_t byte);
// The byte holding `digit`, given the byte there before. A digit the form cannot hold (outside
// 0-15 for a nibble or character, outside 0-255 for a value) keeps the byte as it was.
uint8_t ByteOfDigit(DigitForm form, int32_t digit, uint8_t previous);

// Bytes of the image a buffer covers: one a unit, or one for eight bits.
int32_t DirectBytesOf(const LocationBuffer& buffer);

class DirectAddressStore final : public ILocationStore {
public:
    // Nothing is owned; the image and sink must outlive the store.
    DirectAddressStore(uint8_t* image, int32_t imageLength, DigitForm form,
                       ILocationResultSink& sink);

    // A run reaching past either end of the image is refused as a whole (the sink is told, a
    // read leaves the buffer cleared, a write changes nothing) and answers kNoRows.
    int32_t Read(int32_t location, LocationBuffer& buffer) override;
    int32_t Write(int32_t location, const LocationBuffer& buffer) override;

private:
    bool Inside(int32_t location, int32_t count);

    uint8_t* image_;
    int32_t length_;
    DigitForm form_;
    ILocationResultSink& sink_;
};

}  // namespace corvane::plugin::pagekit
