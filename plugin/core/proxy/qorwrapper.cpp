/*
 * Binds the panel protocol library's exports by name and forwards each operation to them. The
 * constructor loads the module and fills functions_, one pointer per Export slot, with null where
 * the library lacks the export. An operation hands its slot, function type and message name to
 * Call, which refuses a null slot, calls the library and then lets RaisePassedError turn an error
 * kept by the library into an exception before the result goes back. AbortConnect stays off this
 * path and has its own pointer. The bound pointers are usable only while module_ is held, so the
 * destructor clears them before it lets the module go.
 */
#include "plugin/core/proxy/qorwrapper.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/platform/moduleedge.h"
#include "common/platform/moduleloader.h"

namespace QORWrapper {

namespace {

using corvane::platform::LoadedModule;
using corvane::platform::ModuleKind;

// An export name with the slot it fills.
struct ProtocolExportName {
    // An Export value, the index into functions_. It travels with the name, so the list order is
    // free to differ from the enum: ConnectPanel is looked up before IsNuboExtended, yet its slot
    // comes after.
    std::size_t slot;
    // The exact export name for the lookup; the name in a failure message is a separate argument
    // of Call.
    const char* name;
};

}  // namespace

// Load first, then the error-text function, then the operations: every later step needs module_,
// and a failed load leaves the constructor by exception before anything is bound.
CProtocolWrapper::CProtocolWrapper(std::string_view model) {
    // "V90" gives the tag "QORV90", used both for the module name and for the text "Failed to load
    // QORV90.DLL".
    const std::string tag = "QOR" + std::string(model);
    module_ = corvane::platform::LoadModuleForProxy(
        tag, ModuleKind::Library, "Failed to load " + tag + ".DLL", QOR_GET_LAST_ERROR_TEXT_NAME);
    // The load is given this same export name and fails when the library lacks it, so the pointer
    // is there for every later error check.
    lastErrorText_ = module_->Function<QorGetLastErrorTextFn>(QOR_GET_LAST_ERROR_TEXT_NAME);

    // In lookup order; a missing export is no error until it is called.
    const ProtocolExportName exports[] = {
        {kConnectedToPanel, "ConnectedToPanel"},
        {kConnectPanel, "ConnectPanel"},
        {kIsNuboExtended, "IsNuboExtended"},
        {kDisconnectPanel, "DisconnectPanel"},
        {kGetPanelDateTime, "GetPanelDateTime"},
        {kSetPanelDateTime, "SetPanelDateTime"},
        {kAuthenticate, "Authenticate"},
        {kSetupNUBODestination, "SetupNUBODestination"},
        {kEncodePanelStatus, "EncodePanelStatus"},
        {kDecodePanelStatus, "DecodePanelStatus"},
        {kSetPanelStatus, "SetPanelStatus"},
        {kGetPanelStatus, "GetPanelStatus"},
        {kGetZoneStatus, "GetZoneStatus"},
        {kSetZoneStatus, "SetZoneStatus"},
        {kRawEEPROMRead, "RawEEPROMRead"},
        {kRawEEPROMWrite, "RawEEPROMWrite"},
        {kRawEEPROMExtendedRead, "RawEEPROMExtendedRead"},
        {kRawEEPROMExtendedWrite, "RawEEPROMExtendedWrite"},
        {kGetPanelID, "GetPanelID"},
        {kRawEventLogRead, "RawEventLogRead"},
        {kRawEventLogExtendedRead, "RawEventLogExtendedRead"},
        {kInitialiseBootloader, "InitialiseBootloader"},
        {kUploadFirmware, "UploadFirmware"},
        {kDorvoTransactionRead, "DorvoTransactionRead"},
        {kDorvoCardsRead, "DorvoCardsRead"},
        {kDorvoCardsWrite, "DorvoCardsWrite"},
        {kBiDiRead, "BiDiRead"},
        {kBiDiWrite, "BiDiWrite"},
    };
    // Catches an Export value added without a list entry, or the reverse. It compares counts only:
    // a slot listed twice while another is left out still compiles, and the omitted one stays
    // null.
    static_assert(std::size(exports) == kExportCount);
    for (const auto& entry : exports) {
        // Stored untyped; Call casts it back to the function type that the operation names.
        functions_[entry.slot] = module_->Symbol(entry.name);
    }
    // Optional as well: when it is null, AbortConnect does nothing instead of throwing.
    abortConnect_ = module_->Function<AbortConnectFn>("AbortConnect");
}

// The pointers lead into the library's code, so they are dropped while the module is still held.
CProtocolWrapper::~CProtocolWrapper() {
    functions_.fill(nullptr);
    lastErrorText_ = nullptr;
    abortConnect_ = nullptr;
    // Must stay last: from here on no address taken from the module may be called.
    module_.reset();
}

// Runs after each library call made through Call. It returns normally when the library kept no
// error, so the caller goes on to its result.
void CProtocolWrapper::RaisePassedError() const {
    corvane::platform::RaiseModuleError(lastErrorText_);
}

// Common path of the bound operations. Fn must match the export's real signature, because the cast
// from void* is unchecked and a wrong type compiles. The return type is deduced from the body, so
// this definition has to stay above the operations that use it.
template <class Fn, class... Args>
auto CProtocolWrapper::Call(Export which, const char* failureName, Args... args) {
    const auto function = reinterpret_cast<Fn>(functions_[which]);
    // Tested before the call, so a missing export leaves the caller's buffers untouched.
    if (function == nullptr) {
        throw std::runtime_error(std::string("Function pointer to ") + failureName +
                                 " in QOR*.DLL does not exist");
    }
    // A void function has no result to hold across the error check, hence a branch of its own,
    // chosen at compile time.
    if constexpr (std::is_void_v<decltype(function(args...))>) {
        function(args...);
        RaisePassedError();
    } else {
        // Held while the error check runs: the check must follow the call, and if it throws, this
        // value is dropped.
        const auto result = function(args...);
        RaisePassedError();
        return result;
    }
}

void CProtocolWrapper::ConnectedToPanel(uint8_t extended) {
    // Widens without sign: 1 stays 1 and 255 stays 255.
    Call<ConnectedToPanelFn>(kConnectedToPanel, "ConnectedToPanel", int32_t{extended});
}

int32_t CProtocolWrapper::ConnectPanel(const PanelConnectionParams* params) {
    return Call<ConnectPanelFn>(kConnectPanel, "ConnectPanel", params);
}

// Looks at the slot itself because Call would throw on null; a library without the export thus
// reads as "not extended".
int32_t CProtocolWrapper::IsNuboExtended(int32_t value) {
    if (functions_[kIsNuboExtended] == nullptr) {
        return 0;
    }
    return Call<IsNuboExtendedFn>(kIsNuboExtended, "IsNuboExtended", value);
}

// The result byte is not judged here, nor in the operations below. Callers must test it; only a
// missing export or an error kept by the library arrives as an exception.
uint8_t CProtocolWrapper::DisconnectPanel(uint8_t hangUp) {
    return Call<DisconnectPanelFn>(kDisconnectPanel, "DisconnectPanel", hangUp);
}

uint8_t CProtocolWrapper::GetPanelID(char* identity) {
    return Call<GetPanelIDFn>(kGetPanelID, "GetPanelID", identity);
}

uint8_t CProtocolWrapper::GetPanelDateTime(PanelDateTime* clock) {
    // The second name serves only the message: a missing GetPanelDateTime export is reported as
    // "GetPanelTime".
    return Call<GetPanelDateTimeFn>(kGetPanelDateTime, "GetPanelTime", clock);
}

uint8_t CProtocolWrapper::SetPanelDateTime(const PanelDateTime* clock) {
    // Reported as "SetPanelTime" when the export is missing.
    return Call<SetPanelDateTimeFn>(kSetPanelDateTime, "SetPanelTime", clock);
}

int32_t CProtocolWrapper::Authenticate(const char* downloadCode, const char* installerCode,
                                       KeepAliveHandle** keepAlive) {
    // keepAlive is passed on as it is; the proxy neither reads nor keeps nor releases the handle.
    return Call<AuthenticateFn>(kAuthenticate, "Authenticate", downloadCode, installerCode,
                                keepAlive);
}

void CProtocolWrapper::EncodePanelStatus(const char* bits, int32_t length, char* out) {
    // There is no result to test: failure shows only as an exception, here and in
    // DecodePanelStatus.
    Call<EncodePanelStatusFn>(kEncodePanelStatus, "EncodePanelStatus", bits, length, out);
}

void CProtocolWrapper::DecodePanelStatus(char* digits, int32_t count, char* bits) {
    Call<DecodePanelStatusFn>(kDecodePanelStatus, "DecodePanelStatus", digits, count, bits);
}

uint8_t CProtocolWrapper::SetPanelStatus(const char* status) {
    return Call<SetPanelStatusFn>(kSetPanelStatus, "SetPanelStatus", status);
}

uint8_t CProtocolWrapper::GetPanelStatus(char* status) {
    return Call<GetPanelStatusFn>(kGetPanelStatus, "GetPanelStatus", status);
}

uint8_t CProtocolWrapper::GetZoneStatus(char* zones) {
    return Call<GetZoneStatusFn>(kGetZoneStatus, "GetZoneStatus", zones);
}

uint8_t CProtocolWrapper::SetZoneStatus(const char* zones) {
    return Call<SetZoneStatusFn>(kSetZoneStatus, "SetZoneStatus", zones);
}

uint8_t CProtocolWrapper::RawEEPROMRead(uint8_t* image, int32_t start, int32_t end, int32_t retries,
                                        ProgressCallback progress, int32_t reserved) {
    return Call<RawEEPROMReadFn>(kRawEEPROMRead, "RawEEPROMRead", image, start, end, retries,
                                 progress, reserved);
}

uint8_t CProtocolWrapper::RawEEPROMWrite(const uint8_t* image, int32_t start, int32_t end,
                                         int32_t retries, ProgressCallback progress) {
    return Call<RawEEPROMWriteFn>(kRawEEPROMWrite, "RawEEPROMWrite", image, start, end, retries,
                                  progress);
}

uint8_t CProtocolWrapper::RawEventLogRead(uint8_t* buffer, int32_t start, int32_t count,
                                          int32_t recordSize, int32_t retries,
                                          ProgressCallback progress) {
    return Call<RawEventLogReadFn>(kRawEventLogRead, "RawEventLogRead", buffer, start, count,
                                   recordSize, retries, progress);
}

uint8_t CProtocolWrapper::RawEventLogExtendedRead(uint8_t* buffer, int32_t start, int32_t count,
                                                  int32_t recordSize, int32_t retries,
                                                  ProgressCallback progress) {
    // Shares the function type of RawEventLogRead; the slot alone decides which export runs, so
    // both signatures must stay alike.
    return Call<RawEventLogReadFn>(kRawEventLogExtendedRead, "RawEventLogExtendedRead", buffer,
                                   start, count, recordSize, retries, progress);
}

int32_t CProtocolWrapper::InitialiseBootloader() {
    return Call<InitialiseBootloaderFn>(kInitialiseBootloader, "InitialiseBootloader");
}

uint8_t CProtocolWrapper::UploadFirmware(const char* fileName, int32_t length,
                                         UploadProgressCallback progress) {
    // Takes its own callback type, UploadProgressCallback, not the ProgressCallback of the
    // transfers.
    return Call<UploadFirmwareFn>(kUploadFirmware, "UploadFirmware", fileName, length, progress);
}

uint8_t CProtocolWrapper::SetupNUBODestination(const char* imei) {
    // This name, spaces included, appears only in the message; the lookup used
    // "SetupNUBODestination".
    return Call<SetupNUBODestinationFn>(kSetupNUBODestination, "Setup NUBO Destination", imei);
}

uint8_t CProtocolWrapper::RawEEPROMExtendedRead(uint8_t* image, int32_t start, int32_t end,
                                                int32_t retries, ProgressCallback progress,
                                                int32_t reserved) {
    // Same function type as RawEEPROMRead, bound to the extended slot.
    return Call<RawEEPROMReadFn>(kRawEEPROMExtendedRead, "RawEEPROMExtendedRead", image, start, end,
                                 retries, progress, reserved);
}

uint8_t CProtocolWrapper::RawEEPROMExtendedWrite(const uint8_t* image, int32_t start, int32_t end,
                                                 int32_t retries, ProgressCallback progress) {
    // Same function type as RawEEPROMWrite; a signature change has to suit both exports.
    return Call<RawEEPROMWriteFn>(kRawEEPROMExtendedWrite, "RawEEPROMExtendedWrite", image, start,
                                  end, retries, progress);
}

uint8_t CProtocolWrapper::DorvoTransactionRead(int32_t door, uint8_t* log, int32_t reserved,
                                               int32_t retries, ProgressCallback progress) {
    // reserved comes before retries and both are int32_t, so swapping them compiles without a
    // warning. The same holds for the card operations below.
    return Call<DorvoTransactionReadFn>(kDorvoTransactionRead, "DorvoTransactionRead", door, log,
                                        reserved, retries, progress);
}

uint8_t CProtocolWrapper::DorvoCardsRead(int32_t door, uint8_t* cards, int32_t reserved,
                                         int32_t retries, ProgressCallback progress) {
    return Call<DorvoCardsReadFn>(kDorvoCardsRead, "DorvoCardsRead", door, cards, reserved, retries,
                                  progress);
}

uint8_t CProtocolWrapper::DorvoCardsWrite(const uint8_t* accessBlock, int32_t reserved,
                                          int32_t retries, ProgressCallback progress) {
    return Call<DorvoCardsWriteFn>(kDorvoCardsWrite, "DorvoCardsWrite", accessBlock, reserved,
                                   retries, progress);
}

uint8_t CProtocolWrapper::BiDiRead(int32_t reserved, uint8_t* remoteBlock, int32_t reserved2,
                                   int32_t retries, ProgressCallback progress) {
    // One reserved value stands before the block and one after it, ahead of retries; keep this
    // order.
    return Call<BiDiReadFn>(kBiDiRead, "BiDiRead", reserved, remoteBlock, reserved2, retries,
                            progress);
}

uint8_t CProtocolWrapper::BiDiWrite(const uint8_t* remoteBlock, int32_t reserved, int32_t reserved2,
                                    ProgressCallback progress) {
    // Unlike BiDiRead, this takes no retry count: both integers are reserved values.
    return Call<BiDiWriteFn>(kBiDiWrite, "BiDiWrite", remoteBlock, reserved, reserved2, progress);
}

// Can run while another thread is inside ConnectPanel, since it only reads a pointer set at
// construction. The proxy must not be destroyed meanwhile, as the destructor clears that pointer
// and releases the module.
void CProtocolWrapper::AbortConnect() {
    // Not followed by the error check: the text belongs to the connect it cancels.
    if (abortConnect_ != nullptr) {
        abortConnect_();
    }
}

}  // namespace QORWrapper
