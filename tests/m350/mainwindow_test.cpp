// The M350's main window: its design on the shared M-series window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "plugin/m350/m350mainwindow.h"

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

}  // namespace
}  // namespace corvane::plugin::m350
