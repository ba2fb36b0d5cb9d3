// Every plug-in operation of IGUILayer with distinct arguments, and the call a fake plug-in
// records when those arguments reach it unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "binding/guilayer.h"
#include "tests/binding/modules/fakecalls.h"
#include "tests/binding/resultkind.h"

namespace corvane::binding::test {

// One row of the table: a call to make and the two things to compare afterwards. A test runs
// `call` on a wrapper, compares what the fake logged with `recorded`, and compares the returned
// number with what Expected makes of `result` and the planted answer.
struct GuiCall {
    // Points at a string literal, so compare its text, for instance through std::string, and not
    // the pointer.
    const char* name;
    // The wide return type lets lambdas that answer different integer types share one signature;
    // each result is converted to int64_t.
    std::function<int64_t(GUIWrapper::IGUILayer&)> call;  // answers the result, 0 for none
    // Holds the addresses as they were when the table was built, so a row matches only calls made
    // with that same GuiCallArgs object.
    std::string recorded;
    ResultKind result;
};

// The argument objects: their addresses are what the calls must pass on.
struct GuiCallArgs {
    GUIInitRecord record{};
    PanelConnectionParams params{};
    EventLogWindowArgs eventLog{};
    PanelIdentity identity{};
    PanelDateTime clock{};
    // Three different addresses come out of this array: its start, its second byte, and byte 8 for
    // `formats`. It must stay at least nine bytes long.
    uint8_t buffer[16] = {};
    // Two code arrays rather than one, so that swapped arguments show. Authenticate takes codeA
    // first, ScanForPanel takes codeB first.
    char codeA[10] = {};
    char codeB[10] = {};
    // The calls pass the address of this pointer and not its value, so null does as a start value.
    KeepAliveHandle* keepAlive = nullptr;
    // An address to compare and nothing more: no FormatSettings object lives there, so it must not
    // be dereferenced. It points into this object's own buffer, and a copy of the struct would
    // still point into the buffer of the original.
    const corvane::common::FormatSettings* formats =
        reinterpret_cast<const corvane::common::FormatSettings*>(&buffer[8]);
};

// Builds the whole table by hand, so an operation added to the interface needs a row here as well.
// Each Call(...) text is made at once, while the lambda beside it runs later and reaches the
// arguments by reference. `a` must therefore outlive the returned vector. The rows don't depend on
// each other, so their order is free.
inline std::vector<GuiCall> AllGuiCalls(GuiCallArgs& a) {
    using fakes::Call;
    using GUIWrapper::IGUILayer;
    using R = ResultKind;
    // The lambdas copy this pointer, which stays good after the function returns because it points
    // into `a`. Capturing the local itself by reference would leave them with a dangling
    // reference.
    auto* params = &a.params;
    return {
        {"InitialiseGUI",
         [&a](IGUILayer& g) {
             // A 0 here means only that the row has no result to compare. The wrapper reports a
             // failed initialisation by raising, so returning at all is the sign of success.
             g.InitialiseGUI(&a.record);
             return 0;
         },
         Call("InitialiseGUI", &a.record), R::None},
        {"SetPartialCheckBoxes",
         [](IGUILayer& g) {
             // The literal in the call is a plain int that the parameter type converts. The
             // expected text needs uint8_t{1} spelled out so that Call is given a byte too.
             g.SetPartialCheckBoxes(1);
             return 0;
         },
         Call("SetPartialCheckBoxes", uint8_t{1}), R::None},
        {"AreCodesSelected", [](IGUILayer& g) { return g.AreCodesSelected(); },
         Call("AreCodesSelected"), R::Byte},
        {"isDorvoCardsSelected", [](IGUILayer& g) { return g.isDorvoCardsSelected(); },
         Call("isDorvoCardsSelected"), R::Byte},
        {"isSkyraRemotesSelected", [](IGUILayer& g) { return g.isSkyraRemotesSelected(); },
         Call("isSkyraRemotesSelected"), R::Byte},
        {"WriteEEPROMData", [](IGUILayer& g) { return g.WriteEEPROMData(1, 0); },
         Call("WriteEEPROMData", uint8_t{1}, uint8_t{0}), R::Byte},
        {"ReadEEPROMData", [](IGUILayer& g) { return g.ReadEEPROMData(0, 1); },
         Call("ReadEEPROMData", uint8_t{0}, uint8_t{1}), R::Byte},
        {"WriteDorvoCardData", [](IGUILayer& g) { return g.WriteDorvoCardData(1); },
         Call("WriteDorvoCardData", uint8_t{1}), R::Byte},
        {"ReadDorvoCardData", [](IGUILayer& g) { return g.ReadDorvoCardData(0); },
         Call("ReadDorvoCardData", uint8_t{0}), R::Byte},
        {"BiDiWriteData", [](IGUILayer& g) { return g.BiDiWriteData(1); },
         Call("BiDiWriteData", uint8_t{1}), R::Byte},
        {"BiDiReadData", [](IGUILayer& g) { return g.BiDiReadData(1); },
         Call("BiDiReadData", uint8_t{1}), R::Byte},
        {"ConnectPanel", [params](IGUILayer& g) { return g.ConnectPanel(params); },
         Call("ConnectPanel", params), R::Word},
        {"IsNuboExtended", [params](IGUILayer& g) { return g.IsNuboExtended(params); },
         Call("IsNuboExtended", params), R::Byte},
        {"ConnectedToPanel",
         [](IGUILayer& g) {
             g.ConnectedToPanel(1);
             return 0;
         },
         Call("ConnectedToPanel", uint8_t{1}), R::None},
        {"DisconnectPanel", [](IGUILayer& g) { return g.DisconnectPanel(); },
         Call("DisconnectPanel"), R::Byte},
        {"Authenticate",
         [&a](IGUILayer& g) { return g.Authenticate(a.codeA, a.codeB, &a.keepAlive); },
         Call("Authenticate", a.codeA, a.codeB, &a.keepAlive), R::Word},
        {"GetCurrentData",
         [&a](IGUILayer& g) {
             // The number doesn't fit in a byte, so a narrowed argument shows: 6621 cut to eight
             // bits would be 221.
             g.GetCurrentData(a.buffer, 6621);
             return 0;
         },
         Call("GetCurrentData", a.buffer, int32_t{6621}), R::None},
        {"GetCurrentDorvoData",
         [&a](IGUILayer& g) {
             g.GetCurrentDorvoData(a.buffer);
             return 0;
         },
         Call("GetCurrentDorvoData", a.buffer), R::None},
        {"GetCurrentSkyra2Data",
         [&a](IGUILayer& g) {
             // One byte past the address used in the row above, so a pointer left over from the
             // previous call can't match.
             g.GetCurrentSkyra2Data(a.buffer + 1);
             return 0;
         },
         Call("GetCurrentSkyra2Data", a.buffer + 1), R::None},
        {"DisplayGUI", [](IGUILayer& g) { return g.DisplayGUI(); }, Call("DisplayGUI"), R::Byte},
        {"SetGUISize",
         [](IGUILayer& g) {
             // Two different sizes show a swap, and the negative one shows a lost sign: -480 taken
             // as an unsigned 16-bit number would be 65056.
             g.SetGUISize(640, -480);
             return 0;
         },
         Call("SetGUISize", int32_t{640}, int32_t{-480}), R::None},
        {"CloseGUI",
         [](IGUILayer& g) {
             g.CloseGUI();
             return 0;
         },
         Call("CloseGUI"), R::None},
        {"UpdateStatus",
         [&a](IGUILayer& g) {
             g.UpdateStatus(a.codeA);
             return 0;
         },
         Call("UpdateStatus", a.codeA), R::None},
        {"DisplayPanelStatus", [](IGUILayer& g) { return g.DisplayPanelStatus(); },
         Call("DisplayPanelStatus"), R::Word},
        {"BootloadPanel",
         [](IGUILayer& g) {
             g.BootloadPanel();
             return 0;
         },
         Call("BootloadPanel"), R::None},
        {"ShowEventLogWindow",
         [&a](IGUILayer& g) {
             g.ShowEventLogWindow(&a.eventLog);
             return 0;
         },
         Call("ShowEventLogWindow", &a.eventLog), R::None},
        {"GetPanelID", [&a](IGUILayer& g) { return g.GetPanelID(&a.identity); },
         Call("GetPanelID", &a.identity), R::Byte},
        {"SetPanelDateTime", [&a](IGUILayer& g) { return g.SetPanelDateTime(&a.clock); },
         Call("SetPanelDateTime", &a.clock), R::Byte},
        {"GetPanelDateTime", [&a](IGUILayer& g) { return g.GetPanelDateTime(&a.clock); },
         Call("GetPanelDateTime", &a.clock), R::Byte},
        {"ScanForPanel", [&a](IGUILayer& g) { return g.ScanForPanel(&a.params, a.codeB, a.codeA); },
         Call("ScanForPanel", &a.params, a.codeB, a.codeA), R::Word},
        {"DirectDisconnect", [](IGUILayer& g) { return g.DirectDisconnect(); },
         Call("DirectDisconnect"), R::Word},
        {"SupportsDirectConnection", [](IGUILayer& g) { return g.SupportsDirectConnection(); },
         Call("SupportsDirectConnection"), R::Byte},
        {"SupportsModemConnection", [](IGUILayer& g) { return g.SupportsModemConnection(); },
         Call("SupportsModemConnection"), R::Byte},
        {"SupportsNUBOConnection", [](IGUILayer& g) { return g.SupportsNUBOConnection(); },
         Call("SupportsNUBOConnection"), R::Byte},
        {"SupportsNUBODirectConnection",
         [](IGUILayer& g) { return g.SupportsNUBODirectConnection(); },
         Call("SupportsNUBODirectConnection"), R::Byte},
        {"SetupNUBODestination", [&a](IGUILayer& g) { return g.SetupNUBODestination(a.codeB); },
         Call("SetupNUBODestination", a.codeB), R::Word},
        {"RequiresIdentification", [](IGUILayer& g) { return g.RequiresIdentification(); },
         Call("RequiresIdentification"), R::Byte},
        {"SupportsDateTimeUpdate", [](IGUILayer& g) { return g.SupportsDateTimeUpdate(); },
         Call("SupportsDateTimeUpdate"), R::Byte},
        {"ValidatePanel", [&a](IGUILayer& g) { return g.ValidatePanel(&a.identity, a.formats); },
         Call("ValidatePanel", &a.identity, a.formats), R::Byte},
        {"HideConnectStatus",
         [](IGUILayer& g) {
             g.HideConnectStatus();
             return 0;
         },
         Call("HideConnectStatus"), R::None},
        {"GetPanelCodes",
         [&a](IGUILayer& g) {
             // Three different addresses in a row, so any exchange of two arguments changes the
             // recorded text.
             g.GetPanelCodes(a.codeA, a.codeB, a.buffer);
             return 0;
         },
         Call("GetPanelCodes", a.codeA, a.codeB, a.buffer), R::None},
        {"SupportsDorvoControl", [](IGUILayer& g) { return g.SupportsDorvoControl(); },
         Call("SupportsDorvoControl"), R::Byte},
        {"MaxDorvoDoor", [](IGUILayer& g) { return g.MaxDorvoDoor(); }, Call("MaxDorvoDoor"),
         R::Word},
        {"MaxDorvoCards", [](IGUILayer& g) { return g.MaxDorvoCards(); }, Call("MaxDorvoCards"),
         R::Word},
        {"SupportsSkyra2Control", [](IGUILayer& g) { return g.SupportsSkyra2Control(); },
         Call("SupportsSkyra2Control"), R::Byte},
    };
}

}  // namespace corvane::binding::test
