// The 2.80 plug-in build shows the programmable outputs page behind its Outputs button, for a V90
// account whole and for a V40 account cut by the V40 factory, and keeps its edits in the image the
// host takes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::testhost {
namespace {

QWidget* ShowOutputs(PluginHost& host) {
    host.Initialise();
    host.Panel().show();
    if (host.Plugin().DisplayGUI() != 1) {
        return nullptr;
    }
    auto* button = host.Panel().findChild<QPushButton*>(QStringLiteral("btnOutputs"));
    if (button == nullptr) {
        return nullptr;
    }
    // The page is built when its button first shows it.
    button->click();
    return host.Panel().findChild<QWidget*>(QStringLiteral("frmProgrammableOutputsV90"));
}

TEST(PluginOutputsPage, TheOutputsButtonShowsThePageAndItsEditsReachTheImage) {
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.pageKeys = {u"AM_SYSSET", u"AM_OUTPUTSSET"};
    PluginHost host(account);
    QWidget* page = ShowOutputs(host);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    auto* groups = page->findChild<QTreeWidget*>(QStringLiteral("lstOutputProperties"));
    EXPECT_EQ(groups->topLevelItemCount(), 14);
    EXPECT_EQ(groups->currentItem(), groups->topLevelItem(0));  // the list's resetter

    page->findChild<QLineEdit*>(QStringLiteral("txtNameSwitch1"))->setText(QStringLiteral("Gate"));
    page->findChild<QComboBox*>(QStringLiteral("cbxMappingSwitch1"))->setCurrentIndex(42);
    page->findChild<QComboBox*>(QStringLiteral("cbxFunctionSwitch1"))->setCurrentIndex(1);
    const std::vector<uint8_t> image = host.CurrentImage(6621);
    EXPECT_EQ(image[6495], 170);
    EXPECT_EQ(std::string(image.begin() + 6504, image.begin() + 6509), std::string("Gate\0", 5));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(PluginOutputsPage, AV40AccountGetsTheCutPage) {
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.panelName = u"V40";
    account.model = "V40";
    account.firmware = "2.70";
    account.pageKeys = {u"AM_SYSSET", u"AM_OUTPUTSSET"};
    PluginHost host(account);
    QWidget* page = ShowOutputs(host);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    const std::pair<const char*, int> trees[] = {{"lstOutputProperties", 8},
                                                 {"lstOutputScheduling", 8},
                                                 {"lstZoneOutputs", 16},
                                                 {"lstPartitionOutputs", 25},
                                                 {"lstGlobalOutputs", 31}};
    for (const auto& [name, items] : trees) {
        EXPECT_EQ(page->findChild<QTreeWidget*>(QLatin1String(name))->topLevelItemCount(), items)
            << name;
    }
    EXPECT_LT(page->findChild<QComboBox*>(QStringLiteral("cbxZoneOutput"))->count(), 58);
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("cbxMappingSwitch1"))->count(), 58);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The 2.70 build, for a V90 account and through its V40 forwarding module: the 2.80 page without
// the switch mapping, whose area lies beyond the 2.70 image.
TEST(PluginOutputsPage, The270BuildHasNoSwitchMapping) {
    struct Case {
        const char* moduleTag;
        const char16_t* panel;
        const char* model;
        int groups;
    };
    for (const Case& c : {Case{"V90270", u"V90", "V90", 14}, Case{"V40270", u"V40", "V40", 8}}) {
        SCOPED_TRACE(c.moduleTag);
        testkit::MessageBoxRecorder boxes;
        HostAccount account;
        account.moduleTag = c.moduleTag;
        account.panelName = c.panel;
        account.model = c.model;
        account.firmware = "2.70";
        account.pageKeys = {u"AM_SYSSET", u"AM_OUTPUTSSET"};
        PluginHost host(account);
        QWidget* page = ShowOutputs(host);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChild<QTreeWidget*>(QStringLiteral("lstOutputProperties"))
                      ->topLevelItemCount(),
                  c.groups);
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("pgrSwitching")), nullptr);
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("chkUpdateSwitchMappingTab")), nullptr);
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("cbxMappingSwitch1")), nullptr);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

}  // namespace
}  // namespace corvane::testhost
