/*
 * Runs CGUIWrapper against fake plug-in modules and checks what it refuses to load, what it passes
 * on and what it raises. A typical test sets up FakeHooks for a module, builds a proxy with that
 * module's tag, which is the file name without "GUI" and ".so", and plants an answer. TakeCalls
 * then returns the recorded calls and empties the log, so it is called once before the part being
 * measured to drop whatever came earlier. Where it matters which modules can be found, a
 * ModuleFolderScope created before the proxy supplies the folder.
 */
#include "binding/guiwrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/binding/guicalls.h"
#include "tests/binding/modulefolder.h"

namespace corvane::binding::test {
namespace {

using GUIWrapper::CGUIWrapper;
using GUIWrapper::LoadFailure;
using platform::ModuleKind;
using ::testing::HasSubstr;

// Calls `operation` and answers the text it raised, or "" when it raised nothing.
template <class Operation>
std::string RaisedText(Operation&& operation) {
    // Catches only what derives from std::exception; anything else goes on and fails the test. An
    // exception with an empty text can't be told from no exception, as both give "".
    try {
        operation();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

struct LoadCase {
    const char* tag;
    const char* text;
    // Only a fragment of Reason(), so the rest of that wording is free to change, whereas `text`
    // must match what() exactly.
    const char* reason;
};

TEST(PluginProxyLoad, RefusesWhatCannotBeBound) {
    // The empty tag passes the check on form and is looked for as GUI.so. The last tag has nothing
    // but capitals, 22 of them, and still gets the "capital letters" reason rather than "not
    // found", so length counts as well.
    const LoadCase cases[] = {
        {"NOPE", "Failed to load the panel module [GUINOPE.so].", "not found"},
        {"", "Failed to load the panel module [GUI.so].", "not found"},
        {"FAKEREFUSES", "Failed to load the panel module [GUIFAKEREFUSES.so].", "refused"},
        {"FAKENOERRTEXT", "Failed to load the panel module [GUIFAKENOERRTEXT.so].",
         "GetLastErrorText"},
        // The tag comes from database text and becomes a file name.
        {"v90280", "Failed to load the panel module [GUIv90280.so].", "capital letters"},
        {"V90280/../../X", "Failed to load the panel module [GUIV90280/../../X.so].",
         "capital letters"},
        {"V90 280", "Failed to load the panel module [GUIV90 280.so].", "capital letters"},
        {"ABCDEFGHIJKLMNOPQRSTUV",
         "Failed to load the panel module [GUIABCDEFGHIJKLMNOPQRSTUV.so].", "capital letters"},
    };
    for (const auto& c : cases) {
        try {
            // Reaching the next line means that the constructor accepted the tag. An exception of
            // another type isn't caught here and fails the test as well.
            CGUIWrapper proxy(c.tag, true);
            ADD_FAILURE() << c.tag << " was loaded";
        } catch (const LoadFailure& failure) {
            EXPECT_STREQ(failure.what(), c.text);
            EXPECT_THAT(failure.Reason(), HasSubstr(c.reason)) << c.tag;
        }
    }
}

TEST(PluginProxyLoad, AMissingOverrideModuleFailsAndReleasesThePlugin) {
    // The folder holds the plug-in but no Ovrbase.so, so the load gets past the first module and
    // fails at the second.
    const ModuleFolderScope folder({FakeModuleDir() / "GUIFAKEFULL.so"});
    const FakeHooks hooks("GUIFAKEFULL", ModuleKind::Gui);
    // A constructor that throws gets no destructor call for its object, so the plug-in has to be
    // released during the failed construction itself, even though `false` lets a finished proxy
    // keep its reference.
    EXPECT_EQ(RaisedText([] { CGUIWrapper("FAKEFULL", false); }),
              "Failed to load the default override module [Ovrbase.so].");
    EXPECT_EQ(hooks.AttachCount(), 1);
    // Without either module the plug-in is the one reported.
    EXPECT_EQ(RaisedText([] { CGUIWrapper("FAKEPARTIAL", false); }),
              "Failed to load the panel module [GUIFAKEPARTIAL.so].");
}

TEST(PluginProxyLoad, OnlyAFreeingProxyReleasesThePluginItsReference) {
    const FakeHooks hooks("GUIFAKEFULL", ModuleKind::Gui);
    // The count is compared with its value at the start, so the test doesn't rely on it being
    // zero.
    const int32_t before = hooks.AttachCount();
    std::make_unique<CGUIWrapper>("FAKEFULL", true).reset();
    EXPECT_EQ(hooks.AttachCount(), before);
    // reset() destroys the proxy at once. Built with `false`, it leaves its reference behind,
    // hence one more than before.
    std::make_unique<CGUIWrapper>("FAKEFULL", false).reset();
    EXPECT_EQ(hooks.AttachCount(), before + 1);
}

TEST(PluginProxyCalls, EveryOperationPassesArgumentsAndResultsUnchanged) {
    const FakeHooks hooks("GUIFAKEFULL", ModuleKind::Gui);
    CGUIWrapper proxy("FAKEFULL", true);
    GuiCallArgs args;
    hooks.TakeCalls();
    // The whole number and its lowest byte differ, so a result of the wrong width shows. That
    // byte, 0xA7, is 167 but would be -89 if read as signed.
    constexpr int32_t kAnswer = 0x123456A7;
    for (const auto& c : AllGuiCalls(args)) {
        // InitialiseGUI answers whether it initialised.
        hooks.SetAnswer(c.name == std::string("InitialiseGUI") ? GUI_INIT_DONE : kAnswer);
        const int64_t result = c.call(proxy);
        EXPECT_EQ(hooks.TakeCalls(), c.recorded) << c.name;
        EXPECT_EQ(result, Expected(c.result, kAnswer)) << c.name;
    }
    // Answered without calling the plug-in, as the empty log on the next line shows.
    EXPECT_TRUE(proxy.CanBootloadPanel());
    EXPECT_EQ(hooks.TakeCalls(), "");
}

TEST(PluginProxyCalls, CapabilitiesTheModuleLacksComeFromTheOverrideModule) {
    const FakeHooks hooks("GUIFAKEPARTIAL", ModuleKind::Gui);
    // No answer expected from this proxy is 5, so a 0 below can't have come from the plug-in.
    hooks.SetAnswer(5);
    CGUIWrapper proxy("FAKEPARTIAL", true);
    hooks.TakeCalls();
    EXPECT_EQ(proxy.SupportsDateTimeUpdate(), 0);
    EXPECT_EQ(proxy.SupportsNUBOConnection(), 0);
    EXPECT_EQ(proxy.SupportsNUBODirectConnection(), 0);
    EXPECT_EQ(proxy.SetupNUBODestination("356938035643809"), 0);
    EXPECT_EQ(proxy.SupportsDorvoControl(), 0);
    EXPECT_EQ(proxy.MaxDorvoDoor(), 0);
    EXPECT_EQ(proxy.MaxDorvoCards(), 0);
    EXPECT_EQ(proxy.SupportsSkyra2Control(), 0);
    EXPECT_EQ(hooks.TakeCalls(), "");

    // A module that has them answers them itself.
    const FakeHooks full("GUIFAKEFULL", ModuleKind::Gui);
    // The same 5 now comes back as 5, which also shows that the wrapper doesn't reduce a
    // capability to 0 or 1.
    full.SetAnswer(5);
    CGUIWrapper fullProxy("FAKEFULL", true);
    EXPECT_EQ(fullProxy.SupportsDorvoControl(), 5);
    EXPECT_EQ(fullProxy.MaxDorvoCards(), 5);
}

// The host asks whether both card transfers are there before it offers or runs them.
TEST(PluginProxyCalls, CardTransfersAreOfferedOnlyWhenTheModuleExportsBoth) {
    const FakeHooks full("GUIFAKEFULL", ModuleKind::Gui);
    EXPECT_TRUE(CGUIWrapper("FAKEFULL", true).OffersDorvoCardTransfers());
    // Takes GUIV90250.so from the fakes and not from BinDir(). Ovrbase.so has to be listed too,
    // since a proxy can't be built without it.
    const ModuleFolderScope folder(
        {FakeModuleDir() / "v90250" / "GUIV90250.so", BinDir() / "Ovrbase.so"});
    const FakeHooks withoutCards("GUIV90250", ModuleKind::Gui);
    CGUIWrapper proxy("V90250", true);
    EXPECT_FALSE(proxy.OffersDorvoCardTransfers());
    EXPECT_EQ(withoutCards.TakeCalls(), "");
}

TEST(PluginProxyCalls, AMissingFunctionRaisesItsTextAndCallsNothing) {
    const FakeHooks hooks("GUIFAKEPARTIAL", ModuleKind::Gui);
    CGUIWrapper proxy("FAKEPARTIAL", true);
    hooks.TakeCalls();
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { proxy.DisplayGUI(); },
         "Function pointer to DisplayM350GUI in GUI.DLL does not exist"},
        {[&] { proxy.CloseGUI(); }, "Function pointer to CloseM350GUI in GUI.DLL does not exist"},
        {[&] { proxy.UpdateStatus("Dialling"); },
         "Function pointer to UpdateStatus in GUI.DLL does not exist"},
        {[&] { proxy.BootloadPanel(); },
         "Function pointer to BootloadPanel in GUI.DLL does not exist"},
    };
    // Each of these operations is absent from the module and has a text of its own, and a failed
    // one must not disturb the next.
    for (const auto& [operation, text] : cases) {
        EXPECT_EQ(RaisedText(operation), text);
    }
    EXPECT_FALSE(proxy.CanBootloadPanel());
    // Asked without a call: what the module lacks, what it has, a capability the override module
    // answers; a name that is no operation's is refused.
    EXPECT_FALSE(proxy.HasExport("UpdateStatus"));
    EXPECT_FALSE(proxy.HasExport("BootloadPanel"));
    EXPECT_TRUE(proxy.HasExport("ReadEEPROMData"));
    EXPECT_TRUE(proxy.HasExport("SupportsDorvoControl"));
    // A misspelt name raises instead of answering false, so a typing error can't pass for an
    // export the module lacks.
    EXPECT_THROW(proxy.HasExport("GetCurrentDorvoDatum"), std::invalid_argument);
    PanelConnectionParams params{};
    // Unlike the operations above, this one answers 0 instead of raising when it isn't passed on
    // to the plug-in.
    EXPECT_EQ(proxy.IsNuboExtended(&params), 0);
    EXPECT_EQ(hooks.TakeCalls(), "");
    // The proxy stays usable.
    hooks.SetAnswer(1);
    EXPECT_EQ(proxy.ReadEEPROMData(0, 0), 1);
}

TEST(PluginProxyCalls, AFunctionInNeitherModuleRaisesItsText) {
    // This Ovrbase.so comes from another folder than the usual one. The text is raised only when
    // neither the plug-in nor the override module has the function; with the usual one the same
    // call answers 0.
    const ModuleFolderScope folder(
        {FakeModuleDir() / "GUIFAKEPARTIAL.so", FakeModuleDir() / "nodestination" / "Ovrbase.so"});
    CGUIWrapper proxy("FAKEPARTIAL", true);
    EXPECT_EQ(RaisedText([&] { proxy.SetupNUBODestination("356938035643809"); }),
              "Function pointer to set up the NUBO destination IMEI in GUI.DLL does not exist");
}

TEST(PluginProxyCalls, AnErrorInThePluginReachesTheCallerAsItsText) {
    const FakeHooks hooks("GUIFAKEFULL", ModuleKind::Gui);
    CGUIWrapper proxy("FAKEFULL", true);
    hooks.SetAnswer(1);
    const char* text =
        "An error occurred and the data could not be retrieved from the panel, please check the "
        "connection and try again.";
    // Applies to a single call: the first read raises the text unchanged, and the second gets the
    // planted 1 again.
    hooks.FailNextCall(text);
    EXPECT_EQ(RaisedText([&] { proxy.ReadEEPROMData(0, 0); }), text);
    EXPECT_EQ(proxy.ReadEEPROMData(0, 0), 1);

    // An initialisation that fails without a text still fails.
    GUIInitRecord record{};
    // No text is planted this time, only the failing answer, so the wrapper has to supply the
    // message itself.
    hooks.SetAnswer(GUI_INIT_FAILED);
    EXPECT_EQ(RaisedText([&] { proxy.InitialiseGUI(&record); }),
              "The panel module could not be initialised.");
}

}  // namespace
}  // namespace corvane::binding::test
