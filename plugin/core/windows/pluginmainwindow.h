// The plug-in main window, docked into the host's panel: a column of page buttons that follows
// the granted page keys, the page area beside it, the working copies of the panel image (and,
// for a family that has them, of the access-control and remote blocks), the status box the
// transfers show and the model's panel-status window. What differs between the families and
// models comes in a design: the buttons, the order pages are created and stored in, the pages
// themselves, the form the working image takes and the status window. Told the build's section
// keys, the window builds a page when it is first shown; the loads and stores of all pages then
// visit the pages built. GUI thread only; transfer workers use the working buffers and read the
// cancel flag while the GUI thread waits for them.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

#include "plugin/core/pagekind.h"
#include "plugin/core/windows/basicform.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/ipluginmainwindow.h"

namespace corvane::plugin {

// A page button was clicked while one of the pages is missing.
class PageNotAvailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MainWindowButton {
    const char* button;   // "btnSystem" ...
    const char* key;      // the page key that enables it ("AM_SYSSET" ...)
    const char* caption;  // its text
    int top;              // its place in the column, unless the design stacks the buttons
    // Hidden until the rights are applied to a window that has its page.
    bool hiddenUntilPage = false;
};

// What a click reports when the button's page is missing; checked in table order.
struct MissingPageText {
    const char* button;
    const char* text;
};

inline constexpr MissingPageText kMSeriesMissingPageTexts[] = {
    {"btnSystem", "System tab is not available."},
    {"btnZones", "Zones tab is not available."},
    {"btnOutputs", "Ouputs tab is not available."},
    {"btnUsers", "Users tab is not available."},
    {"btnComms", "Communications tab is not available."},
    {"btnReportCodes", "Report Codes tab is not available."},
};

// Where the column and its buttons stand.
struct MainWindowColumn {
    int width = 150;
    int buttonLeft = 10;
    int buttonWidth = 130;
    // Null keeps the platform's button look.
    const char* buttonStyle = "text-align: left; padding-left: 8px;";
    // The visible buttons are stacked from the top in table order, not placed at their tops.
    bool stacked = false;
    // The frame around the status box's animation.
    const char* animationFrame = "pnlAnimMain";
};

// The page kind behind an M-series page button ("btnSystem" ...); none for another name.
std::optional<PageKind> MSeriesPageKind(const char* button);

// What the page maker gets for each page; the page is parented on `owner` afterwards.
struct MainWindowPageArguments {
    QWidget* owner = nullptr;
    uint8_t* image = nullptr;  // the working image, imageLength + 1 bytes
    uint32_t imageLength = 0;
    // The factory Setup was given, already on the working buffers; null unless the design asks
    // for one.
    IFormFactory* factory = nullptr;
};

class PluginMainWindow;

struct MainWindowDesign {
    const char* objectName;
    // The window title; null takes the object name.
    const char* windowTitle = nullptr;
    // The family of the window's font; null keeps the inherited one.
    const char* fontFamily = nullptr;
    MainWindowColumn column;
    // The buttons in control order: the first enabled one opens first.
    std::span<const MainWindowButton> buttons;
    // Button names in the order their pages are created.
    std::span<const char* const> creationOrder;
    // Button names in the order every page is stored into and loaded from the image.
    std::span<const char* const> pageOrder;
    // Button names of the access-control pages, loaded and stored on their own, in that order.
    std::span<const char* const> accessControlOrder;
    std::span<const MissingPageText> missingTexts = kMSeriesMissingPageTexts;
    // The kind of a button's page, for the build's section keys.
    std::optional<PageKind> (*pageKind)(const char* button) = MSeriesPageKind;
    // The working image is never shorter than this, whatever length the host gave.
    uint32_t imageLength = 0;
    // The host's spare byte after the image is taken in and handed back with it.
    bool imageKeepsSpareByte = false;
    // The window keeps working copies of the access-control and remote blocks.
    bool accessControlBlocks = false;
    // A page's PrepareLoad runs before each of its loads.
    bool prepareBeforeLoad = false;
    // The page behind a button; null leaves the button without a page.
    std::function<IBasicForm*(const char* button, const MainWindowPageArguments&)> makePage;
    // The pages come from the factory handed to Setup: Setup refuses a null one, puts it on the
    // working buffers and keeps it for the window's life.
    bool pagesFromFactory = false;
    // The factory the window keeps when Setup is handed none.
    std::function<std::unique_ptr<IFormFactory>(QWidget* window)> ownFactory;
    // Tells the status window the factory made the version handed to Setup; may throw.
    std::function<void(IPanelStatusWindow& status, const QString& version)> tellPanelStatusVersion;
    // Runs after every load of all pages and after a page built late is loaded: puts the pages'
    // lists on their first entries where they show none (so the first load ends on the first
    // items, later loads change nothing).
    std::function<void(const PluginMainWindow& window)> selectFirstItems;
    // Host image to working image and back, n entries each; null copies them unchanged.
    void (*importImage)(const uint8_t* host, uint8_t* working, uint32_t n) = nullptr;
    void (*exportImage)(const uint8_t* working, uint8_t* host, uint32_t n) = nullptr;
};

class PluginMainWindow : public QWidget, public IPluginMainWindow {
    Q_OBJECT
public:
    PluginMainWindow(const MainWindowInit& init, MainWindowDesign design);
    ~PluginMainWindow() override;

    QWidget* Window() override { return this; }
    // Creates, unless the init named the build's section keys, the pages in the design's creation
    // order; the status window waits until it is first asked for. The factory, kept for the
    // window's life, makes the status window, and the pages when the design's pages come from it.
    void Setup(std::unique_ptr<IFormFactory> factory, const QString& version) override;
    // Shows the page of the clicked button and hides every other; throws PageNotAvailable,
    // changing nothing, when a page is missing. A page not built yet is built and loaded from the
    // working image first.
    void btnPanelButtonClick(QPushButton* sender) override;
    void btnCancelClick() { cancelled_ = true; }

    void LoadAllPagesFromImage() override;
    void LoadAllDorvoPagesFromImage() override;
    void StoreAllPagesToImage() override;
    void StoreAllDorvoPagesToImage() override;
    // `length` entries of the working image in the host's form, never more than it holds.
    void CopyImageOut(uint8_t* destination, uint32_t length) const override;
    // The whole blocks; a window without them leaves the host's buffers as they are.
    void CopyDorvoBlockOut(uint8_t* destination) const override;
    void CopySkyra2BlockOut(uint8_t* destination) const override;

    QStringList UnbuiltSectionKeys() const override;
    void OnPageBuilt(std::function<void(QWidget* page)> handler) override;

    void DisablePageButtons() override;
    // Enables each page button whose key was granted and, for a stacked column, stacks the
    // visible buttons.
    void ApplyTabRights() override;
    void CheckPagesAvailable() const;

    bool Cancelled() const override { return cancelled_; }
    void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

    uint8_t* Image() override { return image_.data(); }
    uint32_t ImageLength() const override { return imageLength_; }
    uint8_t* DorvoBlock() override { return dorvoBlock_.empty() ? nullptr : dorvoBlock_.data(); }
    uint8_t* Skyra2Block() override { return skyra2Block_.empty() ? nullptr : skyra2Block_.data(); }
    // The factory's status window, made at the first call after Setup; null before Setup and
    // without a factory. Not owned here.
    IPanelStatusWindow* PanelStatus() const override;
    // The skin named by the "Theme" setting; empty when there is none.
    const QString& SkinName() const { return skinName_; }

    QPushButton* PageButton(const char* name) const;
    // The page behind the button, null while it is not built.
    IBasicForm* PageOf(const char* buttonName) const;

    const TransferStatusView& TransferStatus() const override { return status_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Slot {
        const char* button = nullptr;
        QPushButton* pageButton = nullptr;
        IBasicForm* page = nullptr;
        bool built = false;
        bool accessControl = false;
    };

    void BuildForm();
    void StackVisibleButtons();
    Slot* SlotOf(const char* button);
    const Slot* SlotOf(const char* button) const;
    // Creates the slot's page and puts it in the window, hidden; once per slot.
    IBasicForm* BuildPage(Slot& slot);
    // The slot's page, built and loaded now when it was not.
    IBasicForm* PageOnDemand(Slot& slot);
    // Whether the slot has a page, built or still to build.
    bool HasPage(const Slot& slot) const;
    bool BuildsOnDemand() const { return sectionKeys_ != nullptr; }
    void LoadPage(IBasicForm& page) const;
    // The built pages of one group, in the design's order.
    std::vector<IBasicForm*> BuiltPages(bool accessControl) const;

    MainWindowDesign design_;
    std::unique_ptr<IFormFactory> factory_;
    MainWindowPageArguments pageArguments_;
    bool setUp_ = false;
    std::set<QString> grantedKeys_;
    std::vector<uint8_t> image_;
    std::vector<uint8_t> dorvoBlock_;
    std::vector<uint8_t> skyra2Block_;
    uint32_t imageLength_;
    uint32_t dorvoLength_;
    uint32_t skyra2Length_;
    const PageSectionKeys* sectionKeys_ = nullptr;
    std::set<PageKind> pagesBuiltDisabled_;
    // Set on the GUI thread, read by the transfer worker's progress callback.
    std::atomic<bool> cancelled_{false};
    // One per page of the creation order.
    std::vector<Slot> slots_;
    std::function<void(QWidget*)> pageBuilt_;
    // Made on demand by the const accessor: the window exists once the user asked for it.
    mutable IPanelStatusWindow* panelStatus_ = nullptr;
    mutable bool panelStatusMade_ = false;
    QString version_;
    QString skinName_;

    TransferStatusView status_;
    std::vector<std::pair<QString, QPushButton*>> buttons_;
};

}  // namespace corvane::plugin
