// The per-build table and the rules of the version texts, over every firmware version of the
// V-family that the shipped panel rows list.
#include "plugin/builds/buildprofiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "plugin/builds/versionrules.h"
#include "plugin/core/panelvalidator.h"

namespace corvane::plugin {
namespace {

// Panel name -> firmware versions with a plug-in module, from the shipped panel rows.
std::map<std::string, std::set<std::string>> ShippedFirmware() {
    // If the file cannot be opened, the loop never runs and the map comes back empty without an
    // error. The tests that use it therefore have to notice an empty result themselves.
    std::ifstream file(std::string(CORVANE_REFERENCE_DIR) + "/panels.tsv");
    std::map<std::string, std::set<std::string>> versions;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        // Only the first three tab-separated fields are read; the library is taken just to step
        // over it. A row for V90 with "2.70,2.80" in the third field adds two texts under V90, and
        // rows with the same name merge into one set.
        std::string name, library, firmware;
        std::getline(fields, name, '\t');
        std::getline(fields, library, '\t');
        std::getline(fields, firmware, '\t');
        std::istringstream list(firmware);
        // An empty firmware field ends this loop at once, so a panel without versions gets no
        // entry in the map at all.
        for (std::string version; std::getline(list, version, ',');) {
            versions[name].insert(version);
        }
    }
    return versions;
}

// Merges the versions of the three panels into one set, so a text listed for several of them is
// checked once.
std::set<std::string> VFamilyTexts() {
    std::set<std::string> texts;
    for (const auto& [name, versions] : ShippedFirmware()) {
        if (name == "V90" || name == "V40" || name == "V20s") {
            texts.insert(versions.begin(), versions.end());
        }
    }
    return texts;
}

TEST(VersionRules, EveryShippedVersionTextSelectsItsRules) {
    using enum EventLayer;
    using W = Location196Write;
    // Each list names the event layers expected for one or more versions, in order and with
    // NoEvent last. A newer list is not always the older one plus a layer, so they are written out
    // in full.
    const EventLayers v105 = {ArmMethodTexts, BaseEvents, BatteryEventV0, SystemEventsV0, NoEvent};
    const EventLayers v108 = {ArmMethodTexts, BaseEvents, BatteryEventV1, SystemEventsV0, NoEvent};
    const EventLayers v200 = {ArmMethodTexts, BaseEvents,  BatteryEventV1,
                              SystemEventsV0, RadioEvents, NoEvent};
    const EventLayers v230 = {ArmMethodTexts, BaseEvents,      BatteryEventV1, SystemEventsV0,
                              RadioEvents,    TimeStampEvents, NoEvent};
    const EventLayers v240 = {ArmMethodTexts, BaseEvents,      BatteryEventV1,    SystemEventsV0,
                              RadioEvents,    TimeStampEvents, PowerSupplyEvents, NoEvent};
    // The battery layer returns to V0 here while the system layer moves to V1, so this is not v240
    // with DelayEvents added.
    const EventLayers v250 = {ArmMethodTexts,    BaseEvents,  BatteryEventV0,
                              SystemEventsV1,    RadioEvents, TimeStampEvents,
                              PowerSupplyEvents, DelayEvents, NoEvent};
    const EventLayers v260 = {ArmMethodTexts,    BaseEvents,  BatteryEventV0,
                              SystemEventsV1,    RadioEvents, TimeStampEvents,
                              PowerSupplyEvents, DelayEvents, CrossZoneEvents,
                              AccessEvents,      NoEvent};
    // WirelessArmingEvents stands before AccessEvents, not at the end where a later addition might
    // be expected.
    const EventLayers v280 = {ArmMethodTexts,       BaseEvents,   BatteryEventV0,
                              SystemEventsV1,       RadioEvents,  TimeStampEvents,
                              PowerSupplyEvents,    DelayEvents,  CrossZoneEvents,
                              WirelessArmingEvents, AccessEvents, NoEvent};
    const auto every = DoorLogRule::EveryTickedRead;
    // The columns do not change together. The flag is true from 2.30 to 2.60 only, AnyTickedRead
    // belongs to 2.60 alone, and 2.70 and 2.80 have equal rules.
    const std::map<std::string, VersionRules> expected = {
        {"1.05", {W::Never, false, v105, every, 1000}},
        {"1.06", {W::Never, false, v105, every, 1000}},
        {"1.08", {W::Never, false, v108, every, 1000}},
        {"2.00", {W::Never, false, v200, every, 1000}},
        {"2.10", {W::Never, false, v200, every, 1000}},
        {"2.30", {W::Never, true, v230, every, 1000}},
        {"2.40", {W::Never, true, v240, every, 1000}},
        {"2.50", {W::Never, true, v250, every, 1000}},
        {"2.60", {W::Never, true, v260, DoorLogRule::AnyTickedRead, 1000}},
        {"2.70", {W::WhenCodeDigitsFit, false, v280, every, 2300}},
        {"2.80", {W::WhenCodeDigitsFit, false, v280, every, 2300}},
    };
    const std::set<std::string> texts = VFamilyTexts();
    // With an empty set the loop below would pass without checking anything, so missing reference
    // rows must stop the test here.
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
        // The search runs from the shipped texts to the table, so a firmware added to the rows
        // fails until its rules are stated here. A table entry that no row lists is not compared.
        const auto rules = expected.find(text);
        ASSERT_NE(rules, expected.end()) << "no rules stated for firmware " << text;
        EXPECT_EQ(RulesForVersion(text), rules->second) << text;
    }
}

TEST(VersionRules, TextsOfNoKnownFirmware) {
    EXPECT_TRUE(EventTableLayers("2.90").empty());
    // The layers are looked up by exact text: "2.8" finds nothing although "2.80" has a list.
    EXPECT_TRUE(EventTableLayers("2.8").empty());
    EXPECT_FALSE(ReadAppendsLocation196("2.6"));
    // The write rule reads the text as a number, so a text it cannot read stops the build.
    EXPECT_EQ(Location196WriteRule("2.7"), Location196Write::WhenCodeDigitsFit);
    EXPECT_EQ(Location196WriteRule("2.69"), Location196Write::Never);
    EXPECT_THROW(Location196WriteRule("x.80"), std::invalid_argument);
    EXPECT_THROW(RulesForVersion(""), std::invalid_argument);
}

TEST(VersionRules, DoorLogControlsFollowTheAccountsFirmwareText) {
    const std::set<std::string> shown = {"2.60", "2.70", "2.80"};
    for (const std::string& text : VFamilyTexts()) {
        EXPECT_EQ(ShowsDoorLogControls(text), shown.contains(text)) << text;
    }
    EXPECT_FALSE(ShowsDoorLogControls("1.99"));
    // The text need not be a listed version: "2.6x" shows the controls as "2.60" does, and so does
    // a version later than those shipped.
    EXPECT_TRUE(ShowsDoorLogControls("2.6x"));
    EXPECT_TRUE(ShowsDoorLogControls("3.00"));
}

TEST(BuildProfiles, EveryShippedFirmwareHasABuildOfItsModuleName) {
    const auto shipped = ShippedFirmware();
    // The V40 accounts reach the V90 builds through forwarding modules.
    for (const auto& [panel, prefix] : std::map<std::string, std::string>{
             {"V90", "GUIV90"}, {"V40", "GUIV90"}, {"V20s", "GUIV20"}}) {
        // The version is taken by value because its dot is erased below: "2.80" becomes "280" and
        // the module name "GUIV90280", while the copy in text keeps the dotted form for
        // comparison. A panel missing from the rows makes at() throw, so the test cannot pass on
        // an empty file.
        for (std::string version : shipped.at(panel)) {
            const std::string text = version;
            std::erase(version, '.');
            const BuildProfile* profile = FindBuildProfile(prefix + version);
            ASSERT_NE(profile, nullptr) << panel << " " << text;
            EXPECT_STREQ(profile->versionText, text.c_str());
            // The V20s builds also carry "V90" here, so the protocol model cannot be derived from
            // the module name.
            EXPECT_STREQ(profile->protocolModel, "V90");
        }
    }
    // The two lookups differ only for a name without a row: one answers null, the other throws.
    EXPECT_EQ(FindBuildProfile("GUIV90290"), nullptr);
    EXPECT_THROW(RequireBuildProfile("GUIV90290"), std::logic_error);
}

TEST(BuildProfiles, TheM360ReadsWithItsOwnRetriesAndNamesItsLogFromItsOwnTables) {
    struct Case {
        const char* module;
        int32_t retries;
        const char* eventTableKey;
    } cases[] = {
        {"GUIM360100", 3, "M360_1.00"},
        {"GUIV90280", 6, "2.80"},
        {"GUIV20260", 6, "2.60"},
    };
    for (const Case& c : cases) {
        const BuildProfile& profile = RequireBuildProfile(c.module);
        EXPECT_EQ(profile.imageReadRetries, c.retries) << c.module;
        // The key is separate from the module's number: the M360 build uses a prefixed key, the
        // V-family builds their plain version text.
        EXPECT_STREQ(profile.eventTableKey, c.eventTableKey) << c.module;
        EXPECT_EQ(profile.rules.eventLayers, EventTableLayers(c.eventTableKey)) << c.module;
        // An unknown key yields an empty list, and two empty lists would pass the comparison
        // above, so the list must also hold something.
        EXPECT_FALSE(profile.rules.eventLayers.empty()) << c.module;
    }
}

TEST(BuildProfiles, CapabilitiesAgreeWithWhatTheBuildCalls) {
    for (const BuildProfile& profile : BuildProfiles()) {
        const BuildCapabilities& c = profile.capabilities;
        // Adds the module name to any failure in this round, since the checks below do not print
        // it.
        SCOPED_TRACE(profile.module);
        // No access control: no doors, no cards, no card transfers.
        if (!c.dorvoControl) {
            EXPECT_EQ(c.maxDorvoDoor, 0);
            EXPECT_EQ(c.maxDorvoCards, 0);
            EXPECT_FALSE(profile.operations.dorvoCards);
        }
        // Equality binds both ways: the operation without the capability fails, and so does the
        // capability without the operation.
        EXPECT_EQ(profile.operations.biDi, c.skyra2Control);
        // Door logs are read only where door records have a size.
        EXPECT_EQ(profile.operations.dorvoTransactions, profile.accessRecordSize > 0);
        // The cloud destination is set only over a link the host offers.
        EXPECT_LE(profile.operations.nuboDestination, c.nuboConnection);
    }
}

// The validator as a build fills it from its row: the row's version text and count of compared
// characters decide which connected panel versions it accepts.
TEST(BuildProfiles, TheValidatorComparesTheCharactersTheRowStates) {
    struct Case {
        const char* module;
        const char* panelVersion;
        bool accepted;
    };
    // The GUIV90210 cases fit a comparison of three characters: "2.1x" and "2.19" share "2.1" with
    // the row's "2.10", while "2.00" does not. The 1.0x builds need the fourth character as well,
    // so "1.09" is refused by GUIV90108, and so is "1.0", which is too short.
    const Case cases[] = {
        {"GUIV90210", "2.10", true},  {"GUIV90210", "2.1x", true},  {"GUIV90210", "2.19", true},
        {"GUIV90210", "2.00", false}, {"GUIV90210", "2.30", false}, {"GUIV90200", "2.00", true},
        {"GUIV90200", "2.05", true},  {"GUIV90200", "2.10", false}, {"GUIV90108", "1.08", true},
        {"GUIV90108", "1.09", false}, {"GUIV90108", "1.0", false},  {"GUIV90106", "1.06", true},
        {"GUIV90106", "1.05", false}, {"GUIV90105", "1.05", true},  {"GUIV90105", "1.06", false},
    };
    for (const Case& c : cases) {
        const BuildProfile& profile = RequireBuildProfile(c.module);
        // The validator is one shared instance, so it is released before each case to keep the
        // version and panel types of the previous one out.
        PanelValidator::Release();
        PanelValidator& validator = PanelValidator::Instance();
        validator.SetPanelVersion(profile.versionText);
        validator.AddPanelType({"V90", "1000", "3000"});
        validator.SelectPanelType("V90", profile.versionCompareLength);
        // Zeroing comes first because the copies below leave out the terminator; a short version
        // such as "1.0" is then followed by zero bytes and not by leftovers.
        PanelIdentity identity{};
        // The same "1000" is registered for the panel type above, which leaves the version as the
        // only thing that differs between cases.
        std::memcpy(identity.text, "1000", 4);
        std::memcpy(identity.text + PANEL_IDENTITY_VERSION_OFFSET, c.panelVersion,
                    std::strlen(c.panelVersion));
        QString message;
        QString caption;
        EXPECT_EQ(validator.Validate(&identity, message, caption), c.accepted)
            << c.module << " " << c.panelVersion;
        if (!c.accepted) {
            // The caption shows that the version caused the refusal and not some other check.
            EXPECT_EQ(caption, "Incompatible panel version.") << c.module << " " << c.panelVersion;
        }
    }
    // Leaves no configured instance behind for tests that run later in the same process.
    PanelValidator::Release();
}

}  // namespace
}  // namespace corvane::plugin
