// The interface through which the plug-in's main window gets a panel model's status window and
// programming pages, and what a page constructor is given. A factory owns nothing it creates:
// pages belong to their Qt parent, the buffers to the main window, the host data to the host.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "abi/accountblocks.h"
#include "abi/records.h"
#include "common/core/formatsettings.h"
#include "plugin/core/pagekind.h"
#include "plugin/core/windows/basicform.h"

namespace corvane::database {
class CAccountHandler;
class CDorvoCardHandler;
class CDorvoLevelHandler;
}  // namespace corvane::database

namespace corvane::plugin {

class IPanelStatusWindow;

// The fixed lengths of the access-control block that the V90 and V40 pages work on and of the
// wireless-remote block.
inline constexpr uint32_t kDorvoBlockLength = kAccessBlockLength;
inline constexpr uint32_t kSkyra2BlockLength = kRemoteBlockLength;
// Door interfaces that the doors page serves.
inline constexpr int32_t kDoorCount = kAccessDoorCount;

class IFormFactory {
public:
    virtual ~IFormFactory() = default;

    // The model's status window, hidden, owned by its Qt parent; null when the model has none.
    virtual IPanelStatusWindow* CreatePanelStatus() = 0;
    // The page of that kind from the build's page set, cut to the model; null when the model has
    // no such page.
    virtual IBasicForm* CreatePage(PageKind kind) = 0;
    // Only remember their arguments for the create operations.
    virtual void SetImage(uint8_t* image, uint32_t length) = 0;
    virtual void SetDorvoBlock(uint8_t* block, uint32_t length) = 0;
    virtual void SetSkyra2Block(uint8_t* block, uint32_t length) = 0;
};

// What the factories take from the host for the pages. Nothing here is owned.
struct FormFactoryContext {
    // Stands for the application: the windows it owns live as long as the program. May be null.
    QWidget* application = nullptr;
    const std::vector<PanelConfig>* rows = nullptr;
    // Copied for each page; null gives default settings.
    const common::FormatSettings* settings = nullptr;
    database::CAccountHandler* accountHandler = nullptr;
    // The host's open account: the users pages' code-length switch changes its installer code.
    Account* account = nullptr;
    // The host's wireless-remote block, which the V90 users page works on directly.
    uint8_t* hostSkyra2Block = nullptr;
    database::CDorvoLevelHandler* accessLevelHandler = nullptr;
    database::CDorvoCardHandler* cardHandler = nullptr;
};

// Everything a page constructor of the V-family page sets may take; each page reads its own.
struct PageArguments {
    QWidget* owner = nullptr;  // the plug-in main window
    uint8_t* image = nullptr;
    uint32_t imageLength = 0;
    uint8_t* dorvoBlock = nullptr;
    uint32_t dorvoLength = 0;
    const std::vector<PanelConfig>* rows = nullptr;
    common::FormatSettings settings;  // the page's own copy
    bool v40 = false;                 // the V90 outputs and users pages cut to the V40
    database::CAccountHandler* accountHandler = nullptr;
    Account* account = nullptr;
    uint8_t* hostSkyra2Block = nullptr;
    database::CDorvoLevelHandler* accessLevelHandler = nullptr;
    database::CDorvoCardHandler* cardHandler = nullptr;
    int32_t doorCount = 0;
};

// Builds one page, or answers null when the build has no such page.
using PageConstructor = std::function<TfrmBasic*(const PageArguments&)>;
// The page set of a build; a kind without an entry has no page.
using PageConstructors = std::map<PageKind, PageConstructor>;

// What every page of the M-series page sets takes from the host: the layout rows, its own copy
// of the settings, the account handler and the account.
PageArguments HostPageArguments(const FormFactoryContext& context);

// The page of that kind from the set; null when the set has no constructor for it.
TfrmBasic* BuildFromPageSet(const PageConstructors& pages, PageKind kind,
                            const PageArguments& arguments);

}  // namespace corvane::plugin
