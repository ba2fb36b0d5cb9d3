/*
 * Binds CProtocolWrapper to fake libraries and checks loading, forwarding, missing functions and
 * error texts. A FakeHooks object names one fake library, sets its next answer or failure, counts
 * its attachments and hands back the calls it has recorded as text. The fixture's Calls() table
 * pairs an operation with the text the library must record and the kind of result expected, and
 * two tests run from it. The tests empty the record with TakeCalls() before the step they measure,
 * so calls made earlier are not counted.
 */
#include "plugin/core/proxy/qorwrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/binding/modulefolder.h"
#include "tests/binding/modules/fakecalls.h"
#include "tests/binding/resultkind.h"

namespace corvane::binding::test {
namespace {

using platform::ModuleKind;
using QORWrapper::CProtocolWrapper;
using QORWrapper::LoadFailure;
using ::testing::HasSubstr;

// Passed for its address: the expected call texts contain &Progress, so a callback pointer that is
// dropped or replaced on the way shows up as a different text.
uint8_t Progress(const char*, int32_t) {
    return 0;
}

// Separate from Progress because UploadFirmware takes a callback with two integers instead of a
// string and an integer.
uint8_t UploadProgress(int32_t, int32_t) {
    return 0;
}

// One refused model word. The text is compared in full with what(), while the reason needs only to
// occur somewhere in Reason(), so the wording around it may change freely.
struct LoadCase {
    const char* model;
    const char* text;
    const char* reason;
};

// Loading happens in the constructor, so each case must end in LoadFailure there. The words fall
// into three groups: no such library, a library that is found but refuses or lacks a needed
// function, and a word that is rejected for its characters or length.
TEST(ProtocolProxyLoad, RefusesWhatCannotBeBound) {
    const LoadCase cases[] = {
        {"NOPE", "Failed to load QORNOPE.DLL", "not found"},
        {"FAKEREFUSES", "Failed to load QORFAKEREFUSES.DLL", "refused to attach"},
        {"FAKENOERRTEXT", "Failed to load QORFAKENOERRTEXT.DLL", "QorGetLastErrorText"},
        // The model word is pasted into a file name: nothing but capitals and digits passes.
        {"v90", "Failed to load QORv90.DLL", "capital letters"},
        {"../FAKE", "Failed to load QOR../FAKE.DLL", "capital letters"},
        {"FAKE.so", "Failed to load QORFAKE.so.DLL", "capital letters"},
        {"", "Failed to load QOR.DLL", "not found"},
        {"ABCDEFGHIJKLMNOPQRSTUV", "Failed to load QORABCDEFGHIJKLMNOPQRSTUV.DLL", "capital"},
    };
    for (const auto& c : cases) {
        try {
            // Another exception type would pass the handler below and fail the test, which keeps
            // LoadFailure as the one type callers have to catch.
            CProtocolWrapper proxy(c.model);
            ADD_FAILURE() << c.model << " was loaded";
        } catch (const LoadFailure& failure) {
            // The message repeats the model word as it was given, even when that word was
            // rejected: "v90" gives "QORv90.DLL" with the small letter kept.
            EXPECT_STREQ(failure.what(), c.text);
            EXPECT_THAT(failure.Reason(), HasSubstr(c.reason)) << c.model;
        }
    }
}

// The count of 1 is what remains while the hooks object lives and no proxy does, as the next test
// shows by going from 2 back to 1. A count of 2 here would mean that the failed load still holds
// the library.
TEST(ProtocolProxyLoad, ARefusedLibraryIsNotLeftLoaded) {
    const FakeHooks hooks("QORFAKENOERRTEXT", ModuleKind::Library);
    // A constructor that throws never gets its own destructor run, so the library has to be
    // released on the failure path itself or by members that were already built.
    EXPECT_THROW(CProtocolWrapper("FAKENOERRTEXT"), LoadFailure);
    EXPECT_EQ(hooks.AttachCount(), 1);
}

TEST(ProtocolProxyLoad, DeletingTheProxyReleasesTheLibraryOnce) {
    const FakeHooks hooks("QORFAKE", ModuleKind::Library);
    auto proxy = std::make_unique<CProtocolWrapper>("FAKE");
    // The proxy adds one attachment to the one that is present with the hooks alone.
    EXPECT_EQ(hooks.AttachCount(), 2);
    // The hooks outlive the proxy on purpose: the count must still be readable after the release,
    // and a second release would take it below 1.
    proxy.reset();
    EXPECT_EQ(hooks.AttachCount(), 1);
}

// Every operation with distinct arguments, and what the library must see.
struct ProtocolCall {
    const char* name;
    // The 64-bit return type holds both a uint8_t and an int32_t without changing the value, so
    // one table can carry operations with different result types. Operations without a result
    // return 0 from their lambda.
    std::function<int64_t(CProtocolWrapper&)> call;
    // Built with fakes::Call from the same arguments, typed as the library receives them. That is
    // why the table spells out int32_t and uint8_t instead of leaving literals to their default
    // type.
    std::string recorded;
    // Selects how Expected() narrows the 32-bit answer before it is compared with what the call
    // returned.
    ResultKind result;
};

// Owns the objects whose addresses serve as arguments. The framework builds a new fixture for each
// test, so the buffers start zeroed in each.
class ProtocolProxyCalls : public ::testing::Test {
protected:
    // The table holds raw pointers into the fixture, both in the lambdas and in the expected
    // texts, so it must not be used after the fixture is gone. Adding an operation takes one entry
    // here: its name, the call, the expected record and the result kind.
    std::vector<ProtocolCall> Calls() {
        using fakes::Call;
        using R = ResultKind;
        // Local pointers let the [=] lambdas copy the addresses themselves. Naming the members
        // inside the lambdas would capture the fixture's this pointer instead.
        auto* image = image_;
        auto* text = text_;
        auto* params = &params_;
        auto* clock = &clock_;
        auto* keepAlive = &keepAlive_;
        return {
            {"ConnectedToPanel",
             [](CProtocolWrapper& p) {
                 // There is no result to return, so the lambda gives 0, which is also what
                 // Expected() yields for ResultKind::None.
                 p.ConnectedToPanel(1);
                 return 0;
             },
             Call("ConnectedToPanel", int32_t{1}), R::None},
            {"ConnectPanel", [=](CProtocolWrapper& p) { return p.ConnectPanel(params); },
             Call("ConnectPanel", params), R::Word},
            {"IsNuboExtended", [](CProtocolWrapper& p) { return p.IsNuboExtended(-7); },
             Call("IsNuboExtended", int32_t{-7}), R::Word},
            {"DisconnectPanel", [](CProtocolWrapper& p) { return p.DisconnectPanel(1); },
             Call("DisconnectPanel", uint8_t{1}), R::Byte},
            {"GetPanelID", [=](CProtocolWrapper& p) { return p.GetPanelID(text); },
             Call("GetPanelID", text), R::Byte},
            {"GetPanelDateTime", [=](CProtocolWrapper& p) { return p.GetPanelDateTime(clock); },
             Call("GetPanelDateTime", clock), R::Byte},
            {"SetPanelDateTime", [=](CProtocolWrapper& p) { return p.SetPanelDateTime(clock); },
             Call("SetPanelDateTime", static_cast<const PanelDateTime*>(clock)), R::Byte},
            {"Authenticate",
             [=](CProtocolWrapper& p) { return p.Authenticate(text, text + 5, keepAlive); },
             Call("Authenticate", text, text + 5, keepAlive), R::Word},
            {"EncodePanelStatus",
             [=](CProtocolWrapper& p) {
                 // The two buffer arguments are different addresses in one array, so passing them
                 // in the wrong order changes the recorded text.
                 p.EncodePanelStatus(text, 16, text + 20);
                 return 0;
             },
             Call("EncodePanelStatus", text, int32_t{16}, text + 20), R::None},
            {"DecodePanelStatus",
             [=](CProtocolWrapper& p) {
                 p.DecodePanelStatus(text, 3, text + 8);
                 return 0;
             },
             Call("DecodePanelStatus", text, int32_t{3}, text + 8), R::None},
            {"SetPanelStatus", [=](CProtocolWrapper& p) { return p.SetPanelStatus(text); },
             Call("SetPanelStatus", text), R::Byte},
            {"GetPanelStatus", [=](CProtocolWrapper& p) { return p.GetPanelStatus(text + 1); },
             Call("GetPanelStatus", text + 1), R::Byte},
            {"GetZoneStatus", [=](CProtocolWrapper& p) { return p.GetZoneStatus(text + 2); },
             Call("GetZoneStatus", text + 2), R::Byte},
            {"SetZoneStatus", [=](CProtocolWrapper& p) { return p.SetZoneStatus(text + 3); },
             Call("SetZoneStatus", text + 3), R::Byte},
            {"RawEEPROMRead",
             [=](CProtocolWrapper& p) { return p.RawEEPROMRead(image, 16, 6621, 3, Progress, 9); },
             Call("RawEEPROMRead", image, int32_t{16}, int32_t{6621}, int32_t{3}, &Progress,
                  int32_t{9}),
             R::Byte},
            {"RawEEPROMWrite",
             [=](CProtocolWrapper& p) { return p.RawEEPROMWrite(image, 0, 64, 6, Progress); },
             Call("RawEEPROMWrite", image, int32_t{0}, int32_t{64}, int32_t{6}, &Progress),
             R::Byte},
            {"RawEventLogRead",
             [=](CProtocolWrapper& p) { return p.RawEventLogRead(image, 1, 250, 9, 3, Progress); },
             Call("RawEventLogRead", image, int32_t{1}, int32_t{250}, int32_t{9}, int32_t{3},
                  &Progress),
             R::Byte},
            {"RawEventLogExtendedRead",
             [=](CProtocolWrapper& p) {
                 // The four numbers all differ, so two exchanged arguments are noticed, and 500
                 // does not fit into a byte, so a narrowing to eight bits is noticed too.
                 return p.RawEventLogExtendedRead(image, 2, 500, 6, 4, Progress);
             },
             Call("RawEventLogExtendedRead", image, int32_t{2}, int32_t{500}, int32_t{6},
                  int32_t{4}, &Progress),
             R::Byte},
            {"InitialiseBootloader", [](CProtocolWrapper& p) { return p.InitialiseBootloader(); },
             Call("InitialiseBootloader"), R::Word},
            {"UploadFirmware",
             [=](CProtocolWrapper& p) { return p.UploadFirmware(text, 4096, UploadProgress); },
             Call("UploadFirmware", text, int32_t{4096}, &UploadProgress), R::Byte},
            {"SetupNUBODestination",
             [=](CProtocolWrapper& p) { return p.SetupNUBODestination(text + 4); },
             Call("SetupNUBODestination", text + 4), R::Byte},
            {"RawEEPROMExtendedRead",
             [=](CProtocolWrapper& p) {
                 // The last argument is negative to show that the sign survives the passage to the
                 // library.
                 return p.RawEEPROMExtendedRead(image + 1, 5, 10, 2, Progress, -1);
             },
             Call("RawEEPROMExtendedRead", image + 1, int32_t{5}, int32_t{10}, int32_t{2},
                  &Progress, int32_t{-1}),
             R::Byte},
            {"RawEEPROMExtendedWrite",
             [=](CProtocolWrapper& p) {
                 return p.RawEEPROMExtendedWrite(image + 2, 7, 11, 1, Progress);
             },
             Call("RawEEPROMExtendedWrite", image + 2, int32_t{7}, int32_t{11}, int32_t{1},
                  &Progress),
             R::Byte},
            {"DorvoTransactionRead",
             [=](CProtocolWrapper& p) { return p.DorvoTransactionRead(8, image, 0, 3, Progress); },
             Call("DorvoTransactionRead", int32_t{8}, image, int32_t{0}, int32_t{3}, &Progress),
             R::Byte},
            {"DorvoCardsRead",
             [=](CProtocolWrapper& p) { return p.DorvoCardsRead(1, image, 128, 6, Progress); },
             Call("DorvoCardsRead", int32_t{1}, image, int32_t{128}, int32_t{6}, &Progress),
             R::Byte},
            {"DorvoCardsWrite",
             [=](CProtocolWrapper& p) { return p.DorvoCardsWrite(image, 5352, 3, Progress); },
             Call("DorvoCardsWrite", image, int32_t{5352}, int32_t{3}, &Progress), R::Byte},
            {"BiDiRead",
             [=](CProtocolWrapper& p) { return p.BiDiRead(1, image, 2113, 6, Progress); },
             Call("BiDiRead", int32_t{1}, image, int32_t{2113}, int32_t{6}, &Progress), R::Byte},
            {"BiDiWrite", [=](CProtocolWrapper& p) { return p.BiDiWrite(image, 4, 5, Progress); },
             Call("BiDiWrite", image, int32_t{4}, int32_t{5}, &Progress), R::Byte},
        };
    }

    // Offsets into these arrays give similar operations their own address to compare:
    // GetPanelStatus gets text_ + 1, GetZoneStatus text_ + 2 and SetZoneStatus text_ + 3.
    uint8_t image_[16] = {};
    char text_[32] = {};
    PanelConnectionParams params_{};
    PanelDateTime clock_{};
    // Authenticate is given the address of this pointer, not its null value.
    KeepAliveHandle* keepAlive_ = nullptr;
};

TEST_F(ProtocolProxyCalls, EveryOperationPassesArgumentsAndResultsUnchanged) {
    const FakeHooks hooks("QORFAKE", ModuleKind::Library);
    CProtocolWrapper proxy("FAKE");
    // The low byte is 0xA7, so a Byte operation must return 167 and a Word operation the whole
    // 305419943. A byte above 127 also exposes a signed conversion, which would give -89.
    constexpr int32_t kAnswer = 0x123456A7;
    hooks.SetAnswer(kAnswer);
    hooks.TakeCalls();
    for (const auto& c : Calls()) {
        const int64_t result = c.call(proxy);
        // Taking the calls also empties the record, so each comparison sees just the one operation
        // run in this pass, and a duplicate call would make the text differ.
        EXPECT_EQ(hooks.TakeCalls(), c.recorded) << c.name;
        EXPECT_EQ(result, Expected(c.result, kAnswer)) << c.name;
    }
}

// The proxy loads although functions are absent; the failure comes only when one of them is used.
TEST_F(ProtocolProxyCalls, AMissingFunctionRaisesItsNameAndCallsNothing) {
    const FakeHooks hooks("QORFAKEPARTIAL", ModuleKind::Library);
    CProtocolWrapper proxy("FAKEPARTIAL");
    hooks.TakeCalls();
    // The table name of the operation on the left, the name in the error text on the right. They
    // are not always equal: GetPanelDateTime is reported as GetPanelTime, so the message cannot be
    // derived from the method name.
    const std::pair<const char*, const char*> missing[] = {
        {"EncodePanelStatus", "EncodePanelStatus"},
        {"DecodePanelStatus", "DecodePanelStatus"},
        {"RawEventLogRead", "RawEventLogRead"},
        {"GetPanelDateTime", "GetPanelTime"},
        {"SetPanelDateTime", "SetPanelTime"},
        {"SetupNUBODestination", "Setup NUBO Destination"},
    };
    const auto calls = Calls();
    for (const auto& [operation, failureName] : missing) {
        // The init capture copies the name into the lambda because C++17 does not allow a
        // structured binding to be captured directly.
        const auto c =
            std::find_if(calls.begin(), calls.end(), [name = operation](const ProtocolCall& call) {
                // Converting one side to std::string compares the characters; two const char*
                // values would be compared as addresses.
                return call.name == std::string(name);
            });
        // A name that is not in the table would leave c at the end, and calling through it would
        // be undefined, so the test stops here.
        ASSERT_NE(c, calls.end());
        try {
            c->call(proxy);
            ADD_FAILURE() << operation << " did not raise";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Function pointer to ") + failureName +
                                                     " in QOR*.DLL does not exist");
        }
    }
    // Checked once after the whole loop: none of the six failed operations may have reached the
    // library, not even partly.
    EXPECT_EQ(hooks.TakeCalls(), "");

    // The only tolerated gap, and the library's other functions still work.
    EXPECT_EQ(proxy.IsNuboExtended(1), 0);
    // No answer is set in this test, so the 1 is what the fake gives by itself. The null callback
    // must arrive as a null ProgressCallback.
    EXPECT_EQ(proxy.RawEEPROMRead(image_, 0, 1, 3, nullptr, 0), 1);
    EXPECT_EQ(hooks.TakeCalls(), fakes::Call("RawEEPROMRead", image_, int32_t{0}, int32_t{1},
                                             int32_t{3}, ProgressCallback{}, int32_t{0}));
}

// Unlike the operations in the previous test, a missing AbortConnect is passed over silently. With
// the full library it is forwarded exactly once.
TEST_F(ProtocolProxyCalls, AbortConnectIsOptional) {
    const FakeHooks full("QORFAKE", ModuleKind::Library);
    CProtocolWrapper proxy("FAKE");
    full.TakeCalls();
    proxy.AbortConnect();
    EXPECT_EQ(full.TakeCalls(), "AbortConnect();");

    // The second library is loaded while the first stays open, and its record is read through its
    // own hooks object.
    const FakeHooks partial("QORFAKEPARTIAL", ModuleKind::Library);
    CProtocolWrapper partialProxy("FAKEPARTIAL");
    partial.TakeCalls();
    EXPECT_NO_THROW(partialProxy.AbortConnect());
    EXPECT_EQ(partial.TakeCalls(), "");
}

TEST_F(ProtocolProxyCalls, ALibraryErrorReachesTheCallerAsItsText) {
    const FakeHooks hooks("QORFAKE", ModuleKind::Library);
    CProtocolWrapper proxy("FAKE");
    hooks.SetAnswer(1);
    // Arms a single call: the later read succeeds without throwing although nothing here disarms
    // it.
    hooks.FailNextCall("The port /dev/ttyUSB0 is busy");
    try {
        proxy.RawEEPROMRead(image_, 0, 16, 3, Progress, 0);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        // The whole text is compared, so the proxy may not add a prefix or the name of the
        // operation.
        EXPECT_STREQ(error.what(), "The port /dev/ttyUSB0 is busy");
    }
    // A plain failure value with no text is an answer, not an error; the next call starts clean.
    hooks.SetAnswer(0);
    EXPECT_EQ(proxy.RawEEPROMRead(image_, 0, 16, 3, Progress, 0), 0);
}

}  // namespace
}  // namespace corvane::binding::test
