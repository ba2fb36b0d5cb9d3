// The plug-in's view of its panel protocol library: the library's common operations as virtual
// operations in a fixed slot order. Every argument reaches the library unchanged and every result
// comes back unchanged; the meaning of the codes is the library's (abi/protocol.h).
//
// An operation whose export the library lacks throws std::runtime_error("Function pointer to
// <name> in QOR*.DLL does not exist") and calls nothing; only IsNuboExtended answers 0 instead.
// Every operation blocks for as long as the exchange with the panel takes; one at a time.
#pragma once

#include <cstdint>

#include "abi/protocol.h"

namespace QORWrapper {

class IProtocolLayer {
public:
    virtual void ConnectedToPanel(uint8_t extended) = 0;
    virtual int32_t ConnectPanel(const PanelConnectionParams* params) = 0;
    virtual int32_t IsNuboExtended(int32_t value) = 0;
    virtual uint8_t DisconnectPanel(uint8_t hangUp) = 0;
    virtual uint8_t GetPanelID(char* identity) = 0;
    virtual uint8_t GetPanelDateTime(PanelDateTime* clock) = 0;
    virtual uint8_t SetPanelDateTime(const PanelDateTime* clock) = 0;
    virtual int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                 KeepAliveHandle** keepAlive) = 0;
    virtual void EncodePanelStatus(const char* bits, int32_t length, char* out) = 0;
    virtual void DecodePanelStatus(char* digits, int32_t count, char* bits) = 0;
    virtual uint8_t SetPanelStatus(const char* status) = 0;
    virtual uint8_t GetPanelStatus(char* status) = 0;
    virtual uint8_t GetZoneStatus(char* zones) = 0;
    virtual uint8_t SetZoneStatus(const char* zones) = 0;
    virtual uint8_t RawEEPROMRead(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                                  ProgressCallback progress, int32_t reserved) = 0;
    virtual uint8_t RawEEPROMWrite(const uint8_t* image, int32_t start, int32_t end,
                                   int32_t retries, ProgressCallback progress) = 0;
    virtual uint8_t RawEventLogRead(uint8_t* buffer, int32_t start, int32_t count,
                                    int32_t recordSize, int32_t retries,
                                    ProgressCallback progress) = 0;
    virtual uint8_t RawEventLogExtendedRead(uint8_t* buffer, int32_t start, int32_t count,
                                            int32_t recordSize, int32_t retries,
                                            ProgressCallback progress) = 0;
    virtual int32_t InitialiseBootloader() = 0;
    virtual uint8_t UploadFirmware(const char* fileName, int32_t length,
                                   UploadProgressCallback progress) = 0;
    virtual ~IProtocolLayer() = default;
};

}  // namespace QORWrapper
