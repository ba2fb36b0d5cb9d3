/*
 * Turns the session state and the busy flag into a flat list of property settings for the main
 * window. A fixed table ties groups of action names to one property and one condition;
 * MainActionRules walks it in order, tests each row once through Holds and remembers the names
 * that came out visible. Those names then decide two of the dividers, so the table must be walked
 * before them. No widget is touched here: the settings are only returned.
 */
#include "app/actionrules.h"

#include <QSet>
#include <array>

namespace corvane::app {
namespace {

enum class Condition {
    kNotBusy,
    kAccountOpen,  // S != 0 and not busy
    kOffline,      // S = 1 and not busy
    kConnected,    // S = 2 and not busy
};

// A row that lists fewer than nine names leaves its remaining slots null, and MainActionRules
// skips those. The last table row fills all nine, so a tenth name there needs a larger array.
struct RuleRow {
    std::array<const char*, 9> names;  // unused slots are null
    ActionProperty property;
    Condition condition;
};

constexpr ActionProperty kVisible = ActionProperty::kVisible;
constexpr ActionProperty kEnabled = ActionProperty::kEnabled;

constexpr RuleRow kRules[] = {
    {{"AccNewAction", "AccOpenAction", "AccExportAction", "AccImportAction"},
     kVisible,
     Condition::kNotBusy},
    {{"AccEditAction", "AccSaveAction", "AccCloseAction", "PnlEventLogAction"},
     kVisible,
     Condition::kAccountOpen},
    {{"PnlConnectAction"}, kVisible, Condition::kOffline},
    {{"PnlDisconnectAction", "PnlReceiveAction", "PnlSendAction", "PnlStatusAction"},
     kVisible,
     Condition::kConnected},
    {{"PnlSetDateTimeAction", "PnlCheckPartialAreasAction", "PnlUncheckAllPartialAreasAction",
      "PnlReceiveFullAction", "PnlReceivePartialAction", "PnlSendFullAction",
      "PnlSendPartialAction"},
     kEnabled,
     Condition::kConnected},
    {{"TemplateSaveAction"}, kEnabled, Condition::kAccountOpen},
    {{"TemplateMaintAction", "TolAuditLogViewerAction", "TolThemeAction", "TolBackupDBAction",
      "TolRestoreDBAction", "UsrManagementAction", "UsrLogOffAction", "AboutAction", "ExitAction"},
     kEnabled,
     Condition::kNotBusy},
};

// Busy overrules every condition, so each table row yields false while an operation runs. When
// idle, state 2 satisfies kNotBusy, kAccountOpen and kConnected but not kOffline.
bool Holds(Condition condition, int32_t state, bool busy) {
    if (busy) {
        return false;
    }
    switch (condition) {
        case Condition::kNotBusy:
            return true;
        case Condition::kAccountOpen:
            return state != kNoAccount;
        case Condition::kOffline:
            return state == kAccountOffline;
        case Condition::kConnected:
            return state == kConnected;
    }
    return false;
}

}  // namespace

std::vector<ActionSetting> MainActionRules(const ActionRuleInputs& inputs) {
    std::vector<ActionSetting> settings;
    QSet<QString> shown;
    for (const RuleRow& row : kRules) {
        const bool value = Holds(row.condition, inputs.sessionState, inputs.busy);
        for (const char* name : row.names) {
            if (name == nullptr) {
                continue;
            }
            settings.push_back({QLatin1String(name), row.property, value});
            // Rows that set kEnabled stay out of the set, because an enabled action says nothing
            // about a visible button.
            if (row.property == kVisible && value) {
                shown.insert(QLatin1String(name));
            }
        }
    }
    // The plug-in is asked last, and only when the rest allows the upgrade.
    const bool canUpgrade = inputs.pluginBound && inputs.sessionState == kAccountOffline &&
                            !inputs.busy && inputs.pluginCanBootload && inputs.pluginCanBootload();
    // Listed when false as well, so that an earlier true gets overwritten.
    settings.push_back({QStringLiteral("PnlFirmwareUpgradeAction"), kEnabled, canUpgrade});

    // Each tool-bar button shows exactly when its action does.
    const auto anyShown = [&shown](std::initializer_list<const char*> actions) {
        for (const char* action : actions) {
            if (shown.contains(QLatin1String(action))) {
                return true;
            }
        }
        return false;
    };
    settings.push_back({QStringLiteral("tbrDivider3"), kVisible, inputs.setupButtonVisible});
    // In idle state 1 PnlEventLogAction is visible and PnlStatusAction is not; one of them is
    // enough to show this divider.
    settings.push_back({QStringLiteral("tbrDivider2"), kVisible,
                        anyShown({"PnlStatusAction", "PnlEventLogAction"})});
    settings.push_back({QStringLiteral("tbrDivider1"), kVisible,
                        anyShown({"PnlConnectAction", "PnlDisconnectAction", "PnlSendAction",
                                  "PnlReceiveAction"})});
    // Depends on the session state alone, so the surface stays visible while an open account is
    // busy.
    settings.push_back({QStringLiteral("pnlSurface"), kVisible, inputs.sessionState != kNoAccount});
    return settings;
}

}  // namespace corvane::app
