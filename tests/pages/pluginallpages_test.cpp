// Every page of each build of the build table, inside its real module through the test host: each
// page kind has its page behind its button, each real page carries its own partial-transfer boxes,
// and visiting every item of every real page leaves the factory image as it was.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>
#include <string_view>

#include "plugin/builds/buildpages.h"
#include "plugin/builds/buildprofiles.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testhost {
namespace {

// The page buttons of the V90 set with the title a placeholder page shows for each.
struct PageButton {
    const char* button;
    const char* title;
    bool always;  // the access-control buttons depend on the account's access-control block
};
const PageButton kPageButtons[] = {
    {"btnSystem", "System Configuration", true},  {"btnZones", "Zones", true},
    {"btnOutputs", "Programmable Outputs", true}, {"btnUsers", "Users", true},
    {"btnComms", "Communications", true},         {"btnReportCodes", "Report Codes", true},
    {"btnPartitions", "Partitions", true},        {"btnKeypads", "Keypads", true},
    {"btnDoors", "Doors Access", false},          {"btnAccessCards", "Access Cards", false},
};

bool IsPage(const QWidget* widget) {
    return widget->inherits("corvane::plugin::TfrmBasic");
}
bool IsPlaceholder(const QWidget* widget) {
    return widget->objectName() == QLatin1String("frmPlaceholder");
}

QWidget* ShownPage(QWidget& panel) {
    QWidget* shown = nullptr;
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        if (IsPage(widget) && widget->isVisible()) {
            EXPECT_EQ(shown, nullptr) << "two pages shown";
            shown = widget;
        }
    }
    return shown;
}

// Every tab, and on it every item of every list, as a user would walk them.
void VisitEveryItem(QWidget* page) {
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
        }
    }
    for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
        for (int item = 0; item < tree->topLevelItemCount(); ++item) {
            tree->setCurrentItem(tree->topLevelItem(item));
        }
    }
}

std::vector<std::string> BuildModules() {
    std::vector<std::string> modules;
    for (const plugin::BuildPages& row : plugin::BuildPageRows()) {
        modules.emplace_back(row.module);
    }
    return modules;
}

class PluginAllPages : public ::testing::TestWithParam<std::string> {};

TEST_P(PluginAllPages, EveryPageKindIsThereAndTheRealPagesKeepTheFactoryImage) {
    testkit::MessageBoxRecorder boxes;
    const std::string firmware = plugin::RequireBuildProfile(GetParam()).versionText;
    // A V20 build serves the V20 panel and its layout.
    const bool v20 = std::string_view(GetParam()).starts_with("GUIV20");
    const std::string model = v20 ? "V20s" : "V90";
    const testing::LayoutImage factory = testing::LoadLayoutImage(model, firmware);
    HostAccount account;
    account.moduleTag = GetParam().substr(3);
    account.panelName = v20 ? u"V20s" : u"V90";
    account.model = model;
    account.firmware = firmware;
    account.initialImage = factory.image;
    // The account holds the build's whole image, as a full receive leaves it: the 1.06 image
    // keeps bytes past its layout's last row.
    account.imageLength = plugin::RequireBuildProfile(GetParam()).imageLength;
    account.pageKeys = {u"AM_SYSSET",   u"AM_ZONESET",   u"AM_OUTPUTSSET", u"AM_USERSET",
                        u"AM_COMMSSET", u"AM_REPORTSET", u"AM_PARTSET",    u"AM_KEYPADSET",
                        u"AM_DOORSET",  u"AM_ACCESSSET"};
    PluginHost host(account);
    ASSERT_EQ(host.Initialise(), 1);
    host.Panel().show();
    ASSERT_EQ(host.Plugin().DisplayGUI(), 1);

    std::map<QString, QWidget*> realPages;
    for (const PageButton& entry : kPageButtons) {
        SCOPED_TRACE(entry.button);
        auto* button = host.Panel().findChild<QPushButton*>(QLatin1String(entry.button));
        ASSERT_NE(button, nullptr);
        if (!entry.always && !button->isEnabled()) {
            continue;
        }
        ASSERT_TRUE(button->isEnabled());
        button->click();
        QWidget* page = ShownPage(host.Panel());
        ASSERT_NE(page, nullptr);
        if (IsPlaceholder(page)) {
            const auto* label = page->findChild<QLabel*>(QStringLiteral("lblPlaceholder"));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->text().startsWith(QLatin1String(entry.title)));
        } else {
            realPages[QLatin1String(entry.button)] = page;
        }
    }
    EXPECT_TRUE(realPages.count(QStringLiteral("btnZones")));
    EXPECT_TRUE(realPages.count(QStringLiteral("btnReportCodes")));
    if (QWidget* codes = realPages[QStringLiteral("btnReportCodes")]) {
        // Shown once, the report codes page has its first zone selected.
        auto* zones = codes->findChild<QTreeWidget*>(QStringLiteral("lstReportCodeZones"));
        ASSERT_NE(zones, nullptr);
        EXPECT_EQ(zones->topLevelItemCount(), v20 ? 8 : 64);
        EXPECT_EQ(zones->currentItem(), zones->topLevelItem(0));
    }

    // A section's box stands once in the window: a real page's boxes replace the placeholder's.
    std::map<QString, int> sectionBoxes;
    for (QCheckBox* box : host.Panel().findChildren<QCheckBox*>()) {
        if (box->objectName().startsWith(QLatin1String("chkUpdate"))) {
            ++sectionBoxes[box->objectName()];
        }
    }
    for (const auto& [name, count] : sectionBoxes) {
        EXPECT_EQ(count, 1) << name.toStdString();
    }
    for (const auto& [button, page] : realPages) {
        SCOPED_TRACE(button.toStdString());
        EXPECT_FALSE(
            page->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^chkUpdate.*Tab$")))
                .isEmpty());
        host.Panel().findChild<QPushButton*>(button)->click();
        VisitEveryItem(page);
    }

    // The factory template leaves each door record's interface address at 0; a door stored by
    // the doors page carries its address (14 for the first door). Visiting stores every door but
    // the last one shown. Builds without access control have no door records.
    std::vector<uint8_t> expected = factory.image;
    constexpr size_t kFirstDoorRecord = 6238;
    constexpr size_t kDoorRecordSize = 12;
    if (realPages.count(QStringLiteral("btnDoors")) != 0) {
        ASSERT_GE(expected.size(), kFirstDoorRecord + 8 * kDoorRecordSize);
        for (size_t door = 0; door + 1 < 8; ++door) {
            expected[kFirstDoorRecord + door * kDoorRecordSize] = uint8_t(14 + door);
        }
    }
    // The 2.40 and 2.30 system pages write location 19 from their one box, so the factory image's
    // option 16 bit goes with every store.
    if (firmware == "2.40" || firmware == "2.30") {
        expected[size_t(factory.AddressOf(19, 0))] = 0x00;
    }
    EXPECT_EQ(host.CurrentImage(int32_t(factory.image.size())), expected);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(BuildRows, PluginAllPages, ::testing::ValuesIn(BuildModules()));

// The V40 page set of the 2.80 build: the report codes page with zones 1 to 16.
TEST(PluginV40Pages, TheV40ReportCodesPageListsSixteenZones) {
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.panelName = u"V40";
    account.model = "V40";
    account.firmware = "2.70";
    account.pageKeys = {u"AM_SYSSET", u"AM_REPORTSET"};
    PluginHost host(account);
    ASSERT_EQ(host.Initialise(), 1);
    host.Panel().show();
    ASSERT_EQ(host.Plugin().DisplayGUI(), 1);
    host.Panel().findChild<QPushButton*>(QStringLiteral("btnReportCodes"))->click();
    QWidget* page = ShownPage(host.Panel());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(IsPlaceholder(page));
    auto* zones = page->findChild<QTreeWidget*>(QStringLiteral("lstReportCodeZones"));
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->topLevelItemCount(), 16);
    EXPECT_EQ(zones->currentItem(), zones->topLevelItem(0));
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::testhost
