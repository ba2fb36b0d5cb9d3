// One step of a command test as the test-detail dialog edits it: bytes typed as hexadecimal
// pairs, shown again as characters and counted.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace corvane::app {

inline constexpr int kTestDetailMaxBytes = 200;

struct TestDetailData {
    // Up to 200 data bytes and a zero byte behind them.
    std::array<uint8_t, kTestDetailMaxBytes + 1> dataBytes{};
    int32_t dataLength = 0;
    QString characters;
};

// Reads the masked hexadecimal text ("41 42 __ ..."): blanks and "_" are dropped; an odd number
// of digits changes nothing. A pair that is not hexadecimal counts as 0; bytes below 33 show as a
// blank, others as the character of that code (Latin-1). Answers whether `data` changed.
bool ApplyHexText(const QString& maskedText, TestDetailData& data);

// "Data Length: <count>".
QString DataLengthText(const TestDetailData& data);

}  // namespace corvane::app
