/*
 * Exercises the digit codec for a single byte, then a store that reads and writes runs of an image
 * by byte offset. The store works on the vector the test hands it, so the tests compare that
 * vector with literal bytes after the writes. A sink passed to the constructor hears of accepted
 * and refused calls, and its two lists show which way a call went.
 */
#include "plugin/core/pagekit/directaddressstore.h"

#include <gtest/gtest.h>

#include <utility>

#include "plugin/core/eepromdatahandler.h"

namespace corvane::plugin::pagekit {
namespace {

struct DirectStoreSink : ILocationResultSink {
    std::vector<std::pair<int32_t, int32_t>> results;
    std::vector<int32_t> refused;
    void Result(int32_t location, int32_t result) override {
        results.push_back({location, result});
    }
    void Refused(int32_t location, const std::string&) override { refused.push_back(location); }
};

TEST(DigitForms, ByteAsDigitAndBack) {
    struct Case {
        DigitForm form;
        uint8_t byte;
        int32_t digit;
        int32_t written;  // digit to write over `byte`
        uint8_t result;
    } cases[] = {
        {DigitForm::ByteValue, 9, 9, 12, 12},
        {DigitForm::ByteValue, 255, 255, 300, 255},  // a digit no byte holds keeps it
        {DigitForm::Nibble, 0xA7, 7, 3, 0xA3},       // the high nibble stays
        {DigitForm::Nibble, 0xA7, 7, 16, 0xA7},
        {DigitForm::HexCharacter, 'c', 12, 10, 'a'},  // written in lower case
        {DigitForm::HexCharacter, 'C', 12, 5, '5'},
        {DigitForm::HexCharacter, 0xFF, -1, 15, 'f'},
        {DigitForm::HexCharacter, '7', 7, -1, '7'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DigitOfByte(c.form, c.byte), c.digit) << int(c.byte);
        EXPECT_EQ(ByteOfDigit(c.form, c.written, c.byte), c.result) << int(c.byte);
    }
}

TEST(DirectAddressStore, RunsOfBytesDigitsAndBits) {
    std::vector<uint8_t> image = {0x10, '4', 'a', 'F', 0x81, 0x00};
    DirectStoreSink sink;
    // HexCharacter makes one image byte one digit: offsets 1 to 3 hold '4', 'a', 'F' and read as
    // 4, 10, 15.
    DirectAddressStore store(image.data(), int32_t(image.size()), DigitForm::HexCharacter, sink);

    LocationBuffer digits = LocationBuffer::Cleared(View::Digits, 3);
    EXPECT_EQ(store.Read(1, digits), 3);
    EXPECT_EQ(digits.digits, (std::vector<int32_t>{4, 10, 15}));
    digits.digits = {1, 11, 2};
    EXPECT_EQ(store.Write(1, digits), 3);

    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, 8);
    EXPECT_EQ(store.Read(4, bits), 1);
    EXPECT_EQ(bits.bits, "10000001");
    // The first character is the high bit, so turning 10000001 into 10000010 writes 0x82 over
    // 0x81.
    bits.bits[7] = '0';
    bits.bits[6] = '1';
    store.Write(4, bits);

    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, 2);
    store.Read(4, bytes);
    EXPECT_EQ(bytes.bytes, (std::vector<uint8_t>{0x82, 0x00}));
    EXPECT_EQ(image, (std::vector<uint8_t>{0x10, '1', 'b', '2', 0x82, 0x00}));
    // Two calls on digits, two on bits and one on bytes.
    EXPECT_EQ(sink.results.size(), 5u);
    EXPECT_TRUE(sink.refused.empty());
}

TEST(DirectAddressStore, RunsPastTheImageAreRefusedWhole) {
    std::vector<uint8_t> image = {1, 2, 3, 4};
    const std::vector<uint8_t> before = image;
    DirectStoreSink sink;
    DirectAddressStore store(image.data(), int32_t(image.size()), DigitForm::ByteValue, sink);
    // A run of two at 3 has one byte inside the image, yet nothing of it is read or written.
    for (int32_t location : {3, -1, 100}) {
        LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 2);
        buffer.bytes = {9, 9};
        EXPECT_EQ(store.Write(location, buffer), CEepromDataHandler::kNoRows);
        EXPECT_EQ(store.Read(location, buffer), CEepromDataHandler::kNoRows);
        // The 9s are zero after the refused pair, so a caller finds no stale bytes.
        EXPECT_EQ(buffer.bytes, (std::vector<uint8_t>{0, 0}));
    }
    EXPECT_EQ(image, before);
    // Twice per location: the write, then the read.
    EXPECT_EQ(sink.refused, (std::vector<int32_t>{3, 3, -1, -1, 100, 100}));
    EXPECT_TRUE(sink.results.empty());
}

}  // namespace
}  // namespace corvane::plugin::pagekit
