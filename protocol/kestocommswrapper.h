// The transport of a protocol library: loads the module "Comms.dll" (Comms.so) at every Connect
// and binds its functions by name. An operation whose function is not bound raises
// "Function pointer to <name> in COMMS.DLL does not exist". Used by one thread at a time.
#pragma once

#include <memory>

#include "abi/commsapi.h"
#include "common/platform/moduleloader.h"
#include "protocol/commslayer.h"

namespace corvane::protocol {

class CKESTOComms_Wrapper final : public ICommsLayer {
public:
    CKESTOComms_Wrapper() = default;
    ~CKESTOComms_Wrapper() override;
    CKESTOComms_Wrapper(const CKESTOComms_Wrapper&) = delete;
    CKESTOComms_Wrapper& operator=(const CKESTOComms_Wrapper&) = delete;

    // Loads the module again (raising "Failed to load COMMS.DLL" when it cannot), binds the
    // twelve names and calls its Connect.
    int32_t Connect(const char* port, int32_t baudRate, uint8_t slowLink, int32_t mode) override;
    // Calls the module's Disconnect, then unloads it and clears every entry point.
    bool Disconnect() override;
    int32_t Write(const void* data, int32_t length, int32_t third, uint8_t fourth) override;
    int32_t Read(void* buffer, int32_t max, int32_t* count) override;
    void Purge() override;
    int32_t WaitForRXCHAR(int32_t a, int32_t b, int32_t timeout) override;
    int32_t WaitForSTXCHAR(int32_t a, int32_t b, int32_t timeout) override;
    bool SetCommTimeouts(CommTimeouts timeouts) override;
    int32_t GetPortHandle(intptr_t* handle) override;
    void ReadModemResponse(char* buffer, int32_t* count, int32_t max) override;
    void ReadVelaSeriesPanelResponse(uint8_t* buffer, int32_t* count, int32_t max) override;
    std::string ConnectErrorText() const override;

    bool Loaded() const { return module_ != nullptr; }

private:
    // The twelve entry points in binding order, then the optional error text.
    struct EntryPoints {
        CommsConnectFn connect = nullptr;
        CommsDisconnectFn disconnect = nullptr;
        CommsWriteFn write = nullptr;
        CommsReadFn read = nullptr;
        CommsReadFn readV90 = nullptr;
        CommsPurgeFn purge = nullptr;
        CommsWaitFn waitForRxChar = nullptr;
        CommsWaitFn waitForStxChar = nullptr;
        CommsSetTimeoutsFn setCommTimeouts = nullptr;
        CommsGetPortHandleFn getPortHandle = nullptr;
        CommsReadModemResponseFn readModemResponse = nullptr;
        CommsReadPanelResponseFn readPanelResponse = nullptr;
        CommsLastErrorTextFn lastErrorText = nullptr;
    };

    void Unload();

    std::unique_ptr<platform::LoadedModule> module_;
    EntryPoints entries_;
};

}  // namespace corvane::protocol
