// A protocol layer for tests: every operation is a mock.
#pragma once

#include <gmock/gmock.h>

#include "plugin/core/protocollayer.h"

// With override, a signature changed in the interface fails to compile here. Where a test states
// no action, gMock returns zero for the number types and writes nothing through the pointers, so a
// test that needs an answer must supply it.
class MockProtocolLayer : public QORWrapper::IProtocolLayer {
public:
    MOCK_METHOD(void, ConnectedToPanel, (uint8_t), (override));
    MOCK_METHOD(int32_t, ConnectPanel, (const PanelConnectionParams*), (override));
    MOCK_METHOD(int32_t, IsNuboExtended, (int32_t), (override));
    MOCK_METHOD(uint8_t, DisconnectPanel, (uint8_t), (override));
    // The text comes back through a bare pointer without a length. An action must write into the
    // caller's buffer itself; Return alone sets the result and leaves the buffer as it was.
    MOCK_METHOD(uint8_t, GetPanelID, (char*), (override));
    MOCK_METHOD(uint8_t, GetPanelDateTime, (PanelDateTime*), (override));
    MOCK_METHOD(uint8_t, SetPanelDateTime, (const PanelDateTime*), (override));
    // The last argument can be null, as the Scan tests expect, so an action must test it before
    // writing a handle.
    MOCK_METHOD(int32_t, Authenticate, (const char*, const char*, KeepAliveHandle**), (override));
    MOCK_METHOD(void, EncodePanelStatus, (const char*, int32_t, char*), (override));
    MOCK_METHOD(void, DecodePanelStatus, (char*, int32_t, char*), (override));
    MOCK_METHOD(uint8_t, SetPanelStatus, (const char*), (override));
    MOCK_METHOD(uint8_t, GetPanelStatus, (char*), (override));
    MOCK_METHOD(uint8_t, GetZoneStatus, (char*), (override));
    MOCK_METHOD(uint8_t, SetZoneStatus, (const char*), (override));
    MOCK_METHOD(uint8_t, RawEEPROMRead,
                (uint8_t*, int32_t, int32_t, int32_t, ProgressCallback, int32_t), (override));
    MOCK_METHOD(uint8_t, RawEEPROMWrite,
                (const uint8_t*, int32_t, int32_t, int32_t, ProgressCallback), (override));
    MOCK_METHOD(uint8_t, RawEventLogRead,
                (uint8_t*, int32_t, int32_t, int32_t, int32_t, ProgressCallback), (override));
    MOCK_METHOD(uint8_t, RawEventLogExtendedRead,
                (uint8_t*, int32_t, int32_t, int32_t, int32_t, ProgressCallback), (override));
    MOCK_METHOD(int32_t, InitialiseBootloader, (), (override));
    MOCK_METHOD(uint8_t, UploadFirmware, (const char*, int32_t, UploadProgressCallback),
                (override));
};
