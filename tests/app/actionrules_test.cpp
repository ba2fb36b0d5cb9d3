/*
 * Checks the settings MainActionRules returns for a range of session states, busy flags and
 * plug-in answers. ApplyRules turns the returned list into a map by name, and the parameterised
 * test compares that map with a table of expected values, one row for each combination tried. Two
 * plain tests cover what the table leaves out: how often the plug-in is asked, and the order and
 * absence of entries.
 */
#include "app/actionrules.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane::app {
namespace {

using Settings = std::map<QString, ActionSetting>;

// `asked`, when given, goes up by one for each call of the plug-in query and is not reset here, so
// a caller can add up several runs.
Settings ApplyRules(int32_t state, bool busy, bool bound, bool canBootload, int* asked = nullptr) {
    ActionRuleInputs inputs;
    inputs.sessionState = state;
    inputs.busy = busy;
    inputs.pluginBound = bound;
    inputs.pluginCanBootload = [canBootload, asked] {
        if (asked != nullptr) {
            ++*asked;
        }
        return canBootload;
    };
    Settings settings;
    for (const ActionSetting& setting : MainActionRules(inputs)) {
        // The map would silently keep just the later of two settings with the same name, so a
        // repeat is reported before it is stored.
        EXPECT_FALSE(settings.contains(setting.name)) << setting.name.toStdString() << " twice";
        settings[setting.name] = setting;
    }
    return settings;
}

struct RuleCase {
    int32_t state;
    bool busy;
    bool bound;
    bool canBootload;
    // Expected values.
    bool accountCommands;  // New, Open, Export, Import visible; tools and user commands enabled
    bool accountOpen;      // Edit, Save, Close, Event Log visible; Save as Template enabled
    bool connect;          // Connect visible
    bool connected;        // Disconnect, Receive, Send, Status visible; transfers enabled
    bool upgrade;          // Upgrade Firmware enabled
    bool divider1;
    bool divider2;
    // Follows the state alone in the table: a busy session in state 1 or 2 keeps it true while the
    // other expected values turn false.
    bool surface;
};

class ActionRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ActionRulesTest, FollowsStateBusyFlagAndPlugIn) {
    const RuleCase& c = GetParam();
    Settings s = ApplyRules(c.state, c.busy, c.bound, c.canBootload);
    // A name missing from the settings fails the test. Without that check it would read as false,
    // and a row expecting false would pass for an entry that was never set.
    const auto value = [&s](const char* name) {
        const auto found = s.find(QLatin1String(name));
        EXPECT_NE(found, s.end()) << name;
        return found != s.end() && found->second.value;
    };
    for (const char* name : {"AccNewAction", "AccOpenAction", "AccExportAction", "AccImportAction",
                             "TemplateMaintAction", "TolAuditLogViewerAction", "TolThemeAction",
                             "TolBackupDBAction", "TolRestoreDBAction", "UsrManagementAction",
                             "UsrLogOffAction", "AboutAction", "ExitAction"}) {
        EXPECT_EQ(value(name), c.accountCommands) << name;
    }
    for (const char* name : {"AccEditAction", "AccSaveAction", "AccCloseAction",
                             "PnlEventLogAction", "TemplateSaveAction"}) {
        EXPECT_EQ(value(name), c.accountOpen) << name;
    }
    EXPECT_EQ(value("PnlConnectAction"), c.connect);
    for (const char* name :
         {"PnlDisconnectAction", "PnlReceiveAction", "PnlSendAction", "PnlStatusAction",
          "PnlSetDateTimeAction", "PnlCheckPartialAreasAction", "PnlUncheckAllPartialAreasAction",
          "PnlReceiveFullAction", "PnlReceivePartialAction", "PnlSendFullAction",
          "PnlSendPartialAction"}) {
        EXPECT_EQ(value(name), c.connected) << name;
    }
    EXPECT_EQ(value("PnlFirmwareUpgradeAction"), c.upgrade);
    EXPECT_EQ(value("tbrDivider1"), c.divider1);
    EXPECT_EQ(value("tbrDivider2"), c.divider2);
    EXPECT_FALSE(value("tbrDivider3"));
    EXPECT_EQ(value("pnlSurface"), c.surface);
}

// The idle rows for state 1 change one plug-in answer at a time: upgrade is true with bound and
// boot both true, and false when either is false. State 2 expects false even with both true.
INSTANTIATE_TEST_SUITE_P(
    StatesAndBusy, ActionRulesTest,
    ::testing::Values(
        // state busy bound boot | cmds  open   conn   conned upgr   div1   div2   surface
        RuleCase{0, false, false, false, true, false, false, false, false, false, false, false},
        RuleCase{0, true, false, false, false, false, false, false, false, false, false, false},
        RuleCase{1, false, true, true, true, true, true, false, true, true, true, true},
        RuleCase{1, false, true, false, true, true, true, false, false, true, true, true},
        RuleCase{1, false, false, true, true, true, true, false, false, true, true, true},
        RuleCase{1, true, true, true, false, false, false, false, false, false, false, true},
        RuleCase{2, false, true, true, true, true, false, true, false, true, true, true},
        RuleCase{2, true, true, true, false, false, false, false, false, false, false, true}));

// One counter runs through all five calls. The first four each break one condition (state 0, busy,
// state 2, no plug-in bound) and must leave it at 0; state 1, idle and bound, then asks exactly
// once.
TEST(ActionRules, AsksThePlugInOnlyWhenEverythingElseAllowsTheUpgrade) {
    int asked = 0;
    ApplyRules(0, false, true, true, &asked);
    ApplyRules(1, true, true, true, &asked);
    ApplyRules(2, false, true, true, &asked);
    ApplyRules(1, false, false, true, &asked);
    EXPECT_EQ(asked, 0);
    ApplyRules(1, false, true, true, &asked);
    EXPECT_EQ(asked, 1);
}

TEST(ActionRules, SetsDividersAfterTheActionsAndLeavesOtherActionsAlone) {
    ActionRuleInputs inputs;
    // Kept as the returned list, because the map from ApplyRules sorts by name and loses the order
    // tested here.
    const std::vector<ActionSetting> settings = MainActionRules(inputs);
    const auto position = [&settings](const char* name) {
        for (std::size_t i = 0; i < settings.size(); ++i) {
            if (settings[i].name == QLatin1String(name)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // An absent name has position -1, so a missing divider fails here too.
    EXPECT_GT(position("tbrDivider1"), position("PnlReceiveAction"));
    EXPECT_GT(position("tbrDivider2"), position("PnlStatusAction"));
    for (const char* untouched :
         {"PnlSendDorvoCardsAction", "PnlReceiveDorvoCardsAction", "PnlSendBiDiAction",
          "PnlReceiveBiDiAction", "Action1", "ActionDebugRunCurrentTest", "actDumpEEPROM"}) {
        EXPECT_EQ(position(untouched), -1) << untouched;
    }
}

}  // namespace
}  // namespace corvane::app
