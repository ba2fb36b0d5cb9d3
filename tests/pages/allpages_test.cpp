// Every page of each build of the build table, and of the 2.80 build's V40 page set: each one
// shows, and a load and store of every page leaves the factory image and the access-control block
// as they were; every section box of the build's pages stands once in the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "abi/accountblocks.h"
#include "plugin/builds/buildpages.h"
#include "plugin/builds/buildprofiles.h"
#include "plugin/pages/v90/reducedaccesspages.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/guimodulerows.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testhost {
namespace {

struct PageSetCase {
    const char16_t* panel;
    const char* model;
    const char* firmware;
    std::string module;       // the module the host loads
    std::string pagesModule;  // the build whose pages it shows
};
void PrintTo(const PageSetCase& c, std::ostream* out) {
    *out << c.module << " " << c.model << " " << c.firmware;
}

using testkit::GuiModuleRow;
using testkit::kGuiModules;

// The V90 page set of every build row (the V20 one of a V20 build), and its V40 page set through
// each forwarding module that targets it; the 2.80 build also serves a V40 2.70 account itself.
std::vector<PageSetCase> PageSetCases() {
    std::vector<PageSetCase> cases;
    for (const plugin::BuildPages& row : plugin::BuildPageRows()) {
        const char* version = plugin::RequireBuildProfile(row.module).versionText;
        if (std::string_view(row.module).starts_with("GUIV20")) {
            cases.push_back({u"V20s", "V20s", version, row.module, row.module});
            continue;
        }
        cases.push_back({u"V90", "V90", version, row.module, row.module});
        for (const GuiModuleRow& forward : kGuiModules) {
            if (forward.kind == "forward" && "GUI" + forward.target == row.module) {
                cases.push_back({u"V40", "V40", version, forward.module, row.module});
            }
        }
    }
    cases.push_back({u"V40", "V40", "2.70", "GUIV90280", "GUIV90280"});
    return cases;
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
    account.moduleTag = c.module.substr(3);
    account.panelName = c.panel;
    account.model = c.model;
    account.firmware = c.firmware;
    account.initialImage = factory.image;
    // The account holds the build's whole image, as a full receive leaves it: the 1.06 image
    // keeps bytes past its layout's last row.
    account.imageLength = plugin::RequireBuildProfile(c.pagesModule).imageLength;
    account.initialDorvoBlock = AccessBlock();
    // Every page button pressable: a page is built when its button first shows it.
    account.pageKeys = {u"AM_SYSSET",   u"AM_ZONESET",   u"AM_OUTPUTSSET", u"AM_USERSET",
                        u"AM_COMMSSET", u"AM_REPORTSET", u"AM_PARTSET",    u"AM_KEYPADSET",
                        u"AM_DOORSET",  u"AM_ACCESSSET"};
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
    // A build without access control keeps both access buttons greyed, so neither page is built;
    // otherwise the cards page shows card 1 from the host's block, its number above the signed
    // range.
    const auto recipes = plugin::RecipesOf(plugin::RequireBuildPages(c.pagesModule));
    const bool reducedAccess = std::any_of(recipes.begin(), recipes.end(), [](const auto& entry) {
        return plugin::pages::BuiltDisabled(*entry.second);
    });
    if (reducedAccess) {
        for (const char* button : {"btnDoors", "btnAccessCards"}) {
            auto* access = host.Panel().findChild<QPushButton*>(QLatin1String(button));
            EXPECT_TRUE(access->isVisible()) << button;
            EXPECT_FALSE(access->isEnabled()) << button;
        }
    } else {
        auto* cards = host.Panel().findChild<QWidget*>(QStringLiteral("frmDorvoCardsV90"));
        ASSERT_NE(cards, nullptr);
        EXPECT_EQ(cards->findChild<QLineEdit*>(QStringLiteral("txtTagID"))->text(),
                  QStringLiteral("2147483649"));
    }

    // The 2.40 and 2.30 system pages write location 19 from their one box, so the factory image's
    // option 16 bit goes with every store.
    std::vector<uint8_t> expected = factory.image;
    if (std::string_view(c.firmware) == "2.40" || std::string_view(c.firmware) == "2.30") {
        expected[size_t(factory.AddressOf(19, 0))] = 0x00;
    }
    const std::vector<uint8_t> image = host.CurrentImage(int32_t(factory.image.size()));
    for (size_t i = 0; i < factory.image.size(); ++i) {
        ASSERT_EQ(image[i], expected[i]) << "image byte " << i;
    }
    EXPECT_EQ(host.CurrentDorvoBlock(), AccessBlock());
    EXPECT_TRUE(boxes.Boxes().empty());

    // Every section's box, once.
    for (const auto& [kind, recipe] : recipes) {
        for (const auto& section : recipe->sections()) {
            const QString name =
                QString::fromStdString(plugin::pagekit::SectionBoxName(section.key));
            EXPECT_EQ(host.Panel().findChildren<QCheckBox*>(name).size(), 1) << name.toStdString();
        }
    }
    // The access-control pages are real ones where the build has access control.
    for (const char* name : {"frmDoorsV90", "frmDorvoCardsV90"}) {
        EXPECT_EQ(host.Panel().findChild<QWidget*>(QLatin1String(name)) != nullptr, !reducedAccess)
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BuildRows, AllPages, ::testing::ValuesIn(PageSetCases()));

// A V20 build serves any panel whose name contains "V20" and refuses any other, naming it.
TEST(V20PanelNames, AV20BuildTakesAnyV20NameAndRefusesAnyOther) {
    testkit::MessageBoxRecorder boxes;
    const std::pair<const char16_t*, bool> names[] = {
        {u"V20s", true}, {u"V20", true}, {u"V90", false}, {u"V40", false}};
    for (const auto& [name, served] : names) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        HostAccount account;
        account.moduleTag = "V20240";
        account.panelName = name;
        account.model = "V20s";
        account.firmware = "2.40";
        account.pageKeys = {u"AM_SYSSET"};
        PluginHost host(account);
        if (!served) {
            try {
                host.Initialise();
                ADD_FAILURE() << "initialised";
            } catch (const std::exception& error) {
                EXPECT_NE(std::string(error.what()).find(QString::fromUtf16(name).toStdString()),
                          std::string::npos)
                    << error.what();
            }
            continue;
        }
        ASSERT_EQ(host.Initialise(), 1);
        host.Panel().show();
        ASSERT_EQ(host.Plugin().DisplayGUI(), 1);
        host.Panel().findChild<QPushButton*>(QStringLiteral("btnSystem"))->click();
        EXPECT_NE(host.Panel().findChild<QWidget*>(QStringLiteral("frmSystemConfiguration")),
                  nullptr);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::testhost
