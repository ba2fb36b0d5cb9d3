// Every GUI plug-in module against the table of GUI modules it was built from: exactly the exports
// the table gives it, and for a full build, exports and answers that agree with its row of the
// build-profile table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "plugin/builds/buildprofiles.h"
#include "tests/binding/elfexports.h"
#include "tests/binding/modulefolder.h"
#include "tests/kit/guimodulerows.h"

namespace corvane::binding::test {
namespace {

using testkit::GuiModuleRow;
using testkit::kGuiModules;

// Turns a module name into its path: "GUIV90280" gives GUIV90280.so in BinDir(). It doesn't check
// that the file exists.
std::filesystem::path ModuleFile(const std::string& module) {
    return BinDir() / (module + ".so");
}

TEST(GuiModules, EachExportsExactlyWhatTheTableGivesIt) {
    // With an empty table the loop would check nothing and the test would pass, so it stops here
    // instead.
    ASSERT_FALSE(kGuiModules.empty());
    for (const GuiModuleRow& row : kGuiModules) {
        // Comparing sets makes the order of the names in the row irrelevant, while a missing
        // export and an extra one both fail.
        const std::set<std::string> expected(row.exports.begin(), row.exports.end());
        EXPECT_EQ(ExportedNames(ModuleFile(row.module)), expected) << row.module;
    }
}

// The 2.60 build: the 2.80 build's 46 operations but the two remote transfers and the remote
// capability, read from the module itself.
TEST(GuiModules, The260BuildExportsThe280SetWithoutTheRemotes) {
    std::set<std::string> expected = ExportedNames(ModuleFile("GUIV90280"));
    std::set<std::string> actual = ExportedNames(ModuleFile("GUIV90260"));
    // erase answers how many names it removed. Asking for 1 proves that the 2.80 build has the
    // name; otherwise a misspelt name would remove nothing and go unnoticed.
    for (const char* name : {"BiDiReadData", "BiDiWriteData", "SupportsSkyra2Control"}) {
        EXPECT_EQ(expected.erase(name), 1u) << name;
        EXPECT_FALSE(actual.contains(name)) << name;
    }
    // Both sets still hold the module's own exports at this point, so those have to agree as well.
    // They are taken out only afterwards, for the count.
    EXPECT_EQ(actual, expected);
    for (const char* moduleExport : {"ModuleAttach", "ModuleDetach", "GetLastErrorText"}) {
        actual.erase(moduleExport);
    }
    // Operations alone are left: 46 less the three names removed above gives 43.
    EXPECT_EQ(actual.size(), 43u);
    // The comparison above would also hold if both builds lacked these two names, so they are
    // asked for directly.
    EXPECT_TRUE(actual.contains("GetCurrentSkyra2Data"));
    EXPECT_TRUE(actual.contains("isSkyraRemotesSelected"));
}
// The 2.50 builds and older: the 2.80 build's 46 operations without the remote and card transfers
// and the remote capability, read from each module itself; the cloud link only in 2.50.
TEST(GuiModules, The250To230BuildsExportThe280SetWithoutRemotesAndCards) {
    const char* const leftOut[] = {"BiDiReadData", "BiDiWriteData", "SupportsSkyra2Control",
                                   "ReadDorvoCardData", "WriteDorvoCardData"};
    // Prepared once and shared by all the builds below. The loop may take names out of `actual`
    // only, or later builds would be compared with a shrunken set.
    std::set<std::string> expected = ExportedNames(ModuleFile("GUIV90280"));
    for (const char* name : leftOut) {
        EXPECT_EQ(expected.erase(name), 1u) << name;
    }
    // The flag beside each module says whether its profile row must have the cloud link. Only
    // GUIV90250 has it.
    const std::pair<const char*, bool> builds[] = {
        {"GUIV90250", true},  {"GUIV90240", false}, {"GUIV90230", false}, {"GUIV90210", false},
        {"GUIV90200", false}, {"GUIV90108", false}, {"GUIV90106", false}, {"GUIV90105", false}};
    for (const auto& [module, cloud] : builds) {
        // Adds the module name to every failure in this pass of the loop, since most of the checks
        // below don't print it.
        SCOPED_TRACE(module);
        std::set<std::string> actual = ExportedNames(ModuleFile(module));
        EXPECT_EQ(actual, expected);
        for (const char* moduleExport : {"ModuleAttach", "ModuleDetach", "GetLastErrorText"}) {
            actual.erase(moduleExport);
        }
        // The 46 operations less the five in `leftOut` give 41.
        EXPECT_EQ(actual.size(), 41u);
        for (const char* kept : {"GetCurrentDorvoData", "GetCurrentSkyra2Data",
                                 "isDorvoCardsSelected", "isSkyraRemotesSelected"}) {
            EXPECT_TRUE(actual.contains(kept)) << kept;
        }
        // These modules all export the same names, so the cloud link can't be told from the export
        // sets. The difference is in the profile row.
        const plugin::BuildProfile& profile = plugin::RequireBuildProfile(module);
        EXPECT_EQ(profile.capabilities.nuboConnection, cloud);
        EXPECT_EQ(profile.capabilities.nuboConnectionLowerCase, cloud);
        EXPECT_EQ(profile.operations.nuboDestination, cloud);
        // The data request for these cards is still exported, yet the row offers no control and
        // gives both limits as 0.
        EXPECT_FALSE(profile.capabilities.dorvoControl);
        EXPECT_EQ(profile.capabilities.maxDorvoDoor, 0);
        EXPECT_EQ(profile.capabilities.maxDorvoCards, 0);
        EXPECT_EQ(profile.accessRecordSize, 0);
    }
}

// The V20 builds: the same 41 operations each, read from each module; a direct link only, the
// lower-case cloud answer in 2.60 and 2.50, access control in 2.60 alone.
TEST(GuiModules, TheV20BuildsExportTheir41OperationsAndAnswerTheirCapabilities) {
    // Written out in full rather than derived from another build. SupportsNUBOConnection and
    // SupportsNuboConnection differ only in case but are two separate exports, and both belong
    // here.
    const std::set<std::string> operations = {"InitialiseGUI",
                                              "SetPartialCheckBoxes",
                                              "AreCodesSelected",
                                              "isDorvoCardsSelected",
                                              "isSkyraRemotesSelected",
                                              "WriteEEPROMData",
                                              "ReadEEPROMData",
                                              "ConnectPanel",
                                              "IsNuboExtended",
                                              "ConnectedToPanel",
                                              "DisconnectPanel",
                                              "Authenticate",
                                              "GetCurrentData",
                                              "GetCurrentDorvoData",
                                              "GetCurrentSkyra2Data",
                                              "DisplayGUI",
                                              "SetGUISize",
                                              "CloseGUI",
                                              "UpdateStatus",
                                              "DisplayPanelStatus",
                                              "BootloadPanel",
                                              "ShowEventLogWindow",
                                              "GetPanelID",
                                              "SetPanelDateTime",
                                              "GetPanelDateTime",
                                              "ScanForPanel",
                                              "DirectDisconnect",
                                              "SupportsDirectConnection",
                                              "SupportsModemConnection",
                                              "SupportsNUBOConnection",
                                              "SupportsNUBODirectConnection",
                                              "SupportsNuboConnection",
                                              "SetupNUBODestination",
                                              "RequiresIdentification",
                                              "SupportsDateTimeUpdate",
                                              "ValidatePanel",
                                              "HideConnectStatus",
                                              "GetPanelCodes",
                                              "SupportsDorvoControl",
                                              "MaxDorvoDoor",
                                              "MaxDorvoCards"};
    // Checks the list itself: a set drops duplicates, so a name entered twice in place of another
    // would leave 40.
    ASSERT_EQ(operations.size(), 41u);
    struct V20Answers {
        const char* module;
        int32_t lowerCaseCloud, dorvo, doors, cards;
    };
    // Reading the first row: GUIV20260 answers 1 for the lower-case cloud link and 1 for access
    // control, with 8 doors and 128 cards. GUIV20250 keeps only the cloud answer, and the last two
    // answer 0 throughout.
    const V20Answers builds[] = {{"GUIV20260", 1, 1, 8, 128},
                                 {"GUIV20250", 1, 0, 0, 0},
                                 {"GUIV20240", 0, 0, 0, 0},
                                 {"GUIV20230", 0, 0, 0, 0}};
    for (const V20Answers& build : builds) {
        SCOPED_TRACE(build.module);
        std::set<std::string> actual = ExportedNames(ModuleFile(build.module));
        // Unlike in the tests above, each removal is checked, because `operations` doesn't contain
        // these names and the comparison below could not report one that is absent.
        for (const char* moduleExport : {"ModuleAttach", "ModuleDetach", "GetLastErrorText"}) {
            EXPECT_EQ(actual.erase(moduleExport), 1u) << moduleExport;
        }
        EXPECT_EQ(actual, operations);

        // RTLD_NOW resolves every function while loading, so an unresolved one fails here and not
        // in a later call. RTLD_LOCAL keeps the equally named exports of the modules apart, and
        // RTLD_NODELETE leaves the module mapped after dlclose.
        void* handle =
            dlopen(ModuleFile(build.module).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(handle, nullptr) << dlerror();
        // Calls whatever dlsym finds without looking at it first, so ask only for names listed in
        // `operations`. The byte is widened to int32_t so that a failure prints a number and not a
        // character.
        const auto flag = [handle](const char* name) {
            return int32_t(reinterpret_cast<uint8_t (*)()>(dlsym(handle, name))());
        };
        // The two limits are returned as int32_t, not as a byte, and a function must be called
        // through its real type, hence the second helper.
        const auto count = [handle](const char* name) {
            return reinterpret_cast<int32_t (*)()>(dlsym(handle, name))();
        };
        EXPECT_EQ(flag("SupportsDirectConnection"), 1);
        EXPECT_EQ(flag("SupportsModemConnection"), 0);
        EXPECT_EQ(flag("SupportsNUBOConnection"), 0);
        EXPECT_EQ(flag("SupportsNUBODirectConnection"), 0);
        EXPECT_EQ(flag("SupportsNuboConnection"), build.lowerCaseCloud);
        EXPECT_EQ(flag("RequiresIdentification"), 1);
        EXPECT_EQ(flag("SupportsDateTimeUpdate"), 1);
        EXPECT_EQ(flag("SupportsDorvoControl"), build.dorvo);
        EXPECT_EQ(count("MaxDorvoDoor"), build.doors);
        EXPECT_EQ(count("MaxDorvoCards"), build.cards);
        dlclose(handle);

        // The exports called above don't give these sizes, so they are read from the profile row.
        // The access record is 10 for GUIV20260, the one build with access control, and 0 for the
        // others.
        const plugin::BuildProfile& profile = plugin::RequireBuildProfile(build.module);
        EXPECT_EQ(profile.panelEventRecordSize, 9);
        EXPECT_EQ(profile.versionCompareLength, 3);
        EXPECT_EQ(profile.accessRecordSize, build.dorvo != 0 ? 10 : 0);
    }
}

// Compares three things for a build: the names in the table, the answers of the loaded module, and
// the profile row. The names come from the table and not from the file; the first test is what
// ties those two together.
TEST(GuiModules, AFullBuildOffersWhatItsProfileSays) {
    for (const GuiModuleRow& row : kGuiModules) {
        // A profile row is demanded of "core" modules only; rows of any other kind are passed
        // over.
        if (row.kind != "core") {
            continue;
        }
        SCOPED_TRACE(row.module);
        const plugin::BuildProfile* profile = plugin::FindBuildProfile(row.module);
        ASSERT_NE(profile, nullptr);
        const std::set<std::string> names(row.exports.begin(), row.exports.end());
        // The host asks the capability before the transfer, and binds by name.
        EXPECT_EQ(names.contains("SupportsSkyra2Control"), profile->capabilities.skyra2Control);
        // Both directions must be exported to count as offered. With one name alone the left side
        // is false, and the row has to say false too.
        EXPECT_EQ(names.contains("BiDiReadData") && names.contains("BiDiWriteData"),
                  profile->operations.biDi);
        EXPECT_EQ(names.contains("ReadDorvoCardData") && names.contains("WriteDorvoCardData"),
                  profile->operations.dorvoCards);

        // The answers come from the row; nothing needs the module attached.
        void* handle =
            dlopen(ModuleFile(row.module).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(handle, nullptr) << dlerror();
        // Answers -1 for a missing export, which no byte answer from 0 to 255 can be mistaken for.
        // The return type is spelled out because the branches return different types and deduction
        // would fail.
        auto answer = [handle](const char* name) -> int32_t {
            void* symbol = dlsym(handle, name);
            if (symbol == nullptr) {
                return -1;
            }
            // The prefix picks the function type: MaxDorvoDoor and MaxDorvoCards return int32_t,
            // the other names asked for below return a byte. A new export that returns a number
            // needs the same prefix or a case of its own.
            if (std::string(name).starts_with("Max")) {
                return reinterpret_cast<int32_t (*)()>(symbol)();
            }
            return reinterpret_cast<uint8_t (*)()>(symbol)();
        };
        // A capability the module leaves out is answered "no" by the host's default override
        // module, so its row must say no.
        auto expect = [&](const char* name, int32_t value) {
            if (names.contains(name)) {
                EXPECT_EQ(answer(name), value) << name;
            } else {
                // Confirms on the loaded module itself that the name is absent, not just in the
                // table.
                EXPECT_EQ(answer(name), -1) << name;
                EXPECT_EQ(value, 0) << name;
            }
        };
        const plugin::BuildCapabilities& c = profile->capabilities;
        expect("SupportsDirectConnection", c.directConnection);
        expect("SupportsModemConnection", c.modemConnection);
        expect("SupportsNUBOConnection", c.nuboConnection);
        expect("SupportsNuboConnection", c.nuboConnectionLowerCase);
        expect("SupportsNUBODirectConnection", c.nuboDirectConnection);
        expect("RequiresIdentification", c.requiresIdentification);
        expect("SupportsDateTimeUpdate", c.dateTimeUpdate);
        expect("SupportsDorvoControl", c.dorvoControl);
        expect("MaxDorvoDoor", c.maxDorvoDoor);
        expect("MaxDorvoCards", c.maxDorvoCards);
        dlclose(handle);
    }
}

}  // namespace
}  // namespace corvane::binding::test
