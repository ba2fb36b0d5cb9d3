#include "tests/panelsim/panelstate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "database/generator/layoutfile.h"
#include "plugin/builds/buildprofiles.h"
#include "tests/panelsim/historylog.h"

namespace corvane::panelsim {

namespace {

struct ModelFacts {
    PanelModel model;
    const char* name;
    const char* identityModel;
    int eventRecordSize;
};

constexpr ModelFacts kModels[] = {
    {PanelModel::V90, "V90", "1000", 9}, {PanelModel::V40, "V40", "2000", 9},
    {PanelModel::V20, "V20", "5000", 9}, {PanelModel::M360, "M360", "1000", 9},
    {PanelModel::M350, "M350", "", 0},   {PanelModel::M355, "M355", "", 0},
};

// The build row of a protocol model's firmware; the V40 and V20 panels run the V90 protocol
// with the V90 image of their version. Null for a firmware no build lists.
const plugin::BuildProfile* PanelStateBuildOf(std::string_view protocolModel,
                                              std::string_view version) {
    for (const plugin::BuildProfile& profile : plugin::BuildProfiles()) {
        if (protocolModel == profile.protocolModel && version == profile.versionText) {
            return &profile;
        }
    }
    return nullptr;
}

// The names of a model's shipped layouts, its own first; a V40 then plays the V90 image of its
// version, as its plug-in runs the V90 build.
std::vector<std::string> LayoutNamesOf(PanelModel model) {
    switch (model) {
        case PanelModel::V90:
            return {"V90"};
        case PanelModel::V40:
            return {"V40", "V90"};
        case PanelModel::V20:
            return {"V20s"};
        case PanelModel::M360:
            return {"M360"};
        case PanelModel::M350:
            return {"M350"};
        case PanelModel::M355:
            return {"M355"};
    }
    return {};
}

// The factory image of a model and firmware from the shipped layouts; empty when none ships.
std::vector<uint8_t> FactoryImageOf(PanelModel model, const std::string& version) {
    const std::filesystem::path reference = CORVANE_REFERENCE_DIR;
    for (const std::string& name : LayoutNamesOf(model)) {
        const auto path = database::LayoutFilePath(reference, name, version);
        if (std::filesystem::exists(path)) {
            return database::FactoryImage(database::LoadLayoutFile(path));
        }
    }
    return {};
}

bool Has(const plugin::EventLayers& layers, plugin::EventLayer layer) {
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

// How a framed panel of `build` keeps its log: the record form of its firmware and the events
// its firmware's codes name.
LogFacts LogFactsOf(const plugin::BuildProfile& build) {
    const plugin::EventLayers& layers = build.rules.eventLayers;
    const bool doors = build.accessRecordSize > 0;
    return {.form = build.panelEventRecordSize == 9 ? LogForm::Dated : LogForm::Counter,
            .forcedDoorEvent = doors && Has(layers, plugin::EventLayer::CrossZoneEvents),
            .fireAlarmEvent = Has(layers, plugin::EventLayer::FireAlarmEvent),
            .doorLogs = doors};
}

const ModelFacts& FactsOf(PanelModel model) {
    for (const ModelFacts& facts : kModels) {
        if (facts.model == model) {
            return facts;
        }
    }
    return kModels[0];
}

}  // namespace

std::vector<std::string> FirmwareVersions(PanelModel model) {
    const std::filesystem::path folder = std::filesystem::path(CORVANE_REFERENCE_DIR) / "layouts";
    const std::string prefix = LayoutNamesOf(model).front() + "-";
    const std::string suffix = ".layout";
    std::vector<std::string> versions;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix)) {
            versions.push_back(
                name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
        }
    }
    std::sort(versions.rbegin(), versions.rend());
    return versions;
}

int VFamilyImageSize(const std::string& version) {
    const plugin::BuildProfile* build = PanelStateBuildOf("V90", version);
    return build != nullptr ? build->imageLength : 0;
}

const char* ModelName(PanelModel model) {
    return FactsOf(model).name;
}

namespace {

PanelState BuildFactoryPanelState(PanelModel model, const std::string& version) {
    PanelState state;
    state.model = model;
    const ModelFacts& facts = FactsOf(model);
    if (model == PanelModel::M355) {
        // Firmware 1.00 holds the image of 1.02 and answers its version as "0.10".
        const bool firmware100 = version == "1.00";
        state.m355Identity = "M355 SIMULATED PANEL    ";
        state.m355Version = firmware100 ? "0.10" : "1.02";
        // Location 2b is the low nibble of byte b, location 2b + 1 the high one.
        const std::vector<uint8_t> image = FactoryImageOf(model, firmware100 ? "1.00" : "1.02");
        for (std::size_t l = 0; l < image.size() && l / 2 < state.m355Memory.size(); ++l) {
            state.m355Memory[l / 2] |= static_cast<uint8_t>((image[l] & 0x0F) << (l % 2 * 4));
        }
        WriteHistoryLog(state, {.form = LogForm::M355Memory}, TheSiteHistory());
        return state;
    }
    if (model == PanelModel::M350) {
        state.m350Identity = "44350104";
        for (auto& location : state.locations) {
            location = {'0', '0', '0', '0'};
        }
        // Image block b is panel location b, its four characters held last first.
        const std::vector<uint8_t> image = FactoryImageOf(model, "1.04");
        for (std::size_t b = 0; b < image.size() / 4 && b < state.locations.size(); ++b) {
            for (std::size_t k = 0; k < 4; ++k) {
                state.locations[b][k] = static_cast<char>(std::toupper(image[b * 4 + 3 - k]));
            }
        }
        WriteHistoryLog(state, {.form = LogForm::M350Locations}, TheSiteHistory());
        return state;
    }
    const std::string shown = model == PanelModel::M360 ? std::string("1.00") : version;
    std::string digits;
    for (char c : shown) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    digits.resize(3, '0');
    state.identity = {facts.identityModel, "0001", "000000000001", digits, ' '};
    const plugin::BuildProfile* build =
        PanelStateBuildOf(model == PanelModel::M360 ? "M360" : "V90", shown);
    const int size = build != nullptr ? build->imageLength : 0;
    state.eeprom.assign(static_cast<std::size_t>(size), 0);
    if (size > 0) {
        const std::vector<uint8_t> factory = FactoryImageOf(model, shown);
        std::copy_n(factory.begin(), std::min(factory.size(), state.eeprom.size()),
                    state.eeprom.begin());
    }
    // Older V-family firmware keeps 6-byte event records, later firmware 9-byte ones.
    state.eventRecordSize = build != nullptr ? build->panelEventRecordSize : facts.eventRecordSize;
    state.eventLog.assign(static_cast<std::size_t>(kEventLogRecords * state.eventRecordSize), 0);
    if (build != nullptr) {
        WriteHistoryLog(state, LogFactsOf(*build), TheSiteHistory());
    }
    return state;
}

}  // namespace

// Made once per model and firmware: the factory image comes from the shipped layouts, the
// dearest part of a simulator's start, and tests start many. Each caller gets its own copy.
PanelState MakePanelState(PanelModel model, const std::string& version) {
    static std::mutex cacheMutex;
    static std::map<std::pair<PanelModel, std::string>, PanelState> factoryStates;
    std::lock_guard lock(cacheMutex);
    auto found = factoryStates.find({model, version});
    if (found == factoryStates.end()) {
        found =
            factoryStates.emplace(std::pair{model, version}, BuildFactoryPanelState(model, version))
                .first;
    }
    return found->second;
}

}  // namespace corvane::panelsim
