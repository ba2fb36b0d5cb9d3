// The M350's main window: its design on the shared M-series window, and the first items of the
// pages' lists after every load of all pages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <vector>

#include "plugin/m350/m350mainwindow.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/m350/m35xwindowlists.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin::m350 {
namespace {

TEST(M350MainWindowTest, KeepsItsNameAShortHostImageWholeAndItsStatusWindowAfterSetup) {
    QWidget panel;
    std::vector<uint8_t> host(101, 0x5A);
    host[100] = 0;  // the host's spare byte
    MainWindowInit init;
    init.parent = &panel;
    init.image = host.data();
    init.imageLength = 100;
    init.grantedPageKeys = {QStringLiteral("AM_COMMSSET")};
    std::unique_ptr<MSeriesMainWindow> window(CreateM350MainWindow(init, {}));
    EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("TfrmM350Main")), window.get());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("M350"));
    ASSERT_EQ(window->ImageLength(), 260u);
    EXPECT_EQ(window->Image()[99], 0x5A);
    EXPECT_EQ(window->Image()[259], 0);

    EXPECT_EQ(window->PanelStatus(), nullptr);
    window->Setup(nullptr, QStringLiteral("1.04"));
    EXPECT_NE(window->PanelStatus(), nullptr);
    window->ApplyTabRights();
    for (const MSeriesPageButton& row : kMSeriesPageButtons) {
        EXPECT_EQ(window->PageButton(row.button)->isEnabled(),
                  QLatin1String(row.button) == QLatin1String("btnComms"))
            << row.button;
        ASSERT_NE(window->PageOf(row.button), nullptr) << row.button;
    }
    // Each page carries the section boxes of its button.
    EXPECT_NE(window->PageOf("btnZones")->GetForm()->findChild<QCheckBox*>(), nullptr);
}

// The pages select nothing themselves: the window's load of all pages puts every list on its
// first item, so each page shows its first entry, and a store then writes back what was loaded.
// A later load leaves a list the user moved where it is.
TEST(M350MainWindowTest, EveryLoadOfAllPagesEndsOnTheFirstItemOfEveryList) {
    testkit::MessageBoxRecorder boxes;
    QWidget panel;
    std::vector<uint8_t> host = corvane::testing::LoadLayoutImage("M350", "1.04").image;
    host.resize(261, 0);
    MainWindowInit init;
    init.parent = &panel;
    init.image = host.data();
    init.imageLength = 260;
    std::unique_ptr<MSeriesMainWindow> window(CreateM350MainWindow(init, {}));
    window->Setup(nullptr, QStringLiteral("1.04"));
    const corvane::testing::M35xPageList lists[] = {{"btnZones", "lvwZones", true},
                                                    {"btnOutputs", "lvwGlobalEvents", true},
                                                    {"btnOutputs", "lvwZoneOutputs", true},
                                                    {"btnUsers", "lvwUsers", true},
                                                    {"btnReportCodes", "lvwGlobalEvents", true},
                                                    {"btnReportCodes", "lvwReportZones", true}};
    ASSERT_NO_FATAL_FAILURE(corvane::testing::ExpectFirstItemsAfterTheLoad(*window, lists, host));

    QTreeWidget* zones = corvane::testing::M35xListOf(*window, lists[0]);
    zones->setCurrentItem(zones->topLevelItem(2));
    window->LoadAllPagesFromImage();
    EXPECT_EQ(zones->currentItem(), zones->topLevelItem(2));
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::plugin::m350
