// A plug-in's main window as the shared core sees it: the working buffers, the pages behind the
// page buttons, the status panel the transfers show and the panel-status window. The shared
// PluginMainWindow is one, in a design per family or model; the same GUI manager, transfers and
// exports drive any window of this shape. GUI thread only, except the buffers, which transfer
// workers use while the GUI thread waits for them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "plugin/core/pagekind.h"
#include "plugin/core/windows/copyanimation.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/ipanelstatuswindow.h"

namespace corvane::plugin {

// The keys of the partial-transfer boxes ("chkUpdate<key>Tab") each page kind of a build carries,
// known without building the page; a kind is listed when the build has its page.
using PageSectionKeys = std::map<PageKind, QStringList>;

// What the host hands a main window. Each buffer holds its length + 1 bytes (one spare byte); a
// null buffer gives a zero-filled working copy.
struct MainWindowInit {
    QWidget* parent = nullptr;  // the host's panel, which the window fills
    QStringList grantedPageKeys;
    const uint8_t* image = nullptr;
    uint32_t imageLength = 0;
    const uint8_t* dorvoBlock = nullptr;
    uint32_t dorvoLength = 0;
    const uint8_t* skyra2Block = nullptr;
    uint32_t skyra2Length = 0;
    // With the build's keys a window may build each page when it is first shown; without them
    // it builds every page up front, since it could not answer for a page's boxes unbuilt.
    const PageSectionKeys* pageSectionKeys = nullptr;
    // The kinds whose pages the build makes disabled (the access-control placeholders of builds
    // without access control): their buttons stay greyed while the pages are not built yet.
    std::set<PageKind> pagesBuiltDisabled;
};

// The widgets a transfer drives on a main window: it greys the page column, hides the page area
// and shows the status box over it.
struct TransferStatusView {
    QFrame* pageButtons = nullptr;  // "panelButton"
    QFrame* pageArea = nullptr;     // "MainPanel"
    QFrame* panel = nullptr;        // "pnlStatus", hidden until a transfer shows it
    CopyAnimation* animation = nullptr;
    QLabel* status = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* cancel = nullptr;  // the window connects it to its cancel flag
};

class IPluginMainWindow {
public:
    virtual ~IPluginMainWindow() = default;

    // The window itself; it belongs to the host's panel and goes with it.
    virtual QWidget* Window() = 0;

    // Takes the model's page factory (a window that builds its own pages may ignore it) and the
    // build's version text, and creates the panel-status window and the pages (a window that
    // builds its pages when first shown creates none here). Throws when the
    // version text is not a number.
    virtual void Setup(std::unique_ptr<IFormFactory> factory, const QString& version) = 0;

    // Shows the page of the clicked button and hides every other.
    virtual void btnPanelButtonClick(QPushButton* sender) = 0;

    virtual void LoadAllPagesFromImage() = 0;
    virtual void LoadAllDorvoPagesFromImage() = 0;
    virtual void StoreAllPagesToImage() = 0;
    virtual void StoreAllDorvoPagesToImage() = 0;

    // Copy the working buffers into the host's: `length` bytes of the image (at most what the
    // working image holds), the whole access-control block, the whole remote block.
    virtual void CopyImageOut(uint8_t* destination, uint32_t length) const = 0;
    virtual void CopyDorvoBlockOut(uint8_t* destination) const = 0;
    virtual void CopySkyra2BlockOut(uint8_t* destination) const = 0;

    // The box keys of the pages not built yet: until a page is built its boxes count as there
    // and unticked. Empty for a window that builds every page in Setup.
    virtual QStringList UnbuiltSectionKeys() const { return {}; }
    // `handler` is called with each page built after Setup, once it is in the window; an empty
    // handler stops the calls.
    virtual void OnPageBuilt(std::function<void(QWidget* page)> /*handler*/) {}

    virtual void DisablePageButtons() = 0;
    // Enables each page button whose key was granted.
    virtual void ApplyTabRights() = 0;

    virtual bool Cancelled() const = 0;
    virtual void SetCancelled(bool cancelled) = 0;

    virtual uint8_t* Image() = 0;
    virtual uint32_t ImageLength() const = 0;
    virtual uint8_t* DorvoBlock() = 0;
    virtual uint8_t* Skyra2Block() = 0;
    // Null until Setup created it.
    virtual IPanelStatusWindow* PanelStatus() const = 0;

    virtual const TransferStatusView& TransferStatus() const = 0;
};

}  // namespace corvane::plugin
