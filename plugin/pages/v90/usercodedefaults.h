// The panel's factory-default codes that the users page writes when the code length changes or a
// master code is switched off. They are program settings, not constants: each has a default and
// may be set in the program's settings. Defaults: installer "4719", maintenance "8352", master
// code "1234" with the unused fifth and sixth digits 0 ("123400"), and "00" as the suffix of the
// installer, maintenance and master codes when six-digit codes are chosen, so the master code
// becomes "123400" either way.
#pragma once

#include <string>
#include <vector>

namespace corvane::plugin::pages {

struct UserCodeDefaults {
    std::string installerCode = "4719";    // four decimal digits
    std::string maintenanceCode = "8352";  // four decimal digits
    std::string masterCode = "123400";     // six decimal digits
    std::string installerSuffix = "00";    // two decimal digits each
    std::string maintenanceSuffix = "00";
    std::string masterSuffix = "00";

    // Digit values of a text of decimal digits.
    static std::vector<int32_t> Digits(const std::string& text);
};

// Names of the settings in the program's key.
inline constexpr char kInstallerCodeSetting[] = "FactoryInstallerCode";
inline constexpr char kMaintenanceCodeSetting[] = "FactoryMaintenanceCode";
inline constexpr char kMasterCodeSetting[] = "FactoryMasterCode";
inline constexpr char kInstallerSuffixSetting[] = "SixDigitInstallerSuffix";
inline constexpr char kMaintenanceSuffixSetting[] = "SixDigitMaintenanceSuffix";
inline constexpr char kMasterSuffixSetting[] = "SixDigitMasterSuffix";

// The settings; a value that is missing, unreadable or not the right number of decimal digits
// keeps its default.
UserCodeDefaults ReadUserCodeDefaults();

}  // namespace corvane::plugin::pages
