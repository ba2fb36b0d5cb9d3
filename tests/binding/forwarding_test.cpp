/*
 * Tests the plug-ins that hand one panel build's operations on to the plug-in of another build. A
 * CGUIWrapper plays the host and loads the forwarder, while FakeHooks controls the fake target
 * behind it: it sets the answer, makes a call fail and returns the recorded calls. TakeCalls also
 * empties that record, so tests call it before the part they check, and an empty result proves
 * that the target was not reached. The export lists are checked against the module files
 * themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "tests/binding/elfexports.h"
#include "tests/binding/guicalls.h"
#include "tests/binding/modulefolder.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::binding::test {
namespace {

using GUIWrapper::CGUIWrapper;
using platform::ModuleKind;

// ---- Export lists ----

// What every module exports besides its operations.
const std::set<std::string> kModuleExports = {"ModuleAttach", "ModuleDetach", "GetLastErrorText"};

// The full V40 build's exports.
const std::set<std::string> kV40Exports = {
    "SetPartialCheckBoxes",
    "AreCodesSelected",
    "isDorvoCardsSelected",
    "isSkyraRemotesSelected",
    "WriteEEPROMData",
    "ReadEEPROMData",
    "WriteDorvoCardData",
    "ReadDorvoCardData",
    "BiDiWriteData",
    "BiDiReadData",
    "ConnectPanel",
    "IsNuboExtended",
    "ConnectedToPanel",
    "DisconnectPanel",
    "Authenticate",
    "GetCurrentData",
    "GetCurrentDorvoData",
    "GetCurrentSkyra2Data",
    "InitialiseGUI",
    "DisplayGUI",
    "SetGUISize",
    "CloseGUI",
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
    "SetupNUBODestination",
    "RequiresIdentification",
    "SupportsDateTimeUpdate",
    "ValidatePanel",
    "HideConnectStatus",
    "GetPanelCodes",
    "MaxDorvoDoor",
    "MaxDorvoCards",
    "SupportsDorvoControl",
    "SupportsSkyra2Control",
};

// Written out in full instead of derived from kV40Exports. It lacks 14 of those names: the card
// and remote transfers, their selections, data and capability queries, BootloadPanel and
// SetupNUBODestination.
const std::set<std::string> kM355100Exports = {
    "SetPartialCheckBoxes",
    "AreCodesSelected",
    "GetPanelCodes",
    "WriteEEPROMData",
    "ReadEEPROMData",
    "ShowEventLogWindow",
    "Authenticate",
    "DisplayPanelStatus",
    "GetCurrentData",
    "DisplayGUI",
    "GetPanelID",
    "SetGUISize",
    "ConnectedToPanel",
    "IsNuboExtended",
    "ConnectPanel",
    "DisconnectPanel",
    "DirectDisconnect",
    "SetPanelDateTime",
    "GetPanelDateTime",
    "CloseGUI",
    "ScanForPanel",
    "SupportsDirectConnection",
    "SupportsModemConnection",
    "SupportsDateTimeUpdate",
    "RequiresIdentification",
    "HideConnectStatus",
    "InitialiseGUI",
    "ValidatePanel",
    "SupportsNUBOConnection",
    "SupportsNUBODirectConnection",
};

// Works on its own copy, so the shared constants stay whole. Erasing a name that is not there does
// nothing, so a misspelt name shows up only in the count kept beside each case.
std::set<std::string> Without(std::set<std::string> names, const std::set<std::string>& out) {
    for (const auto& name : out) {
        names.erase(name);
    }
    return names;
}

// `count` is written by hand as a second opinion on `operations`, and it leaves out the three
// names in kModuleExports.
struct ExportCase {
    const char* module;
    std::set<std::string> operations;
    std::size_t count;
};

// Compares whole sets, so an extra export fails as surely as a missing one. The counts follow from
// the 44 names of the full build: three removed give 41, six give 38 and two give 42.
TEST(ForwardingPlugins, ExportExactlyTheirOperationSet) {
    const std::set<std::string> selections = {"isDorvoCardsSelected", "isSkyraRemotesSelected"};
    // The builds from 2.30 down lack only the two selection queries. They do export the capability
    // queries that the 2.50 build leaves out, so the sets do not simply grow with the version.
    const std::set<std::string> before250 = Without(kV40Exports, selections);
    const ExportCase cases[] = {
        {"GUIV40270", kV40Exports, 44},
        {"GUIV40260",
         Without(kV40Exports,
                 {"isDorvoCardsSelected", "isSkyraRemotesSelected", "SupportsSkyra2Control"}),
         41},
        {"GUIV40250",
         Without(kV40Exports,
                 {"isDorvoCardsSelected", "isSkyraRemotesSelected", "SupportsSkyra2Control",
                  "SupportsDorvoControl", "MaxDorvoDoor", "MaxDorvoCards"}),
         38},
        {"GUIV40230", before250, 42},
        {"GUIV40210", before250, 42},
        {"GUIV40200", before250, 42},
        {"GUIV40108", before250, 42},
        {"GUIM355100", kM355100Exports, 30},
    };
    for (const auto& c : cases) {
        // Checks the table itself first; a wrong expectation would make the comparison with the
        // file meaningless.
        ASSERT_EQ(c.operations.size(), c.count) << c.module;
        std::set<std::string> expected = c.operations;
        expected.insert(kModuleExports.begin(), kModuleExports.end());
        EXPECT_EQ(ExportedNames(BinDir() / (std::string(c.module) + ".so")), expected) << c.module;
    }
}

// ---- Forwarding ----

TEST(ForwardingPlugins, EveryExportReachesTheTargetBuildUnchanged) {
    CGUIWrapper host("V40270", true);
    const FakeHooks target("GUIV90270", ModuleKind::Gui);
    // Drops whatever was recorded up to here, so the first comparison sees only its own call.
    target.TakeCalls();
    GuiCallArgs args;
    // Its four bytes all differ, so a value narrowed on the way cannot pass for the full one: cut
    // to eight bits it is 0xA7.
    constexpr int32_t kAnswer = 0x123456A7;
    // Answered by the forwarding plug-in itself, or not exported by it.
    const std::set<std::string> notForwarded = {"SupportsDorvoControl", "SupportsSkyra2Control",
                                                "UpdateStatus"};
    for (const auto& c : AllGuiCalls(args)) {
        if (notForwarded.count(c.name) != 0) {
            continue;
        }
        // InitialiseGUI is given the status GUI_INIT_DONE as its answer, unlike the other calls.
        target.SetAnswer(c.name == std::string("InitialiseGUI") ? GUI_INIT_DONE : kAnswer);
        const int64_t result = c.call(host);
        // The record holds the name and arguments as the target received them. Taking it here also
        // empties it for the next call.
        EXPECT_EQ(target.TakeCalls(), c.recorded) << c.name;
        // The cloud destination answers only whether the target's value was non-zero.
        const int64_t expected =
            c.name == std::string("SetupNUBODestination") ? 1 : Expected(c.result, kAnswer);
        EXPECT_EQ(result, expected) << c.name;
    }
    // The loop covered the non-zero answer, which comes back as 1; this covers zero.
    target.SetAnswer(0);
    EXPECT_EQ(host.SetupNUBODestination("356938035643809"), 0);
    // Removes the destination call from the record, so that the empty record expected below speaks
    // for the two capability queries alone.
    target.TakeCalls();

    EXPECT_EQ(host.SupportsDorvoControl(), 1);
    EXPECT_EQ(host.SupportsSkyra2Control(), 1);
    EXPECT_EQ(target.TakeCalls(), "");
    // UpdateStatus is not among kV40Exports, so the call fails with the missing-function error.
    EXPECT_THAT([&] { host.UpdateStatus("x"); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    "Function pointer to UpdateStatus in GUI.DLL does not exist"));
}

// The text set in the target has to cross the proxy inside the forwarder and then the host's own,
// and arrive word for word. The second call shows that the error belongs to one call only and does
// not stick.
TEST(ForwardingPlugins, ErrorsOfTheTargetPassThroughBothProxies) {
    CGUIWrapper host("V40270", true);
    const FakeHooks target("GUIV90270", ModuleKind::Gui);
    target.SetAnswer(1);
    target.FailNextCall("An error occurred and the data could not be sent to the panel.");
    EXPECT_THAT([&] { host.WriteEEPROMData(1, 0); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    "An error occurred and the data could not be sent to the panel."));
    EXPECT_EQ(host.WriteEEPROMData(1, 0), 1);
}

TEST(ForwardingPlugins, CapabilitiesABuildDoesNotExportComeFromTheOverrideModule) {
    // The 2.50 target here lacks DisplayGUI: the failure is the inner proxy's, passed on.
    CGUIWrapper host("V40250", true);
    const FakeHooks target("GUIV90250", ModuleKind::Gui);
    // The target would answer 1, so the zeros below cannot have come from it.
    target.SetAnswer(1);
    EXPECT_EQ(host.SupportsDorvoControl(), 0);
    EXPECT_EQ(host.SupportsSkyra2Control(), 0);
    EXPECT_EQ(host.MaxDorvoDoor(), 0);
    // The message names DisplayM350GUI although DisplayGUI was called. The text is compared
    // exactly, so a change to the proxy's wording has to be made here too.
    EXPECT_THAT([&] { host.DisplayGUI(); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    "Function pointer to DisplayM350GUI in GUI.DLL does not exist"));
    // A forwarded call still works after the failure, and its 1 is the target's answer.
    EXPECT_EQ(host.AreCodesSelected(), 1);
}

// GUIV40260 forwards the remote transfers to a 2.60 build without them: each call answers the
// proxy's missing-function error and the forwarder goes on serving the next call.
TEST(ForwardingPlugins, ACallTheTargetLacksAnswersTheMissingFunctionError) {
    CGUIWrapper host("V40260", true);
    const FakeHooks target("GUIV90260", ModuleKind::Gui);
    target.SetAnswer(1);
    target.TakeCalls();
    // Both transfers share one signature, so a table of member pointers lets one loop call them.
    const std::pair<const char*, uint8_t (CGUIWrapper::*)(uint8_t)> calls[] = {
        {"BiDiReadData", &CGUIWrapper::BiDiReadData},
        {"BiDiWriteData", &CGUIWrapper::BiDiWriteData},
    };
    for (const auto& entry : calls) {
        const char* name = entry.first;
        EXPECT_THAT([&] { (host.*entry.second)(1); },
                    ::testing::ThrowsMessage<std::runtime_error>(
                        std::string("Function pointer to ") + name + " in GUI.DLL does not exist"));
        // An empty record shows that the failed call never reached the target; the read that
        // follows must reach it and bring back its 1.
        EXPECT_EQ(target.TakeCalls(), "") << name;
        EXPECT_EQ(host.ReadEEPROMData(0, 0), 1) << name;
        EXPECT_EQ(target.TakeCalls(), fakes::Call("ReadEEPROMData", uint8_t{0}, uint8_t{0}))
            << name;
    }
}

// GUIV40250, GUIV40230 and the older forwarders hand the card and remote transfers to builds that
// export neither: each answers the proxy's missing-function error, and the forwarder serves the
// next call.
TEST(ForwardingPlugins, TheTransfersA250Or230BuildLacksAnswerTheMissingFunctionError) {
    using Transfer = uint8_t (CGUIWrapper::*)(uint8_t);
    const std::pair<const char*, Transfer> calls[] = {
        {"ReadDorvoCardData", &CGUIWrapper::ReadDorvoCardData},
        {"WriteDorvoCardData", &CGUIWrapper::WriteDorvoCardData},
        {"BiDiReadData", &CGUIWrapper::BiDiReadData},
        {"BiDiWriteData", &CGUIWrapper::BiDiWriteData},
    };
    // Builds a new host and target for each pair, so no state carries over. The module folder must
    // already hold the forwarder and its target, because the host loads them by tag.
    const auto callEach = [&calls](const char* tag, const char* targetName) {
        SCOPED_TRACE(tag);
        CGUIWrapper host(tag, true);
        const FakeHooks target(targetName, ModuleKind::Gui);
        target.SetAnswer(1);
        target.TakeCalls();
        for (const auto& entry : calls) {
            const char* name = entry.first;
            const Transfer call = entry.second;
            EXPECT_THAT([&] { (host.*call)(1); }, ::testing::ThrowsMessage<std::runtime_error>(
                                                      std::string("Function pointer to ") + name +
                                                      " in GUI.DLL does not exist"));
            EXPECT_EQ(target.TakeCalls(), "") << name;
            EXPECT_EQ(host.WriteEEPROMData(0, 0), 1) << name;
            EXPECT_EQ(target.TakeCalls(), fakes::Call("WriteEEPROMData", uint8_t{0}, uint8_t{0}))
                << name;
        }
    };
    // This pair is found without a folder scope of its own, unlike the ones below.
    callEach("V40230", "GUIV90230");
    for (const char* version : {"210", "200", "108"}) {
        const std::string forwarder = std::string("GUIV40") + version;
        const std::string target = std::string("GUIV90") + version;
        // The scope lasts for one turn of the loop and outlives the host made inside callEach, so
        // each older forwarder finds the target of its own version.
        const ModuleFolderScope older({BinDir() / (forwarder + ".so"), BinDir() / "Ovrbase.so",
                                       FakeModuleDir() / "older" / (target + ".so")});
        // Skips the three letters "GUI", because the host takes the tag without them: "GUIV40210"
        // is passed as "V40210".
        callEach(forwarder.c_str() + 3, target.c_str());
    }
    // The 2.50 target of its own export set, in a folder of its own.
    const ModuleFolderScope folder({BinDir() / "GUIV40250.so", BinDir() / "Ovrbase.so",
                                    FakeModuleDir() / "v90250" / "GUIV90250.so"});
    callEach("V40250", "GUIV90250");
}

TEST(ForwardingPlugins, OneHostLettingGoLeavesTheTargetToTheOthers) {
    const FakeHooks target("GUIV90270", ModuleKind::Gui);
    auto first = std::make_unique<CGUIWrapper>("V40270", true);
    // Read after the first host has loaded, so that any further attach must come from the second
    // one.
    const int32_t targetAttaches = target.AttachCount();
    auto second = std::make_unique<CGUIWrapper>("V40270", true);
    EXPECT_EQ(target.AttachCount(), targetAttaches);  // no second proxy over the target
    // Letting the second host go must not detach the target: the first still gets the target's 1
    // from its read.
    second.reset();
    target.SetAnswer(1);
    EXPECT_EQ(first->ReadEEPROMData(0, 0), 1);
}

// The error names the forwarder the host asked for, not the target that could not be found behind
// it. The transfer test above succeeds with the same forwarder because it places the 2.10 target
// beside it.
TEST(ForwardingPlugins, AMissingTargetFailsTheLoad) {
    EXPECT_THAT([] { CGUIWrapper("V40210", true); },
                ::testing::ThrowsMessage<GUIWrapper::LoadFailure>(
                    "Failed to load the panel module [GUIV40210.so]."));
}

TEST(ForwardingPlugins, AnswerTheirOwnAccessControlAndWirelessCapabilities) {
    struct Case {
        const char* tag;
        const char* target;
        uint8_t dorvo;
        uint8_t skyra2;
    };
    // The 2.30 build exports both queries, so its zeros are its own answers, while the zero for
    // 2.60 comes from elsewhere, as that build does not export the wireless query.
    const Case cases[] = {
        {"V40270", "GUIV90270", 1, 1},
        {"V40260", "GUIV90260", 1, 0},  // no own wireless answer: the override module's
        {"V40230", "GUIV90230", 0, 0},
    };
    for (const auto& c : cases) {
        CGUIWrapper host(c.tag, true);
        const FakeHooks target(c.target, ModuleKind::Gui);
        // 7 is neither of the expected answers, so a query that was passed on by mistake would
        // show.
        target.SetAnswer(7);
        target.TakeCalls();
        EXPECT_EQ(host.SupportsDorvoControl(), c.dorvo) << c.tag;
        EXPECT_EQ(host.SupportsSkyra2Control(), c.skyra2) << c.tag;
        EXPECT_EQ(target.TakeCalls(), "") << c.tag;
    }
}

// The answers a build gives itself clear the error text of a failed export before them, as every
// export does; otherwise the host's proxy would raise that old error again.
TEST(ForwardingPlugins, OwnAnswersDoNotRaiseAnEarlierError) {
    struct Case {
        const char* tag;
        const char* target;
        const char* name;
        uint8_t (CGUIWrapper::*query)();
        uint8_t answer;
    };
    // Both possible answers are covered: the V40 queries give 1 and the M355 ones 0.
    const Case cases[] = {
        {"V40270", "GUIV90270", "SupportsDorvoControl", &CGUIWrapper::SupportsDorvoControl, 1},
        {"V40270", "GUIV90270", "SupportsSkyra2Control", &CGUIWrapper::SupportsSkyra2Control, 1},
        {"M355100", "GUIM355102", "SupportsNUBOConnection", &CGUIWrapper::SupportsNUBOConnection,
         0},
        {"M355100", "GUIM355102", "SupportsNUBODirectConnection",
         &CGUIWrapper::SupportsNUBODirectConnection, 0},
    };
    for (const auto& c : cases) {
        CGUIWrapper host(c.tag, true);
        const FakeHooks target(c.target, ModuleKind::Gui);
        target.FailNextCall("An error occurred and the data could not be sent to the panel.");
        // This failure leaves the error text behind that the query must not raise again, so it has
        // to come first.
        EXPECT_THROW(host.WriteEEPROMData(1, 0), std::runtime_error) << c.name;
        // An exception is caught here so that it is reported under the query's name and the
        // remaining cases still run.
        try {
            EXPECT_EQ((host.*c.query)(), c.answer) << c.name;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.name << " raised: " << error.what();
        }
    }
}

// ---- The M355 firmware 1.00 build ----

TEST(Firmware100Plugin, InitialiseMarksTheRecordAndPassesItOn) {
    CGUIWrapper host("M355100", true);
    const FakeHooks target("GUIM355102", ModuleKind::Gui);
    target.SetAnswer(GUI_INIT_DONE);
    target.TakeCalls();
    // Starts zeroed, so the 1 found in firmware100Mode must have been written during the call.
    GUIInitRecord record{};
    host.InitialiseGUI(&record);
    EXPECT_EQ(record.firmware100Mode, 1);
    // The recorded argument is the record's own address: the target gets the caller's record and
    // not a copy.
    EXPECT_EQ(target.TakeCalls(), fakes::Call("InitialiseGUI", &record));
    // No record: nothing is written through it.
    host.InitialiseGUI(nullptr);
    EXPECT_EQ(target.TakeCalls(),
              fakes::Call("InitialiseGUI", static_cast<GUIInitRecord*>(nullptr)));
}

TEST(Firmware100Plugin, AnswersTheCloudAndBootloaderQueriesWithoutTheTarget) {
    CGUIWrapper host("M355100", true);
    const FakeHooks target("GUIM355102", ModuleKind::Gui);
    // Every query below expects 0 or false, so an answer taken from the target would stand out.
    target.SetAnswer(1);
    target.TakeCalls();
    EXPECT_EQ(host.SupportsNUBOConnection(), 0);
    EXPECT_EQ(host.SupportsNUBODirectConnection(), 0);
    // SetupNUBODestination, SupportsDorvoControl and MaxDorvoCards are not in kM355100Exports, so
    // their zeros come from the host's side and not from this plug-in's exports.
    EXPECT_EQ(host.SetupNUBODestination("356938035643809"), 0);
    EXPECT_EQ(host.SupportsDorvoControl(), 0);
    EXPECT_EQ(host.MaxDorvoCards(), 0);
    EXPECT_FALSE(host.CanBootloadPanel());
    EXPECT_EQ(target.TakeCalls(), "");
}

// Puts the version at its offset in an otherwise zeroed identity. copy adds no NUL: a short
// version is ended by the zeros around it, and one that fills the field has no terminator at all.
// Longer text is cut at the end of the identity.
PanelIdentity IdentityWithVersion(const std::string& version) {
    PanelIdentity identity{};
    version.copy(identity.text + PANEL_IDENTITY_VERSION_OFFSET,
                 PANEL_IDENTITY_LENGTH - PANEL_IDENTITY_VERSION_OFFSET);
    return identity;
}

// Firmware 1.00 is the version a panel reports as "0.10". The match is exact: "0.100" and
// "0.10abc" begin with the accepted text and are still refused, which guards against a comparison
// by prefix and against reading past the field.
TEST(Firmware100Plugin, AcceptsOnlyAPanelReportingFirmware100) {
    CGUIWrapper host("M355100", true);
    const FakeHooks target("GUIM355102", ModuleKind::Gui);
    target.SetAnswer(1);
    target.TakeCalls();
    struct Case {
        std::string version;
        bool accepted;
    };
    const Case cases[] = {
        {"0.10", true}, {"1.02", false},    {"0.100", false},
        {"", false},    {"0.10abc", false},  // fills the record to its end without a NUL
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so a box from an earlier refusal cannot be taken for this
        // one's.
        testkit::MessageBoxRecorder boxes;
        const PanelIdentity identity = IdentityWithVersion(c.version);
        EXPECT_EQ(host.ValidatePanel(&identity, nullptr), c.accepted ? 1 : 0) << c.version;
        // Acceptance must be silent. The loop moves on here because there is no box for Last() to
        // return.
        if (c.accepted) {
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        const auto box = boxes.Last();
        // The message carries the version exactly as the panel reported it, "1.02" for instance;
        // an empty version leaves nothing between "is " and the full stop.
        EXPECT_EQ(box.text.toStdString(),
                  "The panel data of this client is for panel version 1.00 only, however, the "
                  "current panel version is " +
                      c.version +
                      ". Please either change the panel firmware, or select a different panel "
                      "firmware version using the Edit Client Details form before continuing.");
        EXPECT_EQ(box.caption, "Incompatible panel version.");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONERROR);
    }
    // Checked once for all cases: accepting or refusing a panel is decided without asking the
    // target, whose answer of 1 would have accepted each of them.
    EXPECT_EQ(target.TakeCalls(), "");
}

}  // namespace
}  // namespace corvane::binding::test
