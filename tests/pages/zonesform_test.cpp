// The zones forms as the variants build them, read at their default size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "tests/pages/zonespage.h"

namespace corvane::testing {
namespace {

using plugin::pages::ZonesV20Recipe;
using plugin::pages::ZonesV40Recipe;
using plugin::pages::ZonesV90Recipe;
using plugin::pages::ZonesV90WithV20OperationsRecipe;

// The page is read as the constructor leaves it, with no load and no selection, so the expected
// values come from the recipe and layout and not from image bytes.
TEST(ZonesForms, VariantsCutTheFormAsTheirBuildsNeed) {
    // One row per build: the name its tab control goes by, its zone count, whether the newer
    // wireless boxes exist, and the lowest verify count.
    struct Case {
        ZonesCase page;
        const char* pageControl;
        int zones;
        bool newerWireless;
        int verifyCountMinimum;
    } cases[] = {
        {{"V90", ZonesV90Recipe(), "V90", "2.80"}, "pgrZonesPageManager", 64, true, 0},
        {{"V40", ZonesV40Recipe(), "V40", "2.70"}, "pgrZonesPageManager", 16, true, 0},
        {{"V20", ZonesV20Recipe(), "V20s", "2.60"}, "SystemConfigurationPgr", 8, false, 1},
        {{"V90 V20 ops", ZonesV90WithV20OperationsRecipe(), "V90", "2.70"},
         "pgrZonesPageManager",
         64,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.name);
        ZonesPageHarness h(c.page);
        auto* tabs = h.Find<QTabWidget>(c.pageControl);
        // Find gives null for a name the form lacks, so the test must stop here before it reads
        // through the pointer.
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->currentWidget(), h.Find<QWidget>("tbsZoneAlloc"));
        EXPECT_EQ(h.Zones()->topLevelItemCount(), c.zones);
        // Zone captions count from 1 while items count from 0: with 64 zones, item 63 reads "Zone
        // 64".
        EXPECT_EQ(h.Zones()->topLevelItem(c.zones - 1)->text(0),
                  QStringLiteral("Zone %1").arg(c.zones));
        EXPECT_EQ(h.Zones()->currentItem(), nullptr);
        // These three boxes come and go together, and a build without them has no such widgets at
        // all, not hidden ones.
        for (const char* name : {"chkSkyra2WirelessDev", "chkEnableLED", "chkPulses"}) {
            EXPECT_EQ(h.Find<QWidget>(name) != nullptr, c.newerWireless) << name;
        }
        // The spin box's minimum and the range label must agree: the V20 form starts both at 1,
        // the others at 0.
        EXPECT_EQ(h.Find<QSpinBox>("spnZoneStatusVerifyCount")->minimum(), c.verifyCountMinimum);
        EXPECT_EQ(h.Find<QLabel>("lblZoneStatusVerifyCountRange")->text(),
                  QStringLiteral("Range %1 - 16 Violations:").arg(c.verifyCountMinimum));
        // The Tag is the option's group in location 101, so buzz profile 4 is group 12. The
        // bypassable box has no group in its Tag and gives -1, though its flag is stored in group
        // 13.
        EXPECT_EQ(plugin::pages::TagOf(h.Find<QCheckBox>("chkBuzzProfile4")), 12);
        EXPECT_EQ(plugin::pages::TagOf(h.Find<QCheckBox>("chkEnableZoneBypassable")), -1);
    }
}

// Every caption fits its control at the page's default size on both tabs. Set
// CORVANE_PAGE_SHOTS to a folder to keep a picture of each tab.
TEST(ZonesForms, NoCaptionIsClippedAtTheDefaultSize) {
    const ZonesCase cases[] = {{"V90", ZonesV90Recipe(), "V90", "2.80"},
                               {"V20", ZonesV20Recipe(), "V20s", "2.60"},
                               {"V90-2.00", plugin::pages::ZonesV90200Recipe(), "V90", "2.00"},
                               {"V90-1.08", plugin::pages::ZonesV90108Recipe(), "V90", "1.08"}};
    const QString shots = qEnvironmentVariable("CORVANE_PAGE_SHOTS");
    for (const ZonesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZonesPageHarness h(c);
        // The larger of the size hint and 800 x 600 is taken for width and height separately.
        h.page->resize(h.page->sizeHint().expandedTo(QSize(800, 600)));
        // The page must be shown first, as isVisible() is false for children of a hidden window
        // and the loop below would then check nothing.
        h.page->show();
        h.page->LoadFromImage();
        // Selecting a zone fills in the captions that carry zone and location numbers.
        h.Select(0);
        auto* tabs = h.page->findChild<QTabWidget*>();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // Pending layout events have to run before the new tab's control sizes mean anything.
            QCoreApplication::processEvents();
            for (QWidget* control : tabs->widget(tab)->findChildren<QWidget*>()) {
                if (!control->isVisible()) {
                    continue;
                }
                // QAbstractButton takes in check boxes as well as push buttons, so their captions
                // are measured too.
                if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
                    EXPECT_GE(control->width(), control->minimumSizeHint().width())
                        << control->objectName().toStdString();
                    EXPECT_GE(control->height(), control->minimumSizeHint().height())
                        << control->objectName().toStdString();
                }
                // For a group box the title's text width alone is compared, without the frame
                // around it.
                if (auto* group = qobject_cast<QGroupBox*>(control)) {
                    const int title = group->fontMetrics().horizontalAdvance(group->title());
                    EXPECT_GE(group->width(), title) << group->objectName().toStdString();
                }
            }
            if (!shots.isEmpty()) {
                h.page->grab().save(
                    QStringLiteral("%1/zones-%2-%3.png").arg(shots, c.name).arg(tab));
            }
        }
    }
}

}  // namespace
}  // namespace corvane::testing
