// Every page of the 2.80 build's V90 and V40 page sets: each one shows, and a load and store of
// every page leaves the factory image and the access-control block as they were. Pages that
// have not joined the build yet are placeholders and pass trivially; the test follows the set.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "abi/accountblocks.h"
#include "plugin/core/sectiontable.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testhost {
namespace {

struct PageSetCase {
    const char16_t* panel;
    const char* model;
    const char* firmware;
};
void PrintTo(const PageSetCase& c, std::ostream* out) {
    *out << c.model << " " << c.firmware;
}

// Cards with high numbers, a user code, names; every door under its default name.
std::vector<uint8_t> AccessBlock() {
    std::vector<uint8_t> block(kAccessBlockLength, 0);
    const uint8_t card1[9] = {0x80, 0x00, 0x00, 0x01, 0, 0x05, 0x00, 0x43, 0x21};
    const uint8_t card2[9] = {0xFF, 0xFF, 0xFF, 0xFE, 0, 0x05, 0x65, 0x43, 0x21};
    std::memcpy(block.data(), card1, 9);
    std::memcpy(block.data() + 9, card2, 9);
    std::memcpy(block.data() + 1152, "Front fob", 9);
    std::memcpy(block.data() + 1152 + 30, "Back fob", 8);
    for (int d = 0; d < 8; ++d) {
        const std::string name = "Door " + std::to_string(d + 1);
        std::memcpy(block.data() + 4992 + 45 * d, name.data(), name.size());
    }
    return block;
}

class AllPages : public ::testing::TestWithParam<PageSetCase> {};

TEST_P(AllPages, EveryPageShowsAndKeepsTheFactoryImageAndBlock) {
    const PageSetCase& c = GetParam();
    testkit::MessageBoxRecorder boxes;
    const corvane::testing::LayoutImage factory =
        corvane::testing::LoadLayoutImage(c.model, c.firmware);
    HostAccount account;
    account.panelName = c.panel;
    account.model = c.model;
    account.firmware = c.firmware;
    account.initialImage = factory.image;
    account.initialDorvoBlock = AccessBlock();
    PluginHost host(account);
    ASSERT_EQ(host.Initialise(), 1);
    host.Panel().show();
    ASSERT_EQ(host.Plugin().DisplayGUI(), 1);

    for (const char* button :
         {"btnSystem", "btnZones", "btnPartitions", "btnKeypads", "btnOutputs", "btnUsers",
          "btnComms", "btnReportCodes", "btnDoors", "btnAccessCards"}) {
        SCOPED_TRACE(button);
        auto* page = host.Panel().findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(page, nullptr);
        page->click();
    }
    // The cards page shows card 1 from the host's block, its number above the signed range.
    auto* cards = host.Panel().findChild<QWidget*>(QStringLiteral("frmDorvoCardsV90"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->findChild<QLineEdit*>(QStringLiteral("txtTagID"))->text(),
              QStringLiteral("2147483649"));

    const std::vector<uint8_t> image = host.CurrentImage(int32_t(factory.image.size()));
    for (size_t i = 0; i < factory.image.size(); ++i) {
        ASSERT_EQ(image[i], factory.image[i]) << "image byte " << i;
    }
    EXPECT_EQ(host.CurrentDorvoBlock(), AccessBlock());
    EXPECT_TRUE(boxes.Boxes().empty());

    // Every section's box, once.
    for (const auto& [kind, keys] : plugin::VFamilySectionBoxes()) {
        for (const char16_t* key : keys) {
            const QString name = QStringLiteral("chkUpdate%1Tab").arg(QString::fromUtf16(key));
            EXPECT_EQ(host.Panel().findChildren<QCheckBox*>(name).size(), 1) << name.toStdString();
        }
    }
    // The access-control pages are real ones.
    for (const char* name : {"frmDoorsV90", "frmDorvoCardsV90"}) {
        EXPECT_NE(host.Panel().findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Build280, AllPages,
                         ::testing::Values(PageSetCase{u"V90", "V90", "2.80"},
                                           PageSetCase{u"V40", "V40", "2.70"}));

}  // namespace
}  // namespace corvane::testhost
