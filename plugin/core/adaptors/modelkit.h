// What a panel model brings to the shared plug-in core besides its build profile: its main window,
// its page factory and page recipes, the panel types its validator knows, and its partial-transfer
// routine (which carries its section table). Each module target supplies exactly one
// (ModuleModelKit); the V-family builds take VFamilyKit with their own page recipes.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "plugin/core/addressrange.h"
#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/partialselection.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/ipluginmainwindow.h"

namespace corvane::plugin {

class PanelValidator;

// Builds the main window over the host's buffers, inside the host's panel.
using MainWindowMaker = IPluginMainWindow* (*)(const MainWindowInit& init);
// The page factory for the record's panel name; null when the model has no pages for it.
using FormFactoryMaker = std::unique_ptr<IFormFactory> (*)(const QString& panelName,
                                                           const FormFactoryContext& context,
                                                           QWidget* mainWindow,
                                                           PageConstructors pages);
// Registers the panel types the validator accepts, in their order.
using PanelTypeRegistrar = void (*)(PanelValidator& validator);
// Turns a full or partial transfer request into blocks; answers the number of section tests that
// found their box ticked (0: nothing to transfer). See PartialTransferRanges.
using PartialRangesRoutine = int32_t (*)(const IPartialSelection& selection,
                                         const CEepromDataHandler& handler,
                                         AddressBlockList& blocks, bool partial, int32_t imageEnd,
                                         bool skipLocation196);

struct ModelKit {
    MainWindowMaker mainWindow;
    FormFactoryMaker formFactory;
    // The build's page set, one recipe per page kind; the factory builds its pages from it.
    PageConstructors (*pages)();
    PanelTypeRegistrar panelTypes;
    PartialRangesRoutine partialRanges;
    // False for a model without door interfaces: its door-log routine never reaches the panel.
    bool readsDoorLogs = true;
};

// The kit of the module this code is linked into; defined by the module target.
const ModelKit& ModuleModelKit();

}  // namespace corvane::plugin
