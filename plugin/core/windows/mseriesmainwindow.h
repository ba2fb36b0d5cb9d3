// The main window of the M-series plug-ins, docked into the host's panel: a column of six page
// buttons that follows the granted page keys, the page area beside it, the working copy of the
// panel image, the status box the transfers show and the model's own panel-status window. What
// differs between the models comes in a design: the buttons and their order, the order the pages
// are created and stored in, the pages themselves, the form the working image takes and the
// status window. GUI thread only; transfer workers use the working image and read the cancel flag
// while the GUI thread waits for them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "plugin/core/windows/basicform.h"
#include "plugin/core/windows/ipluginmainwindow.h"
#include "plugin/core/windows/mainwindowparts.h"

namespace corvane::plugin {

// A page button was clicked while one of the pages is missing.
class MSeriesPageNotAvailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MSeriesPageButton {
    const char* button;   // "btnSystem" ...
    const char* key;      // the page key that enables it ("AM_SYSSET" ...)
    const char* caption;  // its text
    int top;              // its place in the column
};

// The column of the M350 and the M360, in control order.
inline constexpr MSeriesPageButton kMSeriesPageButtons[] = {
    {"btnSystem", "AM_SYSSET", "System", 5},
    {"btnZones", "AM_ZONESET", "Zones", 61},
    {"btnOutputs", "AM_OUTPUTSSET", "Outputs        ", 117},
    {"btnUsers", "AM_USERSET", "Users", 172},
    {"btnComms", "AM_COMMSSET", "Comms", 227},
    {"btnReportCodes", "AM_REPORTSET", "Report Codes", 282},
};

// The order the M-series models create their pages in, and the order every page is stored into
// and loaded from the image in.
inline constexpr const char* kMSeriesCreationOrder[] = {"btnSystem", "btnZones",       "btnOutputs",
                                                        "btnUsers",  "btnReportCodes", "btnComms"};
inline constexpr const char* kMSeriesPageOrder[] = {"btnSystem", "btnZones", "btnOutputs",
                                                    "btnUsers",  "btnComms", "btnReportCodes"};

// What the page maker gets for each page; the page is parented on `owner` afterwards.
struct MSeriesPageArguments {
    QWidget* owner = nullptr;
    uint8_t* image = nullptr;  // the working image, imageLength + 1 bytes
    uint32_t imageLength = 0;
    // The factory Setup was given, already on the working image; null unless the design asks
    // for one.
    IFormFactory* factory = nullptr;
};

class MSeriesMainWindow;

struct MSeriesWindowDesign {
    const char* objectName;
    // The window title; null takes the object name.
    const char* windowTitle = nullptr;
    // The family of the window's font; null keeps the inherited one.
    const char* fontFamily = nullptr;
    // The buttons in control order: the first enabled one opens first.
    std::span<const MSeriesPageButton> buttons;
    // Button names in the order their pages are created.
    std::span<const char* const> creationOrder;
    // Button names in the order every page is stored into and loaded from the image.
    std::span<const char* const> pageOrder;
    // The working image is never shorter than this, whatever length the host gave.
    uint32_t imageLength;
    // The page behind a button; null leaves the button without a page.
    std::function<IBasicForm*(const char* button, const MSeriesPageArguments&)> makePage;
    // The pages come from the factory handed to Setup: Setup refuses a null one, puts it on the
    // working image and keeps it for the window's life.
    bool pagesFromFactory = false;
    // The status window made at the end of Setup, parented on the window; null makes none.
    std::function<IPanelStatusWindow*(QWidget* window)> makePanelStatus;
    // Runs after every load of all pages: puts the pages' lists on their first entries where
    // they show none (so the first load ends on the first items, later loads change nothing).
    std::function<void(const MSeriesMainWindow& window)> selectFirstItems;
    // Host image to working image and back, n entries each; null copies them unchanged.
    void (*importImage)(const uint8_t* host, uint8_t* working, uint32_t n) = nullptr;
    void (*exportImage)(const uint8_t* working, uint8_t* host, uint32_t n) = nullptr;
};

class MSeriesMainWindow : public QWidget, public IPluginMainWindow {
    Q_OBJECT
public:
    MSeriesMainWindow(const MainWindowInit& init, MSeriesWindowDesign design);
    ~MSeriesMainWindow() override;

    QWidget* Window() override { return this; }
    // Creates the pages in the design's creation order, then the design's status windows. The
    // version is not read; the factory only when the design's pages come from it.
    void Setup(std::unique_ptr<IFormFactory> factory, const QString& version) override;
    // Throws MSeriesPageNotAvailable, changing nothing, when a page is missing.
    void btnPanelButtonClick(QPushButton* sender) override;
    void btnCancelClick() { cancelled_ = true; }

    void LoadAllPagesFromImage() override;
    void LoadAllDorvoPagesFromImage() override {}
    void StoreAllPagesToImage() override;
    void StoreAllDorvoPagesToImage() override {}
    // `length` entries of the working image, in the host's form.
    void CopyImageOut(uint8_t* destination, uint32_t length) const override;
    // The M-series panels have neither block: the host's buffers stay as they are.
    void CopyDorvoBlockOut(uint8_t* /*destination*/) const override {}
    void CopySkyra2BlockOut(uint8_t* /*destination*/) const override {}

    void DisablePageButtons() override;
    void ApplyTabRights() override;

    bool Cancelled() const override { return cancelled_; }
    void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

    uint8_t* Image() override { return image_.data(); }
    uint32_t ImageLength() const override { return imageLength_; }
    uint8_t* DorvoBlock() override { return nullptr; }
    uint8_t* Skyra2Block() override { return nullptr; }
    IPanelStatusWindow* PanelStatus() const override { return panelStatus_; }
    // The model's status window, when its start-up makes it; not owned here.
    void SetPanelStatus(IPanelStatusWindow* window) { panelStatus_ = window; }

    QPushButton* PageButton(const char* name) const;
    IBasicForm* PageOf(const char* buttonName) const;

    QFrame* panelButton() const override { return panelButton_; }
    QFrame* MainPanel() const override { return mainPanel_; }
    QFrame* pnlStatus() const override { return status_.panel; }
    QLabel* lblStatus() const override { return status_.status; }
    QProgressBar* progStatus() const override { return status_.progress; }
    QPushButton* btnCancel() const override { return status_.cancel; }
    CopyAnimation* animMain() const override { return status_.animation; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildForm();
    void EnsurePagesExist() const;

    MSeriesWindowDesign design_;
    std::unique_ptr<IFormFactory> factory_;
    std::set<QString> grantedKeys_;
    std::vector<uint8_t> image_;
    uint32_t imageLength_;
    // Set on the GUI thread, read by the transfer worker's progress callback.
    std::atomic<bool> cancelled_{false};
    // Button and page, in the design's page order.
    std::vector<std::pair<QPushButton*, IBasicForm*>> pages_;
    IPanelStatusWindow* panelStatus_ = nullptr;
    QString skinName_;

    QFrame* panelButton_ = nullptr;
    QFrame* mainPanel_ = nullptr;
    TransferStatusBox status_;
    std::vector<std::pair<QString, QPushButton*>> buttons_;
};

}  // namespace corvane::plugin
