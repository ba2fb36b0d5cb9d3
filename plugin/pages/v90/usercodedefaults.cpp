/*
 * Reads six code settings over built-in defaults: ReadUserCodeDefaults starts from a filled struct
 * and lets Read replace a member only with a valid text, so each code keeps its fixed length.
 */
#include "plugin/pages/v90/usercodedefaults.h"

#include "common/platform/settingsstore.h"

namespace corvane::plugin::pages {

namespace {

bool IsDecimal(const std::string& text, size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

void Read(const char* name, std::string& value) {
    try {
        const std::string text =
            platform::ReadSetting(QString::fromLatin1(name)).trimmed().toStdString();
        // The default still in value sets the required length: over "4719" the text "0042" is
        // taken, "42" is not.
        if (IsDecimal(text, value.size())) {
            value = text;
        }
    } catch (const platform::SettingsError&) {
        // An unreadable value keeps the default.
    }
}

}  // namespace

std::vector<int32_t> UserCodeDefaults::Digits(const std::string& text) {
    std::vector<int32_t> digits;
    for (char c : text) {
        // A character that is not a digit counts as 0, so the result has one value per character.
        digits.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return digits;
}

UserCodeDefaults ReadUserCodeDefaults() {
    UserCodeDefaults defaults;
    Read(kInstallerCodeSetting, defaults.installerCode);
    Read(kMaintenanceCodeSetting, defaults.maintenanceCode);
    Read(kMasterCodeSetting, defaults.masterCode);
    Read(kInstallerSuffixSetting, defaults.installerSuffix);
    Read(kMaintenanceSuffixSetting, defaults.maintenanceSuffix);
    Read(kMasterSuffixSetting, defaults.masterSuffix);
    return defaults;
}

}  // namespace corvane::plugin::pages
