// Which commands of the main window are shown and enabled: one rule over the session state, the
// busy flag and what the bound plug-in can do. Permission keys are not part of it; each command
// asks for its key when it runs.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace corvane::app {

// The main window's state word.
inline constexpr int32_t kNoAccount = 0;
inline constexpr int32_t kAccountOffline = 1;
inline constexpr int32_t kConnected = 2;

struct ActionRuleInputs {
    int32_t sessionState = kNoAccount;
    bool busy = false;
    bool pluginBound = false;
    // Asked only when a plug-in is bound, the account is offline and nothing is busy.
    std::function<bool()> pluginCanBootload;
    // The tool-bar's Setup button, which the form keeps hidden.
    bool setupButtonVisible = false;
};

enum class ActionProperty { kVisible, kEnabled };

// One property the rule sets on the action, tool-bar divider or panel of that objectName.
struct ActionSetting {
    QString name;
    ActionProperty property = ActionProperty::kVisible;
    bool value = false;

    friend bool operator==(const ActionSetting&, const ActionSetting&) = default;
};

// Every property the rule sets, the actions first and then the dividers and the surface panel,
// so that each divider follows the new visibility of its buttons. Properties not listed keep
// their values.
std::vector<ActionSetting> MainActionRules(const ActionRuleInputs& inputs);

}  // namespace corvane::app
