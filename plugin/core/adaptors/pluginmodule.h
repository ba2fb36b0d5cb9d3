// The module's singletons and their life cycle: the protocol layer (from attach to detach), and
// from InitialiseGUI to CloseGUI the GUI manager, the boot-loader adaptor, the EEPROM data
// handlers, the panel validator's set-up and the language selector. GUI thread, except the
// progress callbacks, which the transfer worker calls while the GUI thread waits.
#pragma once

#include <QPointer>
#include <memory>
#include <string_view>

#include "abi/guiplugin.h"
#include "common/gui/languagebinder.h"
#include "common/gui/languageselector.h"
#include "common/platform/moduleedge.h"
#include "plugin/core/adaptors/bootloaderadaptor.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/adaptors/ieventlogform.h"
#include "plugin/core/adaptors/modelkit.h"
#include "plugin/core/adaptors/transferoperations.h"
#include "plugin/core/buildprofile.h"
#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/proxy/qorwrapper.h"

namespace corvane::plugin {

struct PluginModule {
    std::unique_ptr<QORWrapper::CProtocolWrapper> protocol;
    platform::AttachCount attaches;
    std::unique_ptr<FormAdaptors::FormAdaptor> gui;
    // Filled by the event-log subsystem once a build carries its window.
    std::unique_ptr<IEventLogForm> eventLog;
    std::unique_ptr<FormAdaptors::FormBootLoaderAdaptor> bootLoader;
    // Over the working image, whose length is never below the build's image length.
    std::unique_ptr<CEepromDataHandler> handler;
    // Over the host's image length, for images the host hands in (GetPanelCodes).
    std::unique_ptr<CEepromDataHandler> hostHandler;
    std::shared_ptr<gui::ILanguageSelector> selector;
    std::shared_ptr<gui::LanguageBinder> binder;
    const BuildProfile* profile = nullptr;
    const ModelKit* kit = nullptr;
};

// The module's one instance.
PluginModule& Module();

// Attach: the first attach creates the protocol layer for `model`; every attach counts. False,
// uncounted, when the protocol library cannot be bound.
bool AttachModule(std::string_view model) noexcept;
// Detach: counts the attachment off; at the last one the GUI singletons are freed (CloseGUI) and
// then the protocol layer is deleted. Every loaded copy of the module detaches once, so an earlier
// detach leaves the open account to the copies still loaded.
void DetachModule() noexcept;

// Builds every GUI singleton from the host's record under the build's profile. Throws on any
// failure after freeing what it built, the main window included.
void InitialiseGUIHelper(const GUIInitRecord& record, const BuildProfile& profile,
                         const ModelKit& kit);
// Frees what InitialiseGUIHelper built, in its order; the main window stays with its owner.
// Nothing happens without GUI manager.
void CloseGUI();

// The transfer operations' view of the module.
TransferContext Transfers();

// The callbacks handed to the protocol library.
uint8_t TransferProgressCallback(const char* text, int32_t position);
void ConnectCallback(const char* text);
uint8_t BootloadProgressCallback(int32_t packet, int32_t count);

}  // namespace corvane::plugin
