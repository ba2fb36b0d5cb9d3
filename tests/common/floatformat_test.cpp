/*
 * Checks writing numbers with a format, writing them in the shortest general form and reading them
 * from text. The settings supply the separators for both directions, and two tests swap the
 * decimal separator to show it. Reading returns a bool and must leave the output untouched on
 * failure. The last test passes written numbers back to the reader.
 */
#include "common/core/floatformat.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "tests/kit/qtprinters.h"

using namespace corvane::common;

namespace {

FormatSettings Standard() {
    FormatSettings settings;
    // A German locale would use a comma for decimals, yet the texts below expect a point and a
    // space between thousands: the standard settings fix these whatever the locale is.
    MakeStandardFormatSettings(settings, QLocale(QLocale::German, QLocale::Germany));
    return settings;
}

// A zero forces a digit and a # shows one only if needed, so "0.##" turns 12 into "12". The
// sections after semicolons serve negative numbers and zero. With "0;(0);'zero'", -0.2 rounds to
// nothing and takes the third section. An empty second section falls back to the first with a
// minus sign.
TEST(FormatFloatTest, Codes) {
    const FormatSettings settings = Standard();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"#,##0.##", 1234.5, "1 234.5"},
        {"#,##0", 1234567, "1 234 567"},
        {"#,##0", -1234567, "-1 234 567"},
        {"#,##0.00", 999.999, "1 000.00"},
        {",0", 123456, "123 456"},
        {"0.00", 1234.5, "1234.50"},
        {"000", 7, "007"},
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},  // half away from zero, not to even
        {"0", -0.5, "-1"},
        {"0.0", 0.05, "0.1"},
        {"0.000", 1.0005, "1.001"},
        {"0.0", -0.04, "0.0"},  // rounds to zero: no sign
        {"#", 0, ""},
        {"#.##", 0.5, ".5"},
        {"0.##", 12, "12"},
        {"0.#", 1.96, "2"},
        {".00", 12.5, "12.50"},
        {"00-00", 1234, "12-34"},
        {"0-0", 12345, "1234-5"},  // extra digits go to the first place
        {"\"$\"0.00", 3.5, "$3.50"},
        {"0 'kg'", 12, "12 kg"},
        {"\"$\"0", -5, "-$5"},
        {"0;(0)", -5, "(5)"},
        {"0;(0)", 5, "5"},
        {"0;(0);'zero'", 0, "zero"},
        {"0;(0);'zero'", -0.2, "zero"},
        {"0;;'zero'", -5, "-5"},
        {"'a;b' 0", 1, "a;b 1"},
        {"0.00", 1e20, "100000000000000000000.00"},
        {"", 1.5, "1.5"},
        {"0", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"0", inf, "INF"},
        {"0", -inf, "-INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.format, c.value, settings), c.text) << c.format << " / " << c.value;
    }
}

// At most 15 significant digits are kept, so a third ends after fifteen threes. Fifteen digits
// before the point are still written plainly and 1e15 turns to an exponent; on the small side
// 0.0001 is plain and 0.00001 is "1E-5".
TEST(FloatToStrTest, ShortestGeneralText) {
    FormatSettings settings = Standard();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {100, "100"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e16, "1E16"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value, settings), c.text) << c.value;
    }
    settings.DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(FloatToStr(1.5, settings), "1,5");
}

TEST(TryStrToFloatTest, ReadsPlainNumbers) {
    const FormatSettings settings = Standard();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},  {" -2 ", -2},      {"+3", 3},     {".5", 0.5}, {"5.", 5},
        {"1e3", 1000}, {"1.5E-2", 0.015}, {"2.80", 2.8}, {"-0", 0},
    };
    for (const auto& c : cases) {
        // A value that no case expects, so returning true without storing a number would fail the
        // comparison.
        double value = -99;
        EXPECT_TRUE(TryStrToFloat(c.text, value, settings)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

// Numbers outside the range of a double are refused as well: "1e999" does not become infinity, nor
// "1e-400" zero. Thousands separators are not read, although FormatFloat writes them.
TEST(TryStrToFloatTest, RefusesAnythingElse) {
    FormatSettings settings = Standard();
    for (const char* text : {"", " ", "-", ".", "+-1", "1,5", "1.2.3", "1e", "1e+", "1 000", "abc",
                             "1x", "1e999", "1e-400", "0x10", "inf", "nan", "--1"}) {
        double value = -99;
        EXPECT_FALSE(TryStrToFloat(text, value, settings)) << text;
        EXPECT_EQ(value, -99) << text;
    }
    // The setting replaces the point instead of adding a second choice, so "2.5" now fails.
    settings.DecimalSeparator = QLatin1Char(',');
    double value = 0;
    EXPECT_TRUE(TryStrToFloat("1,5", value, settings));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(TryStrToFloat("2.5", value, settings));
}

TEST(FloatTextTest, WhatIsWrittenReadsBack) {
    const FormatSettings settings = Standard();
    for (const double value : {0.0, 2.8, -1234.5678, 1.0 / 7, 6.02214076e23, -1.6e-19}) {
        double read = 0;
        ASSERT_TRUE(TryStrToFloat(FloatToStr(value, settings), read, settings)) << value;
        // Fifteen digits do not restore each double exactly, as with 1.0 / 7, so the tolerance
        // grows with the value. For 0 it is zero and the match must be exact.
        EXPECT_NEAR(read, value, std::abs(value) * 1e-14) << value;
    }
}

}  // namespace
