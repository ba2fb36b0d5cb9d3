/*
 * Checks that CheckLocationResult hands its argument back unchanged and shows one warning box for
 * -1 and for -2, while counts, zero and another negative value, -3, show none.
 */
#include "plugin/core/locationresult.h"

#include <gtest/gtest.h>

#include "common/gui/messageboxflags.h"
#include "tests/kit/messageboxrecorder.h"

namespace {

TEST(CheckLocationResultTest, WarnsForTheTwoErrorResults) {
    struct Case {
        int32_t result;
        const char* text;  // null: no box
    };
    const Case cases[] = {
        {5, nullptr},
        {0, nullptr},
        {-3, nullptr},
        {-1, "Location/EEPROM Address association failure."},
        {-2, "Parsing buffer too small. Cannot fetch EEPROM Address data."},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that a box from the case before is not counted.
        corvane::testkit::MessageBoxRecorder recorder;
        EXPECT_EQ(corvane::plugin::CheckLocationResult(c.result), c.result);
        if (c.text == nullptr) {
            EXPECT_TRUE(recorder.Boxes().empty()) << c.result;
            continue;
        }
        ASSERT_EQ(recorder.Boxes().size(), 1u) << c.result;
        EXPECT_EQ(recorder.Last().text, c.text);
        EXPECT_EQ(recorder.Last().caption, "Error");
        EXPECT_EQ(recorder.Last().flags, MB_ICONWARNING);
    }
}

}  // namespace
