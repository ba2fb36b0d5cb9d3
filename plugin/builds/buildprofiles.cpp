// The table of builds. Constants, image sizes and capability answers per build come from the
// table of builds (builds.tsv), which names the capability and operation sets below; the version
// rules are derived from each row's text.
#include "plugin/builds/buildprofiles.h"

#include <stdexcept>
#include <string>
#include <string_view>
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

// The rows of the table of builds (builds.tsv), newest V90 first.
const Row kRows[] = {
#include CORVANE_BUILD_PROFILE_ROWS
};

// What a model does differently from the V family's image reads and event tables.
struct ModelLogAndReads {
    const char* protocolModel;
    const char* eventTableKey;  // null: the version text
    int32_t imageReadRetries;
};
constexpr ModelLogAndReads kModelLogAndReads[] = {
    {"M360", "M360_1.00", 3},
};
constexpr int32_t kVFamilyImageReadRetries = 6;

std::vector<BuildProfile> MakeProfiles() {
    std::vector<BuildProfile> profiles;
    for (const Row& row : kRows) {
        const char* eventTableKey = row.versionText;
        int32_t readRetries = kVFamilyImageReadRetries;
        for (const ModelLogAndReads& model : kModelLogAndReads) {
            if (row.protocolModel != nullptr &&
                std::string_view(row.protocolModel) == model.protocolModel) {
                eventTableKey =
                    model.eventTableKey != nullptr ? model.eventTableKey : eventTableKey;
                readRetries = model.imageReadRetries;
            }
        }
        VersionRules rules = RulesForVersion(row.versionText);
        rules.eventLayers = EventTableLayers(eventTableKey);
        profiles.push_back({row.module, row.protocolModel, row.versionText,
                            row.panelEventRecordSize, row.versionCompareLength,
                            row.accessRecordSize, row.imageLength, row.capabilities, row.operations,
                            rules, eventTableKey, readRetries});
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
