// The zones page of every build over a varied image and over its factory image: the whole image a
// load, a visit of every zone and a store leave, and what the controls show on the way, kept as a
// digest so that a change to how the page is put together cannot change a byte or a shown value.
#include <gtest/gtest.h>

#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/shownvalues.h"
#include "tests/pages/zonespage.h"

namespace corvane::testing {
namespace {

using namespace plugin::pages;

struct ImageCase {
    ZonesCase build;
    const char* varied;   // digest over the varied image
    const char* factory;  // digest over the factory image
};
void PrintTo(const ImageCase& c, std::ostream* out) {
    *out << c.build.name;
}

// Loads, visits every zone (storing each one left) and stores; the digest of the image, of what
// each zone showed and of the boxes raised.
std::string VisitDigest(ZonesPageHarness& h) {
    testkit::MessageBoxRecorder boxes;
    std::string shown;
    h.page->LoadFromImage();
    for (int zone = 0; zone < h.Zones()->topLevelItemCount(); ++zone) {
        h.Select(zone);
        shown += ShownValues(h.page.get()) + "\n";
    }
    h.page->StoreToImage();
    h.page->LoadFromImage();
    shown += ShownValues(h.page.get()) + "\n";
    for (const auto& box : boxes.Boxes()) {
        shown += box.text.toStdString() + "\n";
    }
    return Digest(h.data.image, shown);
}

class ZonesImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ZonesImages, AVisitOfEveryZoneLeavesTheImageAndShowsWhatItDid) {
    {
        ZonesPageHarness h(GetParam().build);
        for (size_t i = 0; i < h.data.image.size(); ++i) {
            h.data.image[i] = uint8_t((i * 89 + 13) % 251);
        }
        EXPECT_EQ(VisitDigest(h), GetParam().varied);
    }
    ZonesPageHarness h(GetParam().build);
    EXPECT_EQ(VisitDigest(h), GetParam().factory);
}

// One zones page of each build: the V90, V40 and V20 builds of every page variant.
const ImageCase kImageCases[] = {
    {{"V90 2.80", ZonesV90Recipe(), "V90", "2.80"}, "bf5747bf84ba9f01", "e7dc73bf7ad3ad10"},
    {{"V40 2.70", ZonesV40Recipe(), "V40", "2.70"}, "3d7f7b2d33ddaae9", "b6b77373d6a78c7d"},
    {{"V20 2.60", ZonesV20Recipe(), "V20s", "2.60"}, "1a492666bab18e76", "25ec92b03612f638"},
    {{"V20 2.40", ZonesV20Recipe(), "V20s", "2.40"}, "3300f5fa99f210fa", "0d07a43722ea8636"},
    {{"V90 2.60", ZonesV90WithV20OperationsRecipe(), "V90", "2.60"},
     "2249f25ee92b8d84",
     "87d7f679938d8a70"},
    {{"V40 2.60", ZonesV90WithV20OperationsRecipe(), "V40", "2.60"},
     "2249f25ee92b8d84",
     "87d7f679938d8a70"},
    {{"V90 2.40", ZonesV90240Recipe(), "V90", "2.40"}, "8fc4f631509ffd56", "b824efc2be4685d6"},
    {{"V90 2.10", ZonesV90210Recipe(), "V90", "2.10"}, "cd5bd1064b11d8aa", "dc7cb84cf3e7a857"},
    {{"V90 2.00", ZonesV90200Recipe(), "V90", "2.00"}, "ae20a2db9db0e278", "90f94f43adc625b7"},
    {{"V40 2.00", ZonesV90200Recipe(), "V40", "2.00"}, "ae20a2db9db0e278", "90f94f43adc625b7"},
    {{"V90 1.08", ZonesV90108Recipe(), "V90", "1.08"}, "deea0a991241f121", "117eabc3a5862353"},
};

std::string ImageCaseName(const ::testing::TestParamInfo<ImageCase>& info) {
    std::string name = info.param.build.name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Builds, ZonesImages, ::testing::ValuesIn(kImageCases), ImageCaseName);

}  // namespace
}  // namespace corvane::testing
