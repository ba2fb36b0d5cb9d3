// The 2.80 plug-in build shows the zones page behind its Zones button and keeps its edits in the
// image the host takes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::testhost {
namespace {

TEST(PluginPages, TheZonesButtonShowsTheZonesPage) {
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.pageKeys = {u"AM_SYSSET", u"AM_ZONESET", u"AM_KEYPADSET"};
    PluginHost host(account);
    host.Initialise();
    host.Panel().show();
    ASSERT_EQ(host.Plugin().DisplayGUI(), 1);
    auto* button = host.Panel().findChild<QPushButton*>(QStringLiteral("btnZones"));
    ASSERT_NE(button, nullptr);
    // The system page opens first; the zones page is built when its button first shows it.
    auto* system = host.Panel().findChild<QWidget*>(QStringLiteral("frmSystemConfigurationV90"));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isVisible());
    EXPECT_EQ(host.Panel().findChild<QWidget*>(QStringLiteral("frmZonesV90")), nullptr);
    button->click();
    auto* page = host.Panel().findChild<QWidget*>(QStringLiteral("frmZonesV90"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(system->isVisible());
    auto* zones = page->findChild<QTreeWidget*>(QStringLiteral("lstZones"));
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->topLevelItemCount(), 64);
    EXPECT_EQ(zones->currentItem(), zones->topLevelItem(0));  // the list's resetter
    // The page's own section boxes stand in for the placeholder's.
    for (const char* name : {"chkUpdateZonePropertiesTab", "chkUpdateZoneTimersTab"}) {
        const auto boxes = host.Panel().findChildren<QCheckBox*>(QLatin1String(name));
        ASSERT_EQ(boxes.size(), 1) << name;
        EXPECT_TRUE(page->isAncestorOf(boxes.front())) << name;
    }

    page->findChild<QLineEdit*>(QStringLiteral("txtZoneName"))->setText(QStringLiteral("Porch"));
    const std::vector<uint8_t> image = host.CurrentImage(6621);
    int32_t nameAddress = -1;
    for (const PanelConfig& row : host.Rows()) {
        if (row.Number == 801) {
            nameAddress = row.EEPROM_Address;
            break;
        }
    }
    ASSERT_GE(nameAddress, 0);
    EXPECT_EQ(std::string(image.begin() + nameAddress, image.begin() + nameAddress + 6),
              std::string("Porch\0", 6));
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::testhost
