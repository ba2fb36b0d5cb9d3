// A fake panel protocol library: every export records its call and answers the set value, so
// the tests see what reaches a library through the plug-in's proxy. The version script of each
// build decides which exports it offers.
#include "abi/moduleexport.h"
#include "abi/protocol.h"
#include "tests/binding/modules/fakemodule.h"

using fakes::Record;

// Stands in for a protocol library by turning each operation into one Record call and doing no
// panel work. Several names also occur in the fake plug-in with other parameter or result types,
// so expected log entries must use the types declared here. Callbacks are logged but not called,
// and buffers are neither read nor filled. The last error is available through this separately
// named export until the next operation clears it.
CORVANE_EXPORT int32_t QorGetLastErrorText(char* buffer, int32_t size) noexcept {
    return fakes::CopyOut(fakes::State().lastError, buffer, size);
}

// The value is 32 bits wide here, so -1 is logged as ffffffff, while the plug-in's export takes a
// single byte.
CORVANE_EXPORT void ConnectedToPanel(int32_t value) noexcept {
    Record<void>("ConnectedToPanel", value);
}

CORVANE_EXPORT int32_t ConnectPanel(const PanelConnectionParams* params) noexcept {
    return Record<int32_t>("ConnectPanel", params);
}

// The integer is logged as hex digits without leading zeros: 16 gives "IsNuboExtended(10);".
CORVANE_EXPORT int32_t IsNuboExtended(int32_t value) noexcept {
    return Record<int32_t>("IsNuboExtended", value);
}

// Takes a hang-up flag that the plug-in's export lacks, so a test can check which value the proxy
// supplies.
CORVANE_EXPORT uint8_t DisconnectPanel(uint8_t hangUp) noexcept {
    return Record<uint8_t>("DisconnectPanel", hangUp);
}

// The identity is a plain character buffer here; no terminator is written, so the caller must not
// expect valid text in it.
CORVANE_EXPORT uint8_t GetPanelID(char* identity) noexcept {
    return Record<uint8_t>("GetPanelID", identity);
}

CORVANE_EXPORT uint8_t GetPanelDateTime(PanelDateTime* clock) noexcept {
    return Record<uint8_t>("GetPanelDateTime", clock);
}

CORVANE_EXPORT uint8_t SetPanelDateTime(const PanelDateTime* clock) noexcept {
    return Record<uint8_t>("SetPanelDateTime", clock);
}

// Both codes are logged as addresses, download code first. Equal texts at different addresses
// therefore give different entries.
CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    return Record<int32_t>("Authenticate", downloadCode, installerCode, keepAlive);
}

// A set value above 255 loses its upper bits, so tests should choose answers that fit in a byte.
CORVANE_EXPORT uint8_t SetupNUBODestination(const char* imei) noexcept {
    return Record<uint8_t>("SetupNUBODestination", imei);
}

// Nothing is encoded: the output keeps its old content, and only the two addresses and the length
// between them are logged.
CORVANE_EXPORT void EncodePanelStatus(const char* bits, int32_t length, char* out) noexcept {
    Record<void>("EncodePanelStatus", bits, length, out);
}

// The digits are left as they were although the parameter is not const, and no bits are written.
CORVANE_EXPORT void DecodePanelStatus(char* digits, int32_t count, char* bits) noexcept {
    Record<void>("DecodePanelStatus", digits, count, bits);
}

CORVANE_EXPORT uint8_t SetPanelStatus(const char* status) noexcept {
    return Record<uint8_t>("SetPanelStatus", status);
}

// A read that answers 1 can be tested for its arguments, but not for the status it would deliver.
CORVANE_EXPORT uint8_t GetPanelStatus(char* status) noexcept {
    return Record<uint8_t>("GetPanelStatus", status);
}

CORVANE_EXPORT uint8_t GetZoneStatus(char* zones) noexcept {
    return Record<uint8_t>("GetZoneStatus", zones);
}

CORVANE_EXPORT uint8_t SetZoneStatus(const char* zones) noexcept {
    return Record<uint8_t>("SetZoneStatus", zones);
}

// The range and the retries are logged without checks: start 0, end 2048 and 3 retries appear as
// 0,800,3 after the image address. The trailing reserved value is logged too, so what the proxy
// passes for it is part of the expected text.
CORVANE_EXPORT uint8_t RawEEPROMRead(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                                     ProgressCallback progress, int32_t reserved) noexcept {
    return Record<uint8_t>("RawEEPROMRead", image, start, end, retries, progress, reserved);
}

// Has no reserved value, so its entry holds five arguments where the read has six.
CORVANE_EXPORT uint8_t RawEEPROMWrite(const uint8_t* image, int32_t start, int32_t end,
                                      int32_t retries, ProgressCallback progress) noexcept {
    return Record<uint8_t>("RawEEPROMWrite", image, start, end, retries, progress);
}

// Shares its parameter list with RawEEPROMRead, so only the logged name shows which of the two the
// proxy reached.
CORVANE_EXPORT uint8_t RawEEPROMExtendedRead(uint8_t* image, int32_t start, int32_t end,
                                             int32_t retries, ProgressCallback progress,
                                             int32_t reserved) noexcept {
    return Record<uint8_t>("RawEEPROMExtendedRead", image, start, end, retries, progress, reserved);
}

CORVANE_EXPORT uint8_t RawEEPROMExtendedWrite(const uint8_t* image, int32_t start, int32_t end,
                                              int32_t retries, ProgressCallback progress) noexcept {
    return Record<uint8_t>("RawEEPROMExtendedWrite", image, start, end, retries, progress);
}

// Four neighbouring integers share one type, so a test should give each a different value; equal
// ones would hide an exchange.
CORVANE_EXPORT uint8_t RawEventLogRead(uint8_t* buffer, int32_t start, int32_t count,
                                       int32_t recordSize, int32_t retries,
                                       ProgressCallback progress) noexcept {
    return Record<uint8_t>("RawEventLogRead", buffer, start, count, recordSize, retries, progress);
}

CORVANE_EXPORT uint8_t RawEventLogExtendedRead(uint8_t* buffer, int32_t start, int32_t count,
                                               int32_t recordSize, int32_t retries,
                                               ProgressCallback progress) noexcept {
    return Record<uint8_t>("RawEventLogExtendedRead", buffer, start, count, recordSize, retries,
                           progress);
}

// Answers 1 unless a test sets another value or queues a failure.
CORVANE_EXPORT int32_t InitialiseBootloader() noexcept {
    return Record<int32_t>("InitialiseBootloader");
}

// The file is not opened and the length is not compared with it, so a name without a file behind
// it will do.
CORVANE_EXPORT uint8_t UploadFirmware(const char* fileName, int32_t length,
                                      UploadProgressCallback progress) noexcept {
    return Record<uint8_t>("UploadFirmware", fileName, length, progress);
}

// The door comes before the log buffer and is logged unchecked, so any number is accepted.
CORVANE_EXPORT uint8_t DorvoTransactionRead(int32_t door, uint8_t* log, int32_t reserved,
                                            int32_t retries, ProgressCallback progress) noexcept {
    return Record<uint8_t>("DorvoTransactionRead", door, log, reserved, retries, progress);
}

CORVANE_EXPORT uint8_t DorvoCardsRead(int32_t door, uint8_t* cards, int32_t reserved,
                                      int32_t retries, ProgressCallback progress) noexcept {
    return Record<uint8_t>("DorvoCardsRead", door, cards, reserved, retries, progress);
}

// Takes no door, unlike the read, so the entry begins with the address of the access block.
CORVANE_EXPORT uint8_t DorvoCardsWrite(const uint8_t* accessBlock, int32_t reserved,
                                       int32_t retries, ProgressCallback progress) noexcept {
    return Record<uint8_t>("DorvoCardsWrite", accessBlock, reserved, retries, progress);
}

// One reserved value stands before the block and one after it. Distinct values in a test show that
// neither has moved.
CORVANE_EXPORT uint8_t BiDiRead(int32_t reserved, uint8_t* remoteBlock, int32_t reserved2,
                                int32_t retries, ProgressCallback progress) noexcept {
    return Record<uint8_t>("BiDiRead", reserved, remoteBlock, reserved2, retries, progress);
}

// Both reserved values follow the block, and there is no retry count, so the read's argument order
// cannot be reused.
CORVANE_EXPORT uint8_t BiDiWrite(const uint8_t* remoteBlock, int32_t reserved, int32_t reserved2,
                                 ProgressCallback progress) noexcept {
    return Record<uint8_t>("BiDiWrite", remoteBlock, reserved, reserved2, progress);
}

// Uses up a queued error like other operations, so a failure meant for a later call must be queued
// after this one.
CORVANE_EXPORT void AbortConnect() noexcept {
    Record<void>("AbortConnect");
}
