/*
 * Rebuilds bytes, display text and count together from the typed pairs, and does so after the
 * odd-digit test, so a refused text leaves the old data whole.
 */
#include "app/testdetaildata.h"

namespace corvane::app {

bool ApplyHexText(const QString& maskedText, TestDetailData& data) {
    QString digits = maskedText;
    digits.remove(QLatin1Char('_'));
    digits.remove(QLatin1Char(' '));
    if (digits.size() % 2 != 0) {
        return false;
    }
    data.characters.clear();
    data.dataBytes.fill(0);
    data.dataLength = 0;
    // Pairs past the 200th are dropped, which keeps the closing zero byte. "41 0A" gives "A" and a
    // blank, length 2.
    for (qsizetype i = 0; i + 1 < digits.size() && data.dataLength < kTestDetailMaxBytes; i += 2) {
        bool ok = false;
        const uint value = digits.mid(i, 2).toUInt(&ok, 16);
        const uint8_t byte = ok ? static_cast<uint8_t>(value) : 0;
        data.characters += byte < 33 ? QChar(u' ') : QChar(static_cast<char16_t>(byte));
        data.dataBytes[static_cast<std::size_t>(data.dataLength)] = byte;
        ++data.dataLength;
    }
    return true;
}

QString DataLengthText(const TestDetailData& data) {
    return QStringLiteral("Data Length: ") + QString::number(data.dataLength);
}

}  // namespace corvane::app
