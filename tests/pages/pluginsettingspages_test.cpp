// The 2.80 plug-in build shows the keypads, communications and system configuration pages behind
// their buttons, each with its own section boxes in place of the placeholder's, and a change on
// each reaches the image the host takes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::testhost {
namespace {

struct ShownPage {
    const char* button;
    const char* page;
    std::vector<const char*> sectionBoxes;
    const char* spin;  // a spin box whose value lands in byte 0 of `location`
    int value;
    int32_t location;
};

TEST(PluginSettingsPages, EachButtonShowsItsPageAndItsEditsReachTheImage) {
    const ShownPage pages[] = {
        {"btnKeypads",
         "frmKeypadsV90",
         {"chkUpdateKeypadOptionsTab", "chkUpdateKeypadPropertiesTab", "chkUpdateKeypadTimersTab"},
         "spnKeypadLockoutCount",
         11,
         20},
        {"btnComms",
         "frmCommunicationsV90",
         {"chkUpdateCommsSettingsTab", "chkUpdateDownloadSettingsTab",
          "chkUpdateReportingTelephoneTab"},
         "spnRingsBeforeAnswer",
         13,
         49},
        {"btnSystem",
         "frmSystemConfigurationV90",
         {"chkUpdateGlobalSystemOptionsTab", "chkUpdateTroubleDisplayTab",
          "chkUpdateSystemTimersTab"},
         "spnDaylightOffset",
         123,
         31},
    };
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.pageKeys = {u"AM_SYSSET", u"AM_KEYPADSET", u"AM_COMMSSET"};
    PluginHost host(account);
    host.Initialise();
    host.Panel().show();
    ASSERT_EQ(host.Plugin().DisplayGUI(), 1);
    for (const ShownPage& shown : pages) {
        SCOPED_TRACE(shown.page);
        auto* button = host.Panel().findChild<QPushButton*>(QLatin1String(shown.button));
        ASSERT_NE(button, nullptr);
        // The page is built when its button first shows it.
        button->click();
        auto* page = host.Panel().findChild<QWidget*>(QLatin1String(shown.page));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        for (const char* name : shown.sectionBoxes) {
            const auto found = host.Panel().findChildren<QCheckBox*>(QLatin1String(name));
            ASSERT_EQ(found.size(), 1) << name;
            EXPECT_TRUE(page->isAncestorOf(found.front())) << name;
        }
        page->findChild<QSpinBox*>(QLatin1String(shown.spin))->setValue(shown.value);
        const std::vector<uint8_t> image = host.CurrentImage(6621);
        int32_t address = -1;
        for (const PanelConfig& row : host.Rows()) {
            if (row.Number == shown.location) {
                address = row.EEPROM_Address;
                break;
            }
        }
        ASSERT_GE(address, 0);
        EXPECT_EQ(image[size_t(address)], shown.value);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::testhost
