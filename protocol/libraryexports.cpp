// The export set of the framed-protocol libraries. Each module compiles this unit with its own
// ThisVariant().
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "abi/moduleexport.h"
#include "abi/protocol.h"
#include "protocol/bootloader.h"
#include "protocol/doorcards.h"
#include "protocol/doortransactions.h"
#include "protocol/eepromtransfer.h"
#include "protocol/eventlogread.h"
#include "protocol/exportguard.h"
#include "protocol/hubremotes.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/librarystate.h"
#include "protocol/modem.h"
#include "protocol/panelconnection.h"
#include "protocol/panelframe.h"
#include "protocol/panelqueries.h"
#include "protocol/variant.h"

namespace {

using corvane::protocol::GuardedExport;
using corvane::protocol::LibraryState;
using corvane::protocol::PanelConnection;

// All that one loaded module owns. The connection keeps working on the library it was built with,
// so the two are created and dropped together.
struct Instance {
    std::unique_ptr<LibraryState> library;
    // Declared after the library: ends its keep-alive thread before the library goes.
    std::unique_ptr<PanelConnection> connection;
    // Counts attaches, so that repeated attaches share one library and only the last detach drops
    // it.
    corvane::platform::AttachCount attaches;
};

// A static inside the function is built on the first call, so an export may run before any attach
// and finds an empty instance instead of an unbuilt one.
Instance& TheInstance() {
    static Instance instance;
    return instance;
}

// Null before the first attach and after the last detach. GuardedExport turns that null into the
// export's failure value, so the exports below need no check of their own.
LibraryState* Library() {
    return TheInstance().library.get();
}

// Null at the same times as the library. ModuleAttach sets the connection before the library, so
// the exports that run inside GuardedExport, which has already found a library, use this pointer
// unchecked.
PanelConnection* Connection() {
    return TheInstance().connection.get();
}

uint8_t AsFlag(bool value) {
    return value ? 1 : 0;
}

}  // namespace

// Builds the library with its transport and modem, then the connection on top of it. Answers 1
// when the state is there and 0 when building it failed.
CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    Instance& instance = TheInstance();
    return instance.attaches.Attach([&instance] {
        auto& clock = corvane::platform::ModuleClock();
        auto library = std::make_unique<LibraryState>(
            corvane::protocol::ThisVariant(),
            std::make_unique<corvane::protocol::CKESTOComms_Wrapper>(),
            std::make_unique<corvane::protocol::CModem>(), clock);
        // The connection is given the library while a local still owns it. Moving the unique_ptr
        // afterwards does not move the library itself, so the reference stays good. If building
        // the connection throws, the local frees the library and the instance stays empty.
        instance.connection = std::make_unique<PanelConnection>(*library);
        instance.library = std::move(library);
    })
               ? 1
               : 0;
}

CORVANE_EXPORT void ModuleDetach() noexcept {
    Instance& instance = TheInstance();
    instance.attaches.Detach([&instance] {
        // The connection goes first because its keep-alive thread uses the library until it has
        // ended.
        instance.connection.reset();
        instance.library.reset();
    });
}

// Works without an attached library too: the caller then gets an empty text. It reads the error
// store directly, without the guard that the panel operations run under.
CORVANE_EXPORT int32_t QorGetLastErrorText(char* buffer, int32_t size) noexcept {
    LibraryState* library = Library();
    return library != nullptr ? library->Errors().CopyOut(buffer, size)
                              : corvane::platform::CopyErrorText({}, buffer, size);
}

CORVANE_EXPORT void AbortConnect() noexcept {
    // Without an attached module there is nothing to abort and the call does nothing.
    if (PanelConnection* connection = Connection()) {
        connection->AbortConnect();
    }
}

CORVANE_EXPORT uint8_t GenerateCRC(const uint8_t* data, int32_t offset, int32_t length,
                                   uint8_t* check1, uint8_t* check2) noexcept {
    // The namespace must be spelled out: a plain GenerateCRC here would name this export and call
    // itself without end. The same holds for the other exports that share a name with their
    // operation. This one uses no library state, so it works before an attach.
    return corvane::protocol::GenerateCRC(data, offset, length, check1, check2) ? 1 : 0;
}

CORVANE_EXPORT uint8_t CheckCRC(const uint8_t* data, int32_t length,
                                const uint8_t* check) noexcept {
    return corvane::protocol::CheckCRC(data, length, check) ? 1 : 0;
}

// ---- Connection ----

CORVANE_EXPORT int32_t ConnectPanel(const PanelConnectionParams* params) noexcept {
    // The braces make the failure value an int32_t, which fixes the result type of the guard. This
    // value is the answer when no library is attached or an exception was caught.
    return GuardedExport(Library(), int32_t{PANEL_CONNECT_PORT_FAILED},
                         [params](LibraryState&) { return Connection()->Connect(params); });
}

CORVANE_EXPORT int32_t Authenticate(const char* downloadCode, const char* installerCode,
                                    KeepAliveHandle** keepAlive) noexcept {
    // The guard hands over the library, but the work goes to the connection, which already holds
    // it. PANEL_AUTH_NO_REPLY is also the answer when no library is attached, in which case
    // `keepAlive` is not touched.
    return GuardedExport(Library(), int32_t{PANEL_AUTH_NO_REPLY}, [&](LibraryState&) {
        return Connection()->Authenticate(downloadCode, installerCode, keepAlive);
    });
}

CORVANE_EXPORT void ConnectedToPanel(int32_t /*ignored*/) noexcept {
    // The guard needs a result to return, so the body answers a 0 that nobody reads.
    GuardedExport(Library(), 0, [](LibraryState&) {
        Connection()->ConnectedToPanel();
        return 0;
    });
}

CORVANE_EXPORT uint8_t DisconnectPanel(uint8_t hangUp) noexcept {
    // Any nonzero `hangUp` counts as true. The answer is 1 or 0, with 0 also standing for a
    // missing library or a caught exception.
    return GuardedExport(Library(), uint8_t{0}, [hangUp](LibraryState&) {
        return AsFlag(Connection()->Disconnect(hangUp != 0));
    });
}

// ---- Identity, clock, status ----

namespace {

// Runs `operation(library)` at the export's edge and answers its result as a flag.
template <class Operation>
uint8_t FlagExport(Operation&& operation) noexcept {
    // Capturing by reference is fine here because the body runs before this function returns. A 0
    // has three sources: the operation answered false, it threw, or no library is attached. An
    // operation that returns true gives 1.
    return GuardedExport(Library(), uint8_t{0},
                         [&](LibraryState& library) { return AsFlag(operation(library)); });
}

}  // namespace

CORVANE_EXPORT uint8_t GetPanelID(char* identity) noexcept {
    return FlagExport([&](LibraryState& l) { return corvane::protocol::GetPanelID(l, identity); });
}

CORVANE_EXPORT uint8_t GetPanelDateTime(PanelDateTime* clock) noexcept {
    return FlagExport(
        [&](LibraryState& l) { return corvane::protocol::GetPanelDateTime(l, clock); });
}

CORVANE_EXPORT uint8_t SetPanelDateTime(const PanelDateTime* clock) noexcept {
    return FlagExport(
        [&](LibraryState& l) { return corvane::protocol::SetPanelDateTime(l, clock); });
}

CORVANE_EXPORT uint8_t SetupNUBODestination(const char* imei) noexcept {
    return FlagExport(
        [&](LibraryState& l) { return corvane::protocol::SetupNUBODestination(l, imei); });
}

CORVANE_EXPORT uint8_t GetPanelStatus(char* status) noexcept {
    return FlagExport(
        [&](LibraryState& l) { return corvane::protocol::GetPanelStatus(l, status); });
}

CORVANE_EXPORT uint8_t SetPanelStatus(const char* status) noexcept {
    return FlagExport(
        [&](LibraryState& l) { return corvane::protocol::SetPanelStatus(l, status); });
}

CORVANE_EXPORT uint8_t GetZoneStatus(char* zones) noexcept {
    return FlagExport([&](LibraryState& l) { return corvane::protocol::GetZoneStatus(l, zones); });
}

CORVANE_EXPORT uint8_t SetZoneStatus(const char* zones) noexcept {
    return FlagExport([&](LibraryState& l) { return corvane::protocol::SetZoneStatus(l, zones); });
}

// ---- Boot loader ----

CORVANE_EXPORT int32_t InitialiseBootloader() noexcept {
    // The boot loader answers a code instead of a flag, so this export uses GuardedExport directly
    // with BOOTLOADER_NO_ANSWER as its failure value.
    return GuardedExport(Library(), int32_t{BOOTLOADER_NO_ANSWER}, [](LibraryState& l) {
        return corvane::protocol::InitialiseBootloader(l);
    });
}

CORVANE_EXPORT uint8_t UploadFirmware(const char* fileName, int32_t length,
                                      UploadProgressCallback progress) noexcept {
    // The upload has a callback type of its own, UploadProgressCallback, which is not the
    // ProgressCallback of the reads and writes below.
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::UploadFirmware(l, fileName, length, progress);
    });
}

// ---- EEPROM and event log ----

CORVANE_EXPORT uint8_t RawEEPROMRead(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                                     ProgressCallback progress, int32_t /*reserved*/) noexcept {
    // The last parameter is accepted and dropped. It stays in the signature because callers bind
    // the export by its full type and must pass six arguments.
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::RawEEPROMRead(l, image, start, end, retries, progress);
    });
}

CORVANE_EXPORT uint8_t RawEEPROMExtendedRead(uint8_t* image, int32_t start, int32_t end,
                                             int32_t retries, ProgressCallback progress,
                                             int32_t /*reserved*/) noexcept {
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::RawEEPROMExtendedRead(l, image, start, end, retries, progress);
    });
}

CORVANE_EXPORT uint8_t RawEEPROMWrite(const uint8_t* image, int32_t start, int32_t end,
                                      int32_t retries, ProgressCallback progress) noexcept {
    // The writes have no reserved parameter, so they take five arguments where the reads take six.
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::RawEEPROMWrite(l, image, start, end, retries, progress);
    });
}

CORVANE_EXPORT uint8_t RawEEPROMExtendedWrite(const uint8_t* image, int32_t start, int32_t end,
                                              int32_t retries, ProgressCallback progress) noexcept {
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::RawEEPROMExtendedWrite(l, image, start, end, retries, progress);
    });
}

CORVANE_EXPORT uint8_t RawEventLogRead(uint8_t* buffer, int32_t start, int32_t count,
                                       int32_t recordSize, int32_t retries,
                                       ProgressCallback progress) noexcept {
    // The buffer must hold the whole ring whatever `count` is: records of 16 bytes need 16,000
    // bytes even for a read of ten. Record index 1203 lands in slot 203, so a long read overwrites
    // older slots.
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::RawEventLogRead(l, buffer, start, count, recordSize, retries,
                                                  progress);
    });
}

CORVANE_EXPORT uint8_t RawEventLogExtendedRead(uint8_t* buffer, int32_t start, int32_t count,
                                               int32_t recordSize, int32_t retries,
                                               ProgressCallback progress) noexcept {
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::RawEventLogExtendedRead(l, buffer, start, count, recordSize,
                                                          retries, progress);
    });
}

// ---- Access control and wireless hub ----

CORVANE_EXPORT uint8_t SetDoorInterface(char* statusBits) noexcept {
    return FlagExport(
        [&](LibraryState& l) { return corvane::protocol::SetDoorInterface(l, statusBits); });
}

CORVANE_EXPORT uint8_t DorvoCardsRead(int32_t door, uint8_t* cards, int32_t /*reserved*/,
                                      int32_t retries, ProgressCallback progress) noexcept {
    // The reserved value sits between the buffer and the retries in the export but is left out of
    // the inner call, so the two argument lists do not line up.
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::DorvoCardsRead(l, door, cards, retries, progress);
    });
}

CORVANE_EXPORT uint8_t DorvoCardsWrite(const uint8_t* accessBlock, int32_t /*reserved*/,
                                       int32_t retries, ProgressCallback progress) noexcept {
    // Unlike the card read, the write takes no door number, only the one block.
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::DorvoCardsWrite(l, accessBlock, retries, progress);
    });
}

CORVANE_EXPORT uint8_t DorvoTransactionRead(int32_t door, uint8_t* log, int32_t /*reserved*/,
                                            int32_t retries, ProgressCallback progress) noexcept {
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::DorvoTransactionRead(l, door, log, retries, progress);
    });
}

CORVANE_EXPORT uint8_t BiDiRead(int32_t /*reserved*/, uint8_t* remoteBlock, int32_t /*reserved2*/,
                                int32_t retries, ProgressCallback progress) noexcept {
    // The block must hold 2113 bytes. BiDiRead clears it even when the connection is busy, but
    // without an attached library the guard answers 0 first and the block keeps its old content.
    return FlagExport([&](LibraryState& l) {
        return corvane::protocol::BiDiRead(l, remoteBlock, retries, progress);
    });
}

CORVANE_EXPORT uint8_t BiDiWrite(const uint8_t* remoteBlock, int32_t /*reserved*/,
                                 int32_t /*reserved2*/, ProgressCallback progress) noexcept {
    // There is no retry count because each group is sent once. A 0 does not mean that nothing was
    // written: groups before a cancel, or around a refused one, may have been accepted.
    return FlagExport(
        [&](LibraryState& l) { return corvane::protocol::BiDiWrite(l, remoteBlock, progress); });
}

// The exports keep the types that their callers bind them with.
[[maybe_unused]] constexpr QorGetLastErrorTextFn kQorGetLastErrorText = &QorGetLastErrorText;
// Each of these constants stops the build when an export's parameters or result no longer match
// its function type. A lookup by name at run time checks no types, so a mismatch would otherwise
// show only as wrong arguments in a call.
[[maybe_unused]] constexpr AbortConnectFn kAbortConnect = &AbortConnect;
[[maybe_unused]] constexpr GenerateCRCFn kGenerateCRC = &GenerateCRC;
[[maybe_unused]] constexpr CheckCRCFn kCheckCRC = &CheckCRC;
[[maybe_unused]] constexpr ConnectPanelFn kConnectPanel = &ConnectPanel;
[[maybe_unused]] constexpr AuthenticateFn kAuthenticate = &Authenticate;
[[maybe_unused]] constexpr ConnectedToPanelFn kConnectedToPanel = &ConnectedToPanel;
[[maybe_unused]] constexpr DisconnectPanelFn kDisconnectPanel = &DisconnectPanel;
[[maybe_unused]] constexpr GetPanelIDFn kGetPanelID = &GetPanelID;
[[maybe_unused]] constexpr GetPanelDateTimeFn kGetPanelDateTime = &GetPanelDateTime;
[[maybe_unused]] constexpr SetPanelDateTimeFn kSetPanelDateTime = &SetPanelDateTime;
[[maybe_unused]] constexpr SetupNUBODestinationFn kSetupNUBODestination = &SetupNUBODestination;
[[maybe_unused]] constexpr GetPanelStatusFn kGetPanelStatus = &GetPanelStatus;
[[maybe_unused]] constexpr SetPanelStatusFn kSetPanelStatus = &SetPanelStatus;
[[maybe_unused]] constexpr GetZoneStatusFn kGetZoneStatus = &GetZoneStatus;
[[maybe_unused]] constexpr SetZoneStatusFn kSetZoneStatus = &SetZoneStatus;
[[maybe_unused]] constexpr InitialiseBootloaderFn kInitialiseBootloader = &InitialiseBootloader;
[[maybe_unused]] constexpr UploadFirmwareFn kUploadFirmware = &UploadFirmware;
[[maybe_unused]] constexpr RawEEPROMReadFn kRawEEPROMRead = &RawEEPROMRead;
// The plain and the extended read share one function type, so a caller can choose between them
// through the same pointer. A parameter added to one must be added to the other.
[[maybe_unused]] constexpr RawEEPROMReadFn kRawEEPROMExtendedRead = &RawEEPROMExtendedRead;
[[maybe_unused]] constexpr RawEEPROMWriteFn kRawEEPROMWrite = &RawEEPROMWrite;
// The two writes share a type in the same way.
[[maybe_unused]] constexpr RawEEPROMWriteFn kRawEEPROMExtendedWrite = &RawEEPROMExtendedWrite;
[[maybe_unused]] constexpr RawEventLogReadFn kRawEventLogRead = &RawEventLogRead;
// Both event log reads share a type as well, so `start` stays in both signatures.
[[maybe_unused]] constexpr RawEventLogReadFn kRawEventLogExtendedRead = &RawEventLogExtendedRead;
[[maybe_unused]] constexpr SetDoorInterfaceFn kSetDoorInterface = &SetDoorInterface;
[[maybe_unused]] constexpr DorvoCardsReadFn kDorvoCardsRead = &DorvoCardsRead;
[[maybe_unused]] constexpr DorvoCardsWriteFn kDorvoCardsWrite = &DorvoCardsWrite;
[[maybe_unused]] constexpr DorvoTransactionReadFn kDorvoTransactionRead = &DorvoTransactionRead;
[[maybe_unused]] constexpr BiDiReadFn kBiDiRead = &BiDiRead;
// A new export needs its own line here to get the same check.
[[maybe_unused]] constexpr BiDiWriteFn kBiDiWrite = &BiDiWrite;
