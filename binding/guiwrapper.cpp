/*
 * Calls a panel plug-in through function pointers looked up by export name. The constructor loads
 * the plug-in and the override module and fills one slot per export. Operations that reach the
 * plug-in go through Call, which rejects an empty slot, calls the function and turns an error text
 * left by the plug-in into an exception. Queries such as HasExport only look at whether a slot is
 * filled. Destruction empties the slots, lets go of the override module, and then either releases
 * the plug-in or keeps it loaded for the rest of the process.
 */
#include "binding/guiwrapper.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/platform/moduleedge.h"
#include "common/platform/moduleloader.h"

namespace GUIWrapper {

namespace {

using corvane::platform::LoadedModule;
using corvane::platform::ModuleKind;

// The slots of the bound functions.
enum Export : std::size_t {
    // The values index functions_ and fromOverride_, starting at 0. Their order need not match the
    // tables below, because each table row names its own slot.
    kSetPartialCheckBoxes,
    kAreCodesSelected,
    kIsDorvoCardsSelected,
    kIsSkyraRemotesSelected,
    kWriteEEPROMData,
    kReadEEPROMData,
    kWriteDorvoCardData,
    kReadDorvoCardData,
    kBiDiWriteData,
    kBiDiReadData,
    kAuthenticate,
    kSetupNUBODestination,
    kGetCurrentData,
    kGetCurrentDorvoData,
    kGetCurrentSkyra2Data,
    kInitialiseGUI,
    kDisplayGUI,
    kSetGUISize,
    kConnectedToPanel,
    kIsNuboExtended,
    kConnectPanel,
    kDisconnectPanel,
    kCloseGUI,
    kUpdateStatus,
    kDisplayPanelStatus,
    kShowEventLogWindow,
    kGetPanelID,
    kBootloadPanel,
    kSetPanelDateTime,
    kGetPanelDateTime,
    kScanForPanel,
    kDirectDisconnect,
    kSupportsDirectConnection,
    kSupportsModemConnection,
    kSupportsNUBOConnection,
    kSupportsNUBODirectConnection,
    kRequiresIdentification,
    kSupportsDateTimeUpdate,
    kValidatePanel,
    kHideConnectStatus,
    kGetPanelCodes,
    kSupportsDorvoControl,
    kMaxDorvoDoor,
    kMaxDorvoCards,
    kSupportsSkyra2Control,
    // Must stay last: its value is the number of slots above it, which the two static_asserts in
    // this file rely on.
    kSlotCount
};

constexpr const char* kOverrideModule = "Ovrbase.dll";
constexpr const char* kOverrideLoadFailure =
    "Failed to load the default override module [Ovrbase.so].";

// One row ties a slot to the exact, case-sensitive symbol name. The same rows serve the lookup in
// the constructor, the error text in FailureName and the name search in HasExport.
struct ExportName {
    Export slot;
    const char* name;
};

// Looked up in the plug-in only.
constexpr ExportName kPluginExports[] = {
    {kSetPartialCheckBoxes, "SetPartialCheckBoxes"},
    {kAreCodesSelected, "AreCodesSelected"},
    {kIsDorvoCardsSelected, "isDorvoCardsSelected"},
    {kIsSkyraRemotesSelected, "isSkyraRemotesSelected"},
    {kWriteEEPROMData, "WriteEEPROMData"},
    {kReadEEPROMData, "ReadEEPROMData"},
    {kWriteDorvoCardData, "WriteDorvoCardData"},
    {kReadDorvoCardData, "ReadDorvoCardData"},
    {kBiDiWriteData, "BiDiWriteData"},
    {kBiDiReadData, "BiDiReadData"},
    {kAuthenticate, "Authenticate"},
    {kGetCurrentData, "GetCurrentData"},
    {kGetCurrentDorvoData, "GetCurrentDorvoData"},
    {kGetCurrentSkyra2Data, "GetCurrentSkyra2Data"},
    {kInitialiseGUI, "InitialiseGUI"},
    {kDisplayGUI, "DisplayGUI"},
    {kSetGUISize, "SetGUISize"},
    {kConnectedToPanel, "ConnectedToPanel"},
    {kConnectPanel, "ConnectPanel"},
    {kIsNuboExtended, "IsNuboExtended"},
    {kDisconnectPanel, "DisconnectPanel"},
    {kCloseGUI, "CloseGUI"},
    {kUpdateStatus, "UpdateStatus"},
    {kDisplayPanelStatus, "DisplayPanelStatus"},
    {kShowEventLogWindow, "ShowEventLogWindow"},
    {kGetPanelID, "GetPanelID"},
    {kBootloadPanel, "BootloadPanel"},
    {kSetPanelDateTime, "SetPanelDateTime"},
    {kGetPanelDateTime, "GetPanelDateTime"},
    {kScanForPanel, "ScanForPanel"},
    {kDirectDisconnect, "DirectDisconnect"},
    {kSupportsDirectConnection, "SupportsDirectConnection"},
    {kSupportsModemConnection, "SupportsModemConnection"},
    {kRequiresIdentification, "RequiresIdentification"},
    {kValidatePanel, "ValidatePanel"},
    {kHideConnectStatus, "HideConnectStatus"},
    {kGetPanelCodes, "GetPanelCodes"},
};

// Looked up in the plug-in first, then in the override module.
constexpr ExportName kCapabilityExports[] = {
    {kSupportsDateTimeUpdate, "SupportsDateTimeUpdate"},
    {kSupportsNUBOConnection, "SupportsNUBOConnection"},
    {kSupportsNUBODirectConnection, "SupportsNUBODirectConnection"},
    {kSetupNUBODestination, "SetupNUBODestination"},
    {kSupportsDorvoControl, "SupportsDorvoControl"},
    {kMaxDorvoDoor, "MaxDorvoDoor"},
    {kMaxDorvoCards, "MaxDorvoCards"},
    {kSupportsSkyra2Control, "SupportsSkyra2Control"},
};

// Breaks the build when a slot is added without a table row: 37 plug-in rows and 8 capability rows
// make the 45 slots. It compares totals only, so a slot listed twice in place of another would
// still pass.
static_assert(std::size(kPluginExports) + std::size(kCapabilityExports) == kSlotCount);

// The name a missing function is reported by: the export's own, except for these three.
const char* FailureName(Export which) {
    // The result is set into the middle of Call's message, so a missing DisplayGUI reads "Function
    // pointer to DisplayM350GUI in GUI.DLL does not exist".
    switch (which) {
        case kDisplayGUI:
            return "DisplayM350GUI";
        case kCloseGUI:
            return "CloseM350GUI";
        case kSetupNUBODestination:
            return "set up the NUBO destination IMEI";
        default:
            break;
    }
    for (const auto& entry : kPluginExports) {
        if (entry.slot == which) {
            return entry.name;
        }
    }
    for (const auto& entry : kCapabilityExports) {
        if (entry.slot == which) {
            return entry.name;
        }
    }
    return "";
}

// Plug-ins whose proxy was deleted without releasing them: they keep that reference for the life
// of the process, as their windows may outlive the proxy.
void KeepForever(std::unique_ptr<LoadedModule>& module) noexcept {
    static std::mutex mutex;
    // Allocated and never deleted, so that no static destructor releases the kept plug-ins while
    // the process exits.
    static auto* kept = new std::vector<std::unique_ptr<LoadedModule>>();
    try {
        std::lock_guard lock(mutex);
        // Growing first means the push_back below cannot fail for lack of memory. If the lock or
        // the growth throws, `module` still owns the plug-in and the handler can give up that
        // ownership without releasing it.
        kept->reserve(kept->size() + 1);
        kept->push_back(std::move(module));
    } catch (...) {
        // Still never released: only the record of it is lost.
        (void)module.release();
    }
}

}  // namespace

// Either completes with both modules loaded or throws. Exports that neither module has do not fail
// construction; their slots stay null and are reported when the operation is called.
CGUIWrapper::CGUIWrapper(std::string_view moduleTag, bool freeModuleOnDelete)
    : freeModuleOnDelete_(freeModuleOnDelete) {
    static_assert(kSlotCount == kExportCount);
    // A tag "V90270" gives "GUIV90270", and a failed load is then reported for "GUIV90270.so".
    const std::string tag = "GUI" + std::string(moduleTag);
    module_ = corvane::platform::LoadModuleForProxy(
        tag, ModuleKind::Gui, "Failed to load the panel module [" + tag + ".so].",
        GUI_GET_LAST_ERROR_TEXT_NAME);
    lastErrorText_ = module_->Function<GuiGetLastErrorTextFn>(GUI_GET_LAST_ERROR_TEXT_NAME);
    try {
        // Needed even when the plug-in exports every capability itself. If this load fails, the
        // destructor body does not run, so the plug-in reference goes with module_ whatever
        // freeModuleOnDelete_ says.
        override_ = LoadedModule::Load(kOverrideModule, ModuleKind::Library);
    } catch (const corvane::platform::ModuleError& error) {
        throw LoadFailure(kOverrideLoadFailure, error.what());
    }

    for (const auto& entry : kPluginExports) {
        // No fallback here: a null stays in the slot, and that is what marks the operation as
        // missing for Call, HasExport and the other queries.
        functions_[entry.slot] = module_->Symbol(entry.name);
    }
    for (const auto& entry : kCapabilityExports) {
        functions_[entry.slot] = module_->Symbol(entry.name);
        // The choice is made for each export separately, so a plug-in that has
        // SupportsDorvoControl but not MaxDorvoCards answers the first itself and leaves the
        // second to the override module.
        if (functions_[entry.slot] == nullptr) {
            functions_[entry.slot] = override_->Symbol(entry.name);
            // Set only when the override module really supplied the function; RaisePassedError
            // uses it to decide whose error text applies.
            fromOverride_[entry.slot] = functions_[entry.slot] != nullptr;
        }
    }
}

CGUIWrapper::~CGUIWrapper() {
    // The pointers lead into the two modules, so they are cleared before either module can be
    // unloaded.
    functions_.fill(nullptr);
    override_.reset();
    // With the flag set, module_ is left alone here and its own destructor releases the plug-in
    // after this body. Otherwise ownership moves away and module_ is empty by then.
    if (!freeModuleOnDelete_) {
        KeepForever(module_);
    }
}

void CGUIWrapper::RaisePassedError(std::size_t which) const {
    // lastErrorText_ belongs to the plug-in, which was not called in this case. Any text it holds
    // would come from some earlier call and must not be blamed on this one.
    if (fromOverride_[which]) {
        return;
    }
    corvane::platform::RaiseModuleError(lastErrorText_);
}

// `Fn` has to be the exact type of the export in slot `which`. The slots hold untyped addresses,
// so the compiler cannot notice a mismatched pair, and calling through the wrong type is undefined
// behaviour.
template <class Fn, class... Args>
auto CGUIWrapper::Call(std::size_t which, Args... args) {
    const auto function = reinterpret_cast<Fn>(functions_[which]);
    if (function == nullptr) {
        throw std::runtime_error(std::string("Function pointer to ") +
                                 FailureName(static_cast<Export>(which)) +
                                 " in GUI.DLL does not exist");
    }
    if constexpr (std::is_void_v<decltype(function(args...))>) {
        function(args...);
        RaisePassedError(which);
    } else {
        // The result is held back until the error text has been checked, so a failure value that
        // comes with a text never reaches the caller. The forwarding plug-in's ConnectPanel, for
        // example, answers PANEL_CONNECT_PORT_FAILED when an exception stops it, and the caller
        // sees the exception instead.
        const auto result = function(args...);
        RaisePassedError(which);
        return result;
    }
}

void CGUIWrapper::InitialiseGUI(GUIInitRecord* record) {
    // An error text from the plug-in is thrown inside Call and wins; the general message below is
    // for a plug-in that reports failure without one.
    if (Call<GuiInitialiseGUIFn>(kInitialiseGUI, record) != GUI_INIT_DONE) {
        throw std::runtime_error("The panel module could not be initialised.");
    }
}

void CGUIWrapper::SetPartialCheckBoxes(uint8_t checked) {
    Call<GuiSetPartialCheckBoxesFn>(kSetPartialCheckBoxes, checked);
}

uint8_t CGUIWrapper::AreCodesSelected() {
    return Call<GuiAreCodesSelectedFn>(kAreCodesSelected);
}

uint8_t CGUIWrapper::isDorvoCardsSelected() {
    return Call<GuiIsDorvoCardsSelectedFn>(kIsDorvoCardsSelected);
}

uint8_t CGUIWrapper::isSkyraRemotesSelected() {
    return Call<GuiIsSkyraRemotesSelectedFn>(kIsSkyraRemotesSelected);
}

uint8_t CGUIWrapper::WriteEEPROMData(uint8_t partial, uint8_t extended) {
    return Call<GuiWriteEEPROMDataFn>(kWriteEEPROMData, partial, extended);
}

uint8_t CGUIWrapper::ReadEEPROMData(uint8_t partial, uint8_t extended) {
    return Call<GuiReadEEPROMDataFn>(kReadEEPROMData, partial, extended);
}

uint8_t CGUIWrapper::WriteDorvoCardData(uint8_t flag) {
    return Call<GuiWriteDorvoCardDataFn>(kWriteDorvoCardData, flag);
}

uint8_t CGUIWrapper::ReadDorvoCardData(uint8_t flag) {
    return Call<GuiReadDorvoCardDataFn>(kReadDorvoCardData, flag);
}

uint8_t CGUIWrapper::BiDiWriteData(uint8_t flag) {
    return Call<GuiBiDiWriteDataFn>(kBiDiWriteData, flag);
}

uint8_t CGUIWrapper::BiDiReadData(uint8_t flag) {
    return Call<GuiBiDiReadDataFn>(kBiDiReadData, flag);
}

int32_t CGUIWrapper::ConnectPanel(PanelConnectionParams* params) {
    return Call<GuiConnectPanelFn>(kConnectPanel, params);
}

uint8_t CGUIWrapper::IsNuboExtended(PanelConnectionParams* params) {
    // Tested before Call, which would throw for the empty slot. The caller cannot tell a missing
    // export from a plug-in that answers 0.
    if (functions_[kIsNuboExtended] == nullptr) {
        return 0;
    }
    return Call<GuiIsNuboExtendedFn>(kIsNuboExtended, params);
}

void CGUIWrapper::ConnectedToPanel(uint8_t extended) {
    Call<GuiConnectedToPanelFn>(kConnectedToPanel, extended);
}

uint8_t CGUIWrapper::DisconnectPanel() {
    return Call<GuiDisconnectPanelFn>(kDisconnectPanel);
}

int32_t CGUIWrapper::Authenticate(const char* downloadCode, const char* installerCode,
                                  KeepAliveHandle** keepAlive) {
    // The download code comes first here, while GetPanelCodes takes the installer code first. Both
    // are plain character pointers, so swapping them would still compile.
    return Call<GuiAuthenticateFn>(kAuthenticate, downloadCode, installerCode, keepAlive);
}

void CGUIWrapper::GetCurrentData(uint8_t* buffer, int32_t length) {
    Call<GuiGetCurrentDataFn>(kGetCurrentData, buffer, length);
}

void CGUIWrapper::GetCurrentDorvoData(uint8_t* buffer) {
    // No length is passed, unlike in GetCurrentData, so the caller must bring a buffer large
    // enough for the whole block the plug-in writes.
    Call<GuiGetCurrentDorvoDataFn>(kGetCurrentDorvoData, buffer);
}

void CGUIWrapper::GetCurrentSkyra2Data(uint8_t* buffer) {
    Call<GuiGetCurrentSkyra2DataFn>(kGetCurrentSkyra2Data, buffer);
}

uint8_t CGUIWrapper::DisplayGUI() {
    return Call<GuiDisplayGUIFn>(kDisplayGUI);
}

void CGUIWrapper::SetGUISize(int32_t width, int32_t height) {
    Call<GuiSetGUISizeFn>(kSetGUISize, width, height);
}

void CGUIWrapper::CloseGUI() {
    Call<GuiCloseGUIFn>(kCloseGUI);
}

void CGUIWrapper::UpdateStatus(const char* text) {
    Call<GuiUpdateStatusFn>(kUpdateStatus, text);
}

int32_t CGUIWrapper::DisplayPanelStatus() {
    return Call<GuiDisplayPanelStatusFn>(kDisplayPanelStatus);
}

void CGUIWrapper::BootloadPanel() {
    Call<GuiBootloadPanelFn>(kBootloadPanel);
}

void CGUIWrapper::ShowEventLogWindow(const EventLogWindowArgs* args) {
    Call<GuiShowEventLogWindowFn>(kShowEventLogWindow, args);
}

uint8_t CGUIWrapper::GetPanelID(PanelIdentity* identity) {
    return Call<GuiGetPanelIDFn>(kGetPanelID, identity);
}

bool CGUIWrapper::CanBootloadPanel() {
    // True rules out only the missing-function error of BootloadPanel; the upload itself can still
    // fail with the plug-in's own error.
    return functions_[kBootloadPanel] != nullptr;
}

uint8_t CGUIWrapper::SetPanelDateTime(const PanelDateTime* clock) {
    return Call<GuiSetPanelDateTimeFn>(kSetPanelDateTime, clock);
}

uint8_t CGUIWrapper::GetPanelDateTime(PanelDateTime* clock) {
    return Call<GuiGetPanelDateTimeFn>(kGetPanelDateTime, clock);
}

int32_t CGUIWrapper::ScanForPanel(PanelConnectionParams* params, char* codeA, char* codeB) {
    return Call<GuiScanForPanelFn>(kScanForPanel, params, codeA, codeB);
}

int32_t CGUIWrapper::DirectDisconnect() {
    return Call<GuiDirectDisconnectFn>(kDirectDisconnect);
}

uint8_t CGUIWrapper::SupportsDirectConnection() {
    return Call<GuiSupportsDirectConnectionFn>(kSupportsDirectConnection);
}

uint8_t CGUIWrapper::SupportsModemConnection() {
    return Call<GuiSupportsModemConnectionFn>(kSupportsModemConnection);
}

uint8_t CGUIWrapper::SupportsNUBOConnection() {
    return Call<GuiSupportsNUBOConnectionFn>(kSupportsNUBOConnection);
}

uint8_t CGUIWrapper::SupportsNUBODirectConnection() {
    return Call<GuiSupportsNUBODirectConnectionFn>(kSupportsNUBODirectConnection);
}

int32_t CGUIWrapper::SetupNUBODestination(const char* imei) {
    return Call<GuiSetupNUBODestinationFn>(kSetupNUBODestination, imei);
}

uint8_t CGUIWrapper::RequiresIdentification() {
    return Call<GuiRequiresIdentificationFn>(kRequiresIdentification);
}

uint8_t CGUIWrapper::SupportsDateTimeUpdate() {
    return Call<GuiSupportsDateTimeUpdateFn>(kSupportsDateTimeUpdate);
}

uint8_t CGUIWrapper::ValidatePanel(const PanelIdentity* identity,
                                   const corvane::common::FormatSettings* formats) {
    // Can block on a dialog: the firmware 1.00 forwarding build answers this with
    // ValidateFirmware100Panel, which shows a message before it refuses.
    return Call<GuiValidatePanelFn>(kValidatePanel, identity, formats);
}

void CGUIWrapper::HideConnectStatus() {
    Call<GuiHideConnectStatusFn>(kHideConnectStatus);
}

void CGUIWrapper::GetPanelCodes(char* installerCode, char* downloadCode, const uint8_t* image) {
    Call<GuiGetPanelCodesFn>(kGetPanelCodes, installerCode, downloadCode, image);
}

uint8_t CGUIWrapper::SupportsDorvoControl() {
    // May be answered by the override module, as may the two limits and the Skyra2 query below; an
    // error text is looked for only when the plug-in itself answered.
    return Call<GuiSupportsDorvoControlFn>(kSupportsDorvoControl);
}

int32_t CGUIWrapper::MaxDorvoDoor() {
    return Call<GuiMaxDorvoDoorFn>(kMaxDorvoDoor);
}

int32_t CGUIWrapper::MaxDorvoCards() {
    return Call<GuiMaxDorvoCardsFn>(kMaxDorvoCards);
}

uint8_t CGUIWrapper::SupportsSkyra2Control() {
    return Call<GuiSupportsSkyra2ControlFn>(kSupportsSkyra2Control);
}

bool CGUIWrapper::OffersDorvoCardTransfers() {
    // Both names are looked up in the plug-in only, so the override module cannot make this true.
    // A build that can read cards but not write them answers false.
    return functions_[kReadDorvoCardData] != nullptr && functions_[kWriteDorvoCardData] != nullptr;
}

bool CGUIWrapper::HasExport(std::string_view name) {
    // Compares with the real export names, not those of FailureName: "DisplayGUI" is found,
    // whereas "DisplayM350GUI" ends in the exception below.
    for (const auto& entry : kPluginExports) {
        if (name == entry.name) {
            return functions_[entry.slot] != nullptr;
        }
    }
    for (const auto& entry : kCapabilityExports) {
        if (name == entry.name) {
            // Also true when the override module filled the slot.
            return functions_[entry.slot] != nullptr;
        }
    }
    // An unknown name is a caller's mistake and is kept apart from false, which means a known
    // operation that this build lacks.
    throw std::invalid_argument("No operation of a panel module is named " + std::string(name) +
                                ".");
}

}  // namespace GUIWrapper
