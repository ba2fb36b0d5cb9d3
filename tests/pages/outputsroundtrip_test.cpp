// The outputs page of every V90 and V40 build over an image of varied bytes: a store after visiting
// every item writes nothing past the image, and a new page over the stored image shows every item
// as the first showed it (switch area included) and stores it unchanged.
#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/pages/outputs/outputsdesign.h"
#include "tests/pages/outputsharness.h"
#include "tests/pages/pageroundtrip.h"

namespace corvane::testing {
namespace {

namespace outputs = plugin::pages::outputs;

const std::vector<const char*> kOutputTrees = {"lstOutputProperties", "lstGlobalOutputs",
                                               "lstPartitionOutputs", "lstZoneOutputs",
                                               "lstOutputScheduling"};

struct OutputsBuild {
    const char* panel;
    const char* firmware;
    bool v40;
    const outputs::OutputsDesign& design;
};

TEST(OutputsRoundTrip, AVariedImageStoredShowsTheSameOnANewPageAndStaysAsItIs) {
    const OutputsBuild builds[] = {
        {"V90", "2.80", false, outputs::V90OutputsDesign()},
        {"V40", "2.70", true, outputs::V90OutputsDesign()},
        {"V90", "2.70", false, outputs::V90270OutputsDesign()},
        {"V90", "2.60", false, outputs::V90260OutputsDesign()},
        {"V90", "2.40", false, outputs::V90240OutputsDesign()},
        {"V40", "2.30", true, outputs::V90230OutputsDesign()},
        {"V90", "2.30", false, outputs::V90230OutputsDesign()},
        {"V90", "2.10", false, outputs::V90210OutputsDesign()},
        {"V90", "2.00", false, outputs::V90200OutputsDesign()},
        {"V90", "1.08", false, outputs::V90108OutputsDesign()},
    };
    for (const OutputsBuild& build : builds) {
        SCOPED_TRACE(std::string(build.panel) + " " + build.firmware);
        OutputsHarness first(build.panel, build.firmware, build.v40, build.design);
        FillVaried(first.image.data(), first.data.image.size());
        first.page->LoadFromImage();
        const auto shown =
            ShownItems(first.page.get(), kOutputTrees,
                       [&first](const char* tree, int item) { first.Select(tree, item); });
        first.page->StoreToImage();
        EXPECT_TRUE(first.TailUntouched());

        // A new page over the stored image shows the same and stores it as it is.
        OutputsHarness second(build.panel, build.firmware, build.v40, build.design);
        std::copy(first.image.begin(), first.image.end(), second.image.begin());
        second.page->LoadFromImage();
        EXPECT_EQ(ShownItems(second.page.get(), kOutputTrees,
                             [&second](const char* tree, int item) { second.Select(tree, item); }),
                  shown);
        second.page->StoreToImage();
        EXPECT_EQ(ChangedBytes(first.Image(), second.Image()), (std::map<int32_t, uint8_t>{}));
        EXPECT_TRUE(second.sink.failed.empty());
    }
}

}  // namespace
}  // namespace corvane::testing
