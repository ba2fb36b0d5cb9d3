// The codes a user types, put where each model's users page keeps them in the host's image.
#include "plugin/core/pagekit/codeplacement.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace corvane::plugin::pagekit {
namespace {

using ImageBytes = std::map<int32_t, uint8_t>;

// Builds a layout row in which just the location number and the image address vary. A code
// spanning several bytes has several rows with the same number, in the order of its bytes.
PanelConfig CodeRow(int32_t number, int32_t address) {
    return PanelConfig{1, 1, number, 0, address, 8, 0};
}

// A V-family layout: the code length at 10, the installer code at 11-13, the download code at
// 14-15.
const std::vector<PanelConfig> kCodeLayout = {
    CodeRow(kCodeLengthLocation, 10),    CodeRow(kInstallerCodeLocation, 11),
    CodeRow(kInstallerCodeLocation, 12), CodeRow(kInstallerCodeLocation, 13),
    CodeRow(kDownloadCodeLocation, 14),  CodeRow(kDownloadCodeLocation, 15)};

struct PlacementCase {
    const char* what;
    CodeModel model;
    // The installer code comes first, then the download code; a third value of true asks for the
    // backward-compatible order.
    TypedCodes codes;
    ImageBytes before;  // the rest of the image is 0xEE
    ImageBytes after;   // the bytes that change
    // Whether each code was accepted; the two are reported separately.
    PlacedCodes placed;
};

// The V family packs two digits into a byte, so 1234 becomes 0x12, 0x34. A code shorter than the
// stored length is filled with zeros, and a longer one raises the length byte from 4 to 6. The
// M360 has one digit per byte and swaps the download code's pairs, so 1234 lies as 2, 1, 4, 3 from
// 604, or as 4, 3, 2, 1 when backward compatible. The M350 stores characters, the M355 digit
// values: A is 'A' in one and 10 in the other.
const PlacementCase kPlacementCases[] = {
    {"V family, four digits",
     CodeModel::VFamily,
     {"1234", "5678"},
     {{10, 4}},
     {{11, 0x12}, {12, 0x34}, {14, 0x56}, {15, 0x78}},
     {true, true}},
    {"V family, four digits into six",
     CodeModel::VFamily,
     {"1234", "5678"},
     {{10, 6}},
     {{11, 0x12}, {12, 0x34}, {13, 0x00}, {14, 0x56}, {15, 0x78}},
     {true, true}},
    {"V family, six digits into four",
     CodeModel::VFamily,
     {"123456", "5678"},
     {{10, 4}},
     {{10, 6}, {11, 0x12}, {12, 0x34}, {13, 0x56}, {14, 0x56}, {15, 0x78}},
     {true, true}},
    {"V family, codes it does not take",
     CodeModel::VFamily,
     {"12345", "56A8"},
     {{10, 4}},
     {},
     {false, false}},
    {"M360",
     CodeModel::M360,
     {"5678", "1234"},
     {},
     {{136, 5}, {137, 6}, {138, 7}, {139, 8}, {605, 1}, {604, 2}, {607, 3}, {606, 4}},
     {true, true}},
    {"M360, backward compatible",
     CodeModel::M360,
     {"5678", "1234", true},
     {},
     {{136, 5}, {137, 6}, {138, 7}, {139, 8}, {607, 1}, {606, 2}, {605, 3}, {604, 4}},
     {true, true}},
    {"M360, codes it does not take", CodeModel::M360, {"56789", "12A4"}, {}, {}, {false, false}},
    {"M350",
     CodeModel::M350,
     {"5A7F", "1234"},
     {},
     {{136, '5'},
      {137, 'A'},
      {138, '7'},
      {139, 'F'},
      {256, '1'},
      {257, '2'},
      {258, '3'},
      {259, '4'}},
     {true, true}},
    {"M350, backward compatible, a short code completed in front",
     CodeModel::M350,
     {"5A7F", "123", true},
     {},
     {{136, '5'},
      {137, 'A'},
      {138, '7'},
      {139, 'F'},
      {256, '3'},
      {257, '2'},
      {258, '1'},
      {259, '0'}},
     {true, true}},
    {"M355, whose page keeps the typed order",
     CodeModel::M355,
     {"5A7F", "1234", true},
     {},
     {{136, 5}, {137, 10}, {138, 7}, {139, 15}, {256, 1}, {257, 2}, {258, 3}, {259, 4}},
     {true, true}},
};

TEST(CodePlacementTest, CodesGoWhereTheUsersPageKeepsThem) {
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(c.what);
        // The filler 0xEE makes a stray write visible anywhere in the image, and 701 bytes are
        // enough for the highest address used, 607.
        std::vector<uint8_t> image(701, 0xEE);
        for (const auto& [address, value] : c.before) {
            image[size_t(address)] = value;
        }
        // Copied after the starting bytes are set, so a case lists just its changes; a refused
        // code with no entries must leave the image as it was.
        std::vector<uint8_t> expected = image;
        for (const auto& [address, value] : c.after) {
            expected[size_t(address)] = value;
        }
        const PlacedCodes placed =
            PutTypedCodes(c.model, c.codes, image.data(), int32_t(image.size()), &kCodeLayout);
        EXPECT_EQ(placed.installer, c.placed.installer);
        EXPECT_EQ(placed.download, c.placed.download);
        for (size_t address = 0; address < image.size(); ++address) {
            // Compared as int so that a failure prints numbers instead of characters.
            EXPECT_EQ(int(image[address]), int(expected[address])) << "at " << address;
        }
    }
}

// With 300 bytes the installer code fits at 136 to 139, but the download code's 604 to 607 lie
// beyond the end. Each code is judged by itself, so the first is still written.
TEST(CodePlacementTest, AnImageTooShortForTheCodesIsLeftAlone) {
    std::vector<uint8_t> image(300, 0xEE);
    const PlacedCodes placed =
        PutTypedCodes(CodeModel::M360, {"5678", "1234"}, image.data(), 300, nullptr);
    EXPECT_TRUE(placed.installer);
    EXPECT_FALSE(placed.download);
    EXPECT_EQ(image[136], 5);
    // No layout: a V-family image has no code places.
    std::vector<uint8_t> vImage(20, 0xEE);
    // Twenty bytes would be enough for addresses 10 to 15, so it is the null layout that causes
    // the refusal here.
    EXPECT_FALSE(
        PutTypedCodes(CodeModel::VFamily, {"1234", "5678"}, vImage.data(), 20, nullptr).download);
    EXPECT_EQ(vImage, std::vector<uint8_t>(20, 0xEE));
}

// The whole name has to match: V20s begins like V20 but yields no model.
TEST(CodePlacementTest, LibrariesNameTheirModels) {
    EXPECT_EQ(CodeModelOfLibrary("V20"), CodeModel::VFamily);
    EXPECT_EQ(CodeModelOfLibrary("M355"), CodeModel::M355);
    EXPECT_FALSE(CodeModelOfLibrary("V20s").has_value());
}

}  // namespace
}  // namespace corvane::plugin::pagekit
