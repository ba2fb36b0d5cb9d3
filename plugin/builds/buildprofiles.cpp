// The table of builds. Constants, image sizes and capability answers per build; the version rules
// are derived from each row's text.
#include "plugin/builds/buildprofiles.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/builds/versionrules.h"

namespace corvane::plugin {

namespace {

struct Row {
    const char* module;
    const char* protocolModel;
    const char* versionText;
    int32_t panelEventRecordSize;
    int32_t versionCompareLength;
    int32_t accessRecordSize;
    int32_t imageLength;
    BuildCapabilities capabilities;
    ProtocolOperations operations;
};

// Capability answers and protocol operations of the build generations.
constexpr BuildCapabilities kFull{};
constexpr BuildCapabilities kNoRemotes{.skyra2Control = false};
constexpr BuildCapabilities kNoAccessControl{
    .dorvoControl = false, .skyra2Control = false, .maxDorvoDoor = 0, .maxDorvoCards = 0};
constexpr BuildCapabilities kNoCloud{.nuboConnection = false,
                                     .nuboConnectionLowerCase = false,
                                     .dorvoControl = false,
                                     .skyra2Control = false,
                                     .maxDorvoDoor = 0,
                                     .maxDorvoCards = 0};
// The V20 builds: no modem, no host-bound cloud link.
constexpr BuildCapabilities kV20WithDoors{
    .modemConnection = false, .nuboConnection = false, .skyra2Control = false};
// Answers the lower-case cloud export only.
constexpr BuildCapabilities kV20CloudOnly{.modemConnection = false,
                                          .nuboConnection = false,
                                          .dorvoControl = false,
                                          .skyra2Control = false,
                                          .maxDorvoDoor = 0,
                                          .maxDorvoCards = 0};
constexpr BuildCapabilities kV20Plain{.modemConnection = false,
                                      .nuboConnection = false,
                                      .nuboConnectionLowerCase = false,
                                      .dorvoControl = false,
                                      .skyra2Control = false,
                                      .maxDorvoDoor = 0,
                                      .maxDorvoCards = 0};

constexpr BuildCapabilities kM360{.modemConnection = false,
                                  .nuboConnectionLowerCase = false,
                                  .dorvoControl = false,
                                  .skyra2Control = false,
                                  .maxDorvoDoor = 0,
                                  .maxDorvoCards = 0};

// The M-series: a modem link only, no identification, no access control or remotes.
constexpr BuildCapabilities kModemOnly{.directConnection = false,
                                       .nuboConnection = false,
                                       .nuboConnectionLowerCase = false,
                                       .requiresIdentification = false,
                                       .dorvoControl = false,
                                       .skyra2Control = false,
                                       .maxDorvoDoor = 0,
                                       .maxDorvoCards = 0};

// The M355: a direct link only, identified, no clock, cloud, access control or remotes.
constexpr BuildCapabilities kM355{.modemConnection = false,
                                  .nuboConnection = false,
                                  .nuboConnectionLowerCase = false,
                                  .dateTimeUpdate = false,
                                  .dorvoControl = false,
                                  .skyra2Control = false,
                                  .maxDorvoDoor = 0,
                                  .maxDorvoCards = 0};

// A door-log read is carried by every build but offered only where door records have a size; the
// cloud destination is set only where the host offers a cloud link.
constexpr ProtocolOperations kAllOperations{};
constexpr ProtocolOperations kNoBiDi{.biDi = false};
constexpr ProtocolOperations kEepromAndCloud{
    .dorvoCards = false, .dorvoTransactions = false, .biDi = false};
constexpr ProtocolOperations kEepromOnly{
    .nuboDestination = false, .dorvoCards = false, .dorvoTransactions = false, .biDi = false};
constexpr ProtocolOperations kNoGuardedOperations{.extendedReadWrite = false,
                                                  .nuboDestination = false,
                                                  .dorvoCards = false,
                                                  .dorvoTransactions = false,
                                                  .biDi = false};
constexpr ProtocolOperations kEepromAndDoorLogs{
    .nuboDestination = false, .dorvoCards = false, .biDi = false};

// The V20 builds drive their panels through the V90 protocol library, and their images are those
// of the V90 firmware of the same version.
const Row kRows[] = {
    {"GUIV90280", "V90", "2.80", 9, 3, 10, 6621, kFull, kAllOperations},
    {"GUIV90270", "V90", "2.70", 9, 3, 10, 6495, kFull, kAllOperations},
    {"GUIV90260", "V90", "2.60", 9, 3, 10, 6334, kNoRemotes, kNoBiDi},
    {"GUIV90250", "V90", "2.50", 9, 3, 0, 6238, kNoAccessControl, kEepromAndCloud},
    {"GUIV90240", "V90", "2.40", 9, 3, 0, 6102, kNoCloud, kEepromOnly},
    {"GUIV90230", "V90", "2.30", 9, 3, 0, 6082, kNoCloud, kEepromOnly},
    {"GUIV90210", "V90", "2.10", 6, 3, 0, 6080, kNoCloud, kEepromOnly},
    {"GUIV90200", "V90", "2.00", 6, 3, 0, 5943, kNoCloud, kEepromOnly},
    {"GUIV90108", "V90", "1.08", 6, 4, 0, 5476, kNoCloud, kEepromOnly},
    {"GUIV90106", "V90", "1.06", 6, 4, 0, 4964, kNoCloud, kEepromOnly},
    {"GUIV90105", "V90", "1.05", 6, 4, 0, 4964, kNoCloud, kEepromOnly},
    {"GUIV20260", "V90", "2.60", 9, 3, 10, 6334, kV20WithDoors, kEepromAndDoorLogs},
    {"GUIV20250", "V90", "2.50", 9, 3, 0, 6238, kV20CloudOnly, kEepromOnly},
    {"GUIV20240", "V90", "2.40", 9, 3, 0, 6102, kV20Plain, kEepromOnly},
    {"GUIV20230", "V90", "2.30", 9, 3, 0, 6082, kV20Plain, kEepromOnly},
    // The M360: its own exports answer identification and scanning; no modem, no doors.
    {"GUIM360100", "M360", "1.00", 9, 4, 0, 701, kM360, kEepromAndCloud},
    // The M350: a modem link only, no door logs.
    {"GUIM350104", "M350", "1.04", 6, 3, 0, 260, kModemOnly, kNoGuardedOperations},
    {"GUIM355102", "M355", "1.02", 6, 4, 0, 260, kM355, kNoGuardedOperations},
};

std::vector<BuildProfile> MakeProfiles() {
    std::vector<BuildProfile> profiles;
    for (const Row& row : kRows) {
        profiles.push_back({row.module, row.protocolModel, row.versionText,
                            row.panelEventRecordSize, row.versionCompareLength,
                            row.accessRecordSize, row.imageLength, row.capabilities, row.operations,
                            RulesForVersion(row.versionText)});
    }
    return profiles;
}

}  // namespace

std::span<const BuildProfile> BuildProfiles() {
    static const std::vector<BuildProfile> profiles = MakeProfiles();
    return profiles;
}

const BuildProfile* FindBuildProfile(std::string_view module) {
    for (const BuildProfile& profile : BuildProfiles()) {
        if (module == profile.module) {
            return &profile;
        }
    }
    return nullptr;
}

const BuildProfile& RequireBuildProfile(std::string_view module) {
    const BuildProfile* profile = FindBuildProfile(module);
    if (profile == nullptr) {
        throw std::logic_error("No build profile for the module " + std::string(module) + ".");
    }
    return *profile;
}

}  // namespace corvane::plugin
