// The plug-in's proxy of its panel protocol library. The constructor loads "QOR" + the model word
// ("V90" loads QORV90) and binds the library's exports by name; the common operations are the
// virtual slots of IProtocolLayer, the optional ones (cloud destination, banked EEPROM transfers,
// access-control cards and log, wireless remotes) are operations of this class.
//
// Every argument reaches the library unchanged and every result comes back unchanged. A missing
// export throws std::runtime_error("Function pointer to <name> in QOR*.DLL does not exist") at
// its call and calls nothing (IsNuboExtended answers 0 instead). An error that passes out of a
// library export (kept for QorGetLastErrorText) is thrown as std::runtime_error with the
// library's text. The proxy is immutable after construction and takes no lock: the plug-in runs
// one exchange at a time, from the GUI thread or its transfer worker.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "abi/protocol.h"
#include "common/platform/moduleloader.h"
#include "plugin/core/protocollayer.h"

namespace QORWrapper {

// A protocol library that cannot be bound: what() is "Failed to load QOR<model>.DLL"; Reason()
// says why, for the log (missing file, refused attach, missing QorGetLastErrorText, bad model).
using LoadFailure = corvane::platform::ModuleBindFailure;

class CProtocolWrapper final : public IProtocolLayer {
public:
    // `model`: the plug-in's model word ("V90", "M360", "M350", "M355"); "QOR" + model must be 1 to
    // 24 capital letters and digits. Throws LoadFailure when it is not, or when the library
    // cannot be loaded or lacks QorGetLastErrorText; no module stays loaded then.
    explicit CProtocolWrapper(std::string_view model);
    ~CProtocolWrapper() override;
    CProtocolWrapper(const CProtocolWrapper&) = delete;
    CProtocolWrapper& operator=(const CProtocolWrapper&) = delete;

    void ConnectedToPanel(uint8_t extended) override;
    int32_t ConnectPanel(const PanelConnectionParams* params) override;
    int32_t IsNuboExtended(int32_t value) override;
    uint8_t DisconnectPanel(uint8_t hangUp) override;
    uint8_t GetPanelID(char* identity) override;
    uint8_t GetPanelDateTime(PanelDateTime* clock) override;
    uint8_t SetPanelDateTime(const PanelDateTime* clock) override;
    int32_t Authenticate(const char* downloadCode, const char* installerCode,
                         KeepAliveHandle** keepAlive) override;
    void EncodePanelStatus(const char* bits, int32_t length, char* out) override;
    void DecodePanelStatus(char* digits, int32_t count, char* bits) override;
    uint8_t SetPanelStatus(const char* status) override;
    uint8_t GetPanelStatus(char* status) override;
    uint8_t GetZoneStatus(char* zones) override;
    uint8_t SetZoneStatus(const char* zones) override;
    uint8_t RawEEPROMRead(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                          ProgressCallback progress, int32_t reserved) override;
    uint8_t RawEEPROMWrite(const uint8_t* image, int32_t start, int32_t end, int32_t retries,
                           ProgressCallback progress) override;
    uint8_t RawEventLogRead(uint8_t* buffer, int32_t start, int32_t count, int32_t recordSize,
                            int32_t retries, ProgressCallback progress) override;
    uint8_t RawEventLogExtendedRead(uint8_t* buffer, int32_t start, int32_t count,
                                    int32_t recordSize, int32_t retries,
                                    ProgressCallback progress) override;
    int32_t InitialiseBootloader() override;
    uint8_t UploadFirmware(const char* fileName, int32_t length,
                           UploadProgressCallback progress) override;

    // The optional functions; callers hold the proxy by this class for them.
    uint8_t SetupNUBODestination(const char* imei);
    uint8_t RawEEPROMExtendedRead(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                                  ProgressCallback progress, int32_t reserved);
    uint8_t RawEEPROMExtendedWrite(const uint8_t* image, int32_t start, int32_t end,
                                   int32_t retries, ProgressCallback progress);
    uint8_t DorvoTransactionRead(int32_t door, uint8_t* log, int32_t reserved, int32_t retries,
                                 ProgressCallback progress);
    uint8_t DorvoCardsRead(int32_t door, uint8_t* cards, int32_t reserved, int32_t retries,
                           ProgressCallback progress);
    uint8_t DorvoCardsWrite(const uint8_t* accessBlock, int32_t reserved, int32_t retries,
                            ProgressCallback progress);
    uint8_t BiDiRead(int32_t reserved, uint8_t* remoteBlock, int32_t reserved2, int32_t retries,
                     ProgressCallback progress);
    uint8_t BiDiWrite(const uint8_t* remoteBlock, int32_t reserved, int32_t reserved2,
                      ProgressCallback progress);

    // Cancels a ConnectPanel that is still opening or dialling; callable from any thread while
    // ConnectPanel runs on another. Does nothing when the library has no such function.
    void AbortConnect();

private:
    // The bound functions, one per library export the proxy calls.
    enum Export : std::size_t {
        kConnectedToPanel,
        kIsNuboExtended,
        kConnectPanel,
        kDisconnectPanel,
        kGetPanelDateTime,
        kSetPanelDateTime,
        kGetPanelID,
        kAuthenticate,
        kSetupNUBODestination,
        kEncodePanelStatus,
        kDecodePanelStatus,
        kSetPanelStatus,
        kGetPanelStatus,
        kGetZoneStatus,
        kSetZoneStatus,
        kRawEEPROMRead,
        kRawEEPROMWrite,
        kRawEEPROMExtendedRead,
        kRawEEPROMExtendedWrite,
        kRawEventLogRead,
        kRawEventLogExtendedRead,
        kInitialiseBootloader,
        kUploadFirmware,
        kDorvoTransactionRead,
        kDorvoCardsRead,
        kDorvoCardsWrite,
        kBiDiRead,
        kBiDiWrite,
        kExportCount
    };

    template <class Fn, class... Args>
    auto Call(Export which, const char* failureName, Args... args);
    // Throws the text of an error that passed out of the library's last call, if any.
    void RaisePassedError() const;

    std::unique_ptr<corvane::platform::LoadedModule> module_;
    QorGetLastErrorTextFn lastErrorText_ = nullptr;
    AbortConnectFn abortConnect_ = nullptr;
    std::array<void*, kExportCount> functions_{};
};

}  // namespace QORWrapper
