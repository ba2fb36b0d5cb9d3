/*
 * Feeds masked hex text to ApplyHexText and checks the characters, bytes and length it leaves in a
 * TestDetailData, up to the byte limit.
 */
#include "app/testdetaildata.h"

#include <gtest/gtest.h>

namespace corvane::app {
namespace {

struct HexStep {
    const char* typed;  // the masked text after the edit
    bool changes;
    const char16_t* characters;
    int32_t length;
};

TEST(TestDetailData, ReadsPairsAndIgnoresAnOddDigit) {
    const HexStep steps[] = {
        {"41 42 __", true, u"AB", 2},
        {"41 42 4_", false, u"AB", 2},  // a fifth digit changes nothing
        {"41 42 43", true, u"ABC", 3},
        {"0D 0A 20 21", true, u"   !", 4},
        {"__ __", true, u"", 0},
        {"7E 80 FF", true, u"~\u0080\u00FF", 3},
    };
    // One object serves all steps, so each step's changes flag is relative to the step before: "41
    // 42 4_" still means AB and reports no change.
    TestDetailData data;
    for (const HexStep& step : steps) {
        SCOPED_TRACE(step.typed);
        EXPECT_EQ(ApplyHexText(QLatin1String(step.typed), data), step.changes);
        EXPECT_EQ(data.characters, QString::fromUtf16(step.characters));
        EXPECT_EQ(data.dataLength, step.length);
        EXPECT_EQ(DataLengthText(data), QStringLiteral("Data Length: %1").arg(step.length));
    }
    EXPECT_EQ(data.dataBytes[0], 0x7E);
    EXPECT_EQ(data.dataBytes[2], 0xFF);
    // The four-byte step left 0x21 here, so a shorter text must clear the bytes beyond its end.
    EXPECT_EQ(data.dataBytes[3], 0);
}

TEST(TestDetailData, KeepsTheLastByteZeroAtTheMostBytes) {
    QString typed;
    // Five pairs too many, to show that the surplus is dropped.
    for (int i = 0; i < kTestDetailMaxBytes + 5; ++i) {
        typed += QStringLiteral("FF ");
    }
    TestDetailData data;
    ASSERT_TRUE(ApplyHexText(typed, data));
    EXPECT_EQ(data.dataLength, kTestDetailMaxBytes);
    EXPECT_EQ(data.dataBytes[kTestDetailMaxBytes], 0);
}

}  // namespace
}  // namespace corvane::app
