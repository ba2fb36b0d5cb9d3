// UTF-16 record fields read and written as QString.
#include "database/qfieldtext.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::database {
namespace {

// Checks both directions between QString and fixed char16_t fields: SetFieldQString cuts a text to
// the field and reports whether all of it fitted, and FieldQString reads up to the first
// terminator or the field's end. The first test writes each text into a used field and reads it
// back.
TEST(QFieldText, TextsAreCutToTheFieldWithoutSplittingAPair) {
    struct Case {
        QString text;
        QString kept;
        bool fits;
    };
    // A field of 5 units keeps 4.
    const std::vector<Case> cases = {
        {QStringLiteral("2.80"), QStringLiteral("2.80"), true},
        {QStringLiteral("Door 1"), QStringLiteral("Door"), false},
        {QStringLiteral("Tür"), QStringLiteral("Tür"), true},
        {QStringLiteral("abc😀"), QStringLiteral("abc"), false},
        {QStringLiteral("ab😀"), QStringLiteral("ab😀"), true},
        {QString(), QString(), true},
    };
    for (const Case& c : cases) {
        char16_t field[5];
        // With the field full of x, the zero expected in the last unit must come from the call,
        // even after a text as short as "abc".
        std::fill(std::begin(field), std::end(field), u'x');
        EXPECT_EQ(SetFieldQString(field, c.text), c.fits) << c.text.toStdString();
        EXPECT_EQ(FieldQString(field), c.kept) << c.text.toStdString();
        EXPECT_EQ(field[4], u'\0');
    }
}

TEST(QFieldText, AFieldWithoutTerminatorEndsAtItsEnd) {
    const char16_t full[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(FieldQString(full), QStringLiteral("xyz"));
    const char16_t shortText[6] = {u'V', u'9', u'0', 0, u'q', u'q'};
    EXPECT_EQ(FieldQString(shortText), QStringLiteral("V90"));
    // A null field gives a null QString, whatever length is passed with it.
    EXPECT_TRUE(FieldQString(nullptr, 4).isNull());
}

}  // namespace
}  // namespace corvane::database
