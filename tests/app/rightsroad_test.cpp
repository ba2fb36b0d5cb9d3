// The page and save rights on every road a user can take to them, with the real plug-ins: the
// page buttons and pages, Save from the tool bar and the menu, Send from the tool bar's menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

// One row of the suite's parameters. `window` and `statusWindow` are Qt object names, compared
// with the live widgets at run time, so renaming a form breaks the lookup and not the build.
struct RightsModel {
    const char* model;
    const char* firmware;
    int32_t imageLength;
    const char* window;
    const char* statusWindow;
};

// SetUp and the page-key test treat any model other than "V90" as an M360, so a row for a third
// model needs both choices extended.
const RightsModel kModels[] = {
    {"V90", "2.80", 6621, "frmV90Main", "frmPanelStatus"},
    {"M360", "1.00", 701, "frmM360Main", "frmPanelStatusM360"},
};

class RightsRoadTest : public testing::RoadWindowTest,
                       public ::testing::WithParamInterface<RightsModel> {
protected:
    void SetUp() override {
        const RightsModel& model = GetParam();
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(std::string(model.model) == "V90"
                                                     ? panelsim::PanelModel::V90
                                                     : panelsim::PanelModel::M360);
        SetPanelCodes(options.state, {"1234", "5678"});
        // The options are moved away here, so the panel state and its codes must be complete
        // before this call.
        StartSimulator(std::move(options));
        StartWindowWithAccount(
            {.panel = model.model, .firmware = model.firmware, .locations = model.imageLength});
    }

    // Removes the key from every user group but leaves its row in UserGroupPermissions, which is
    // where Grant finds it again.
    void Revoke(const char* key) {
        database_.Exec(
            "delete from UserGroups_UGPs where UGPs_Seq in (select Seq from "
            "UserGroupPermissions where Key = '" +
            std::string(key) + "')");
        ReloadRights();
    }
    // Links the key to the current user's group only. A key missing from UserGroupPermissions
    // selects no row, so nothing is inserted.
    void Grant(const char* key) {
        database_.Exec("insert into UserGroups_UGPs (UserGroups_Seq, UGPs_Seq) select " +
                       std::to_string(main_->CurrentUser.UserGroups_Seq) +
                       ", Seq from UserGroupPermissions where Key = '" + key + "'");
        ReloadRights();
    }
    // Revoke and Grant change the tables by plain SQL, so the session's own query has to run again
    // before the window is tested.
    void ReloadRights() {
        main_->Session()->Handlers().userGroupsUGPs.SelectByGroup(
            main_->CurrentUser.UserGroups_Seq);
    }

    // The window is shown first because the helpers below rely on isVisible(), which is false
    // while a parent is hidden. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    void OpenAccount() {
        main_->show();
        main_->AccOpenActionExecute();
        ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
        QApplication::processEvents();
    }

    // The plug-in's page buttons that can be pressed, and whether any page shows a control.
    std::vector<std::string> EnabledPageButtons() const {
        std::vector<std::string> names;
        QWidget* window = main_->findChild<QWidget*>(QLatin1String(GetParam().window));
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            // The search starts at `panelButton`, so push buttons elsewhere in the plug-in's
            // window are not counted.
            for (QPushButton* button : window->findChild<QWidget*>(QStringLiteral("panelButton"))
                                           ->findChildren<QPushButton*>()) {
                if (button->isEnabled() && button->isVisible()) {
                    names.push_back(button->objectName().toStdString());
                }
            }
        }
        return names;
    }
    // One visible check box anywhere in the plug-in's window counts as a page being shown.
    bool APageShows() const {
        QWidget* window = main_->findChild<QWidget*>(QLatin1String(GetParam().window));
        for (const QCheckBox* box : window->findChildren<QCheckBox*>()) {
            if (box->isVisible()) {
                return true;
            }
        }
        return false;
    }

    // Expects exactly one box, so callers clear earlier boxes before the action. Clearing at the
    // end lets the next refusal be counted from zero.
    void ExpectAccessDenied() {
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.Last().text, QLatin1String(kAccessDeniedText));
        boxes_.Clear();
    }
};

// EDIT_PANEL is the live status window's key (arm, disarm, bypass); the pages follow their own.
TEST_P(RightsRoadTest, EditPanelGatesThePanelStatusWindowAndNoPage) {
    // The first opening, before anything is revoked, gives the list of buttons that the second
    // opening must match, order included.
    OpenAccount();
    const std::vector<std::string> all = EnabledPageButtons();
    ASSERT_FALSE(all.empty());
    main_->AccCloseActionExecute();
    boxes_.Clear();

    Revoke("EDIT_PANEL");
    OpenAccount();
    EXPECT_EQ(EnabledPageButtons(), all);
    EXPECT_TRUE(APageShows());

    // The answer to the connection dialog is queued before ConnectToPanel, which needs it while it
    // runs.
    testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    boxes_.Clear();
    main_->Action("PnlStatusAction")->trigger();
    ExpectAccessDenied();
    // Searches all of the application's widgets on each call, so the same check serves before and
    // after the grant wherever the window is parented.
    const auto statusShown = [] {
        const QList<QWidget*> widgets = QApplication::allWidgets();
        return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
            return widget->objectName() == QLatin1String(GetParam().statusWindow) &&
                   widget->isVisible();
        });
    };
    EXPECT_FALSE(statusShown());

    // The connection stays open, so the restored right must take effect without connecting again.
    Grant("EDIT_PANEL");
    main_->Action("PnlStatusAction")->trigger();
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(statusShown());
}

TEST_P(RightsRoadTest, APageKeyOpensItsPageOnly) {
    OpenAccount();
    const std::vector<std::string> all = EnabledPageButtons();
    EXPECT_FALSE(all.empty());
    EXPECT_TRUE(APageShows());
    main_->AccCloseActionExecute();
    boxes_.Clear();

    Revoke(std::string(GetParam().model) == "V90" ? "AM_SYSSET" : "AM_ZONESET");
    OpenAccount();
    const std::vector<std::string> granted = EnabledPageButtons();
    // Exactly one button goes: with 8 at first, 7 remain and 7 + 1 = 8. Adding on this side avoids
    // an unsigned wrap if `all` were empty.
    EXPECT_EQ(granted.size() + 1, all.size());
}

TEST_P(RightsRoadTest, SaveWithoutItsRightWritesNothingFromTheToolBarOrTheMenu) {
    OpenAccount();
    // Revoked with the account already open, so the refusal must come when Save is used.
    Revoke("O_CLIENTS");
    // group_concat joins the Data of the account's rows into one string, so one comparison covers
    // them all.
    const std::string before =
        database_.QueryText("select group_concat(Data) from AccountConfig where Accounts_Seq = 3");
    // Taken after the set-up, so the final audit check covers just the two save attempts.
    const int64_t audit = database_.LastAuditSeq();
    main_->findChild<QToolButton*>(QStringLiteral("btnSave"))->click();
    ExpectAccessDenied();
    main_->Action("AccSaveAction")->trigger();
    ExpectAccessDenied();
    EXPECT_EQ(
        database_.QueryText("select group_concat(Data) from AccountConfig where Accounts_Seq = 3"),
        before);
    EXPECT_TRUE(database_.AuditLinesAfter(audit).empty());
}

TEST_P(RightsRoadTest, SendWithoutItsRightSendsNothingFromTheToolBarMenu) {
    OpenAccount();
    testing::ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    boxes_.Clear();
    Revoke("UL_CONFIG_PANEL");
    // A copy of the simulator's memory from after the connection, so what connecting itself
    // changed does not count.
    const std::vector<uint8_t> before = Sim().StateCopy().eeprom;
    QMenu* menu = main_->findChild<QToolButton*>(QStringLiteral("btnSend"))->menu();
    ASSERT_NE(menu, nullptr);
    // Each menu entry must be refused by itself with one box.
    for (QAction* item : menu->actions()) {
        item->trigger();
        ExpectAccessDenied();
    }
    EXPECT_EQ(Sim().StateCopy().eeprom, before);
}

// GoogleTest needs unique parameter names of letters, digits and underscores, so two rows cannot
// share a model text.
std::string RightsModelName(const ::testing::TestParamInfo<RightsModel>& info) {
    return info.param.model;
}

INSTANTIATE_TEST_SUITE_P(Models, RightsRoadTest, ::testing::ValuesIn(kModels), RightsModelName);

}  // namespace
}  // namespace corvane::app
