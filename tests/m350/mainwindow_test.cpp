// The M350's main window: its design on the shared M-series window, and the first items of the
// pages' lists after every load of all pages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "plugin/m350/m350mainwindow.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/m350/m35xwindowlists.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin::m350 {
namespace {

// The host's image of the M350's factory template, with the host's spare byte.
std::vector<uint8_t> FactoryHostImage() {
    std::vector<uint8_t> host = corvane::testing::LoadLayoutImage("M350", "1.04").image;
    host.resize(261, 0);
    return host;
}

// The main window over `host` inside `panel`, set up as the plug-in sets it up.
std::unique_ptr<MSeriesMainWindow> SetUpWindow(QWidget& panel, std::vector<uint8_t>& host,
                                               const PageSectionKeys* sectionKeys = nullptr) {
    MainWindowInit init;
    init.parent = &panel;
    init.image = host.data();
    init.imageLength = 260;
    init.pageSectionKeys = sectionKeys;
    std::unique_ptr<MSeriesMainWindow> window(CreateM350MainWindow(init, {}));
    window->Setup(nullptr, QStringLiteral("1.04"));
    return window;
}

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
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = SetUpWindow(panel, host);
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

// Told the section keys, the window builds each page when its button is first clicked; after a
// load of all pages every list is on its first item when its page is first shown.
TEST(M350MainWindowTest, APageBuiltOnItsFirstClickShowsItsListsOnTheirFirstItems) {
    testkit::MessageBoxRecorder boxes;
    QWidget panel;
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = SetUpWindow(panel, host, &M350PageSectionKeys());
    for (const MSeriesPageButton& row : kMSeriesPageButtons) {
        EXPECT_EQ(window->PageOf(row.button), nullptr) << row.button;
    }
    const corvane::testing::M35xPageList lists[] = {{"btnZones", "lvwZones", true},
                                                    {"btnOutputs", "lvwGlobalEvents", true},
                                                    {"btnOutputs", "lvwZoneOutputs", true},
                                                    {"btnUsers", "lvwUsers", true},
                                                    {"btnReportCodes", "lvwGlobalEvents", true},
                                                    {"btnReportCodes", "lvwReportZones", true}};
    ASSERT_NO_FATAL_FAILURE(corvane::testing::ExpectFirstItemsWhenFirstShown(*window, lists, host));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(M350MainWindowTest, TheOutputsPageLabelsFollowTheirLists) {
    testkit::MessageBoxRecorder boxes;
    QWidget panel;
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = SetUpWindow(panel, host);
    window->LoadAllPagesFromImage();
    corvane::testing::ExpectOutputLabelsFollowTheirLists(*window);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Contact ID on the primary while the report codes page was never shown: the codes are reset in
// the image alone, and the page shows them, from its first items, when it is first shown.
TEST(M350MainWindowTest, ContactIdResetsTheCodesOfAReportCodesPageNotBuiltYet) {
    testkit::MessageBoxRecorder boxes;
    QWidget panel;
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = SetUpWindow(panel, host, &M350PageSectionKeys());
    window->LoadAllPagesFromImage();
    window->btnPanelButtonClick(window->PageButton("btnComms"));
    ASSERT_NE(window->PageOf("btnComms"), nullptr);
    ASSERT_EQ(window->PageOf("btnReportCodes"), nullptr);
    const auto allF = [&window] {
        return std::all_of(window->Image() + 80, window->Image() + 134,
                           [](uint8_t c) { return c == 'F'; });
    };
    ASSERT_FALSE(allF());

    window->PageOf("btnComms")
        ->GetForm()
        ->findChild<QComboBox*>(QStringLiteral("cbxPrimaryCommFormat"))
        ->setCurrentIndex(5);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Reporting Code values have been set to F.");
    EXPECT_EQ(window->PageOf("btnReportCodes"), nullptr);
    EXPECT_EQ(window->Image()[47], '6');
    EXPECT_TRUE(allF());

    window->btnPanelButtonClick(window->PageButton("btnReportCodes"));
    auto* reportCodes = dynamic_cast<pages::MSeriesPage*>(window->PageOf("btnReportCodes"));
    ASSERT_NE(reportCodes, nullptr);
    QWidget* form = reportCodes->GetForm();
    EXPECT_EQ(reportCodes->Shown(form->findChild<QTreeWidget*>(QStringLiteral("lvwReportZones"))),
              0);
    EXPECT_EQ(reportCodes->Shown(form->findChild<QTreeWidget*>(QStringLiteral("lvwGlobalEvents"))),
              0);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("txtZoneReportCode"))->text(), "FF");
    EXPECT_TRUE(form->findChild<QCheckBox*>(QStringLiteral("chkEnableZoneReporting"))->isChecked());
    // A store keeps the reset codes.
    window->StoreAllPagesToImage();
    EXPECT_TRUE(allF());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

}  // namespace
}  // namespace corvane::plugin::m350
