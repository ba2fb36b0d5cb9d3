/*
 * Forwards each transport call to a function of a communications module that is loaded at run
 * time. Connect loads the module and fills the table of entry points, the other calls go through
 * that table, and Disconnect or the destructor empties it and lets the module go. Before the first
 * Connect and after a Disconnect the table is empty, so most calls raise an error.
 */
#include "protocol/kestocommswrapper.h"

#include <string>

#include "protocol/protocolerror.h"

namespace corvane::protocol {

namespace {

// Passes a bound entry point through and raises when it is null. The check is made at each call,
// so a module that lacks one function can still be used for the others.
template <class Fn>
Fn Bound(Fn entry, const char* name) {
    if (entry == nullptr) {
        throw ProtocolError(std::string("Function pointer to ") + name +
                            " in COMMS.DLL does not exist");
    }
    return entry;
}

}  // namespace

CKESTOComms_Wrapper::~CKESTOComms_Wrapper() {
    Unload();
}

void CKESTOComms_Wrapper::Unload() {
    // The pointers lead into the module's code, so they are cleared before the module goes.
    entries_ = EntryPoints{};
    module_.reset();
}

int32_t CKESTOComms_Wrapper::Connect(const char* port, int32_t baudRate, uint8_t slowLink,
                                     int32_t mode) {
    // The new module stays in a local until it has loaded and its names are looked up. When
    // loading fails, the previous module and its entry points remain as they were.
    std::unique_ptr<platform::LoadedModule> loaded;
    try {
        loaded = platform::LoadedModule::Load("Comms.dll", platform::ModuleKind::Library);
    } catch (const platform::ModuleError&) {
        throw ProtocolError("Failed to load COMMS.DLL");
    }
    EntryPoints entries;
    entries.connect = loaded->Function<CommsConnectFn>("Connect");
    entries.disconnect = loaded->Function<CommsDisconnectFn>("Disconnect");
    entries.write = loaded->Function<CommsWriteFn>("Write");
    entries.read = loaded->Function<CommsReadFn>("Read");
    entries.readV90 = loaded->Function<CommsReadFn>("ReadV90");
    entries.purge = loaded->Function<CommsPurgeFn>("Purge");
    entries.waitForRxChar = loaded->Function<CommsWaitFn>("WaitForRXCHAR");
    entries.waitForStxChar = loaded->Function<CommsWaitFn>("WaitForSTXCHAR");
    entries.setCommTimeouts = loaded->Function<CommsSetTimeoutsFn>("SetCommTimeoutsA");
    entries.getPortHandle = loaded->Function<CommsGetPortHandleFn>("GetPortHandle");
    entries.readModemResponse = loaded->Function<CommsReadModemResponseFn>("ReadModemResponse");
    entries.readPanelResponse =
        loaded->Function<CommsReadPanelResponseFn>("ReadVelaSeriesPanelResponse");
    entries.lastErrorText = loaded->Function<CommsLastErrorTextFn>("CommsLastErrorText");
    // The new mapping is taken before the old one goes, so the module's port stays open.
    module_ = std::move(loaded);
    entries_ = entries;
    return Bound(entries_.connect, "Connect")(port, baudRate, slowLink, mode);
}

bool CKESTOComms_Wrapper::Disconnect() {
    // The result is taken before Unload, since the function lives in the module. When it is not
    // bound, the error leaves before anything is unloaded.
    const int32_t result = Bound(entries_.disconnect, "Disconnect")();
    Unload();
    return result != 0;
}

int32_t CKESTOComms_Wrapper::Write(const void* data, int32_t length, int32_t third,
                                   uint8_t fourth) {
    return Bound(entries_.write, "Write")(data, length, third, fourth);
}

int32_t CKESTOComms_Wrapper::Read(void* buffer, int32_t max, int32_t* count) {
    return Bound(entries_.read, "Read")(buffer, max, count);
}

void CKESTOComms_Wrapper::Purge() {
    // Purging without a module is a quiet no-op, so callers may purge before a connection exists.
    if (module_ != nullptr && entries_.purge != nullptr) {
        entries_.purge();
    }
}

int32_t CKESTOComms_Wrapper::WaitForRXCHAR(int32_t a, int32_t b, int32_t timeout) {
    return Bound(entries_.waitForRxChar, "WaitForRXCHAR")(a, b, timeout);
}

int32_t CKESTOComms_Wrapper::WaitForSTXCHAR(int32_t a, int32_t b, int32_t timeout) {
    return Bound(entries_.waitForStxChar, "WaitForSTXCHAR")(a, b, timeout);
}

bool CKESTOComms_Wrapper::SetCommTimeouts(CommTimeouts t) {
    // The module takes the five values one by one, the three read settings first and then the two
    // write settings.
    return Bound(entries_.setCommTimeouts, "SetCommTimeoutsA")(
               t.readInterval, t.readPerByte, t.readConstant, t.writePerByte, t.writeConstant) != 0;
}

int32_t CKESTOComms_Wrapper::GetPortHandle(intptr_t* handle) {
    return Bound(entries_.getPortHandle, "GetPortHandle")(handle);
}

void CKESTOComms_Wrapper::ReadModemResponse(char* buffer, int32_t* count, int32_t max) {
    Bound(entries_.readModemResponse, "ReadModemResponse")(buffer, count, max);
}

void CKESTOComms_Wrapper::ReadVelaSeriesPanelResponse(uint8_t* buffer, int32_t* count,
                                                      int32_t max) {
    Bound(entries_.readPanelResponse, "ReadVelaSeriesPanelResponse")(buffer, count, max);
}

std::string CKESTOComms_Wrapper::ConnectErrorText() const {
    // The error text is optional, so a missing function or a null text gives an empty string. The
    // text is copied into the result, so the answer outlives the module.
    if (entries_.lastErrorText == nullptr) {
        return {};
    }
    const char* text = entries_.lastErrorText();
    return text != nullptr ? text : "";
}

}  // namespace corvane::protocol
