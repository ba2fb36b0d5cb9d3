// The M360 plug-in's main window, docked into the host's panel: a column of six page buttons
// that follows the granted page keys, the current programming page beside it, the working copy
// of the panel image, the status box the transfers show and the M360 panel-status window. GUI
// thread only; transfer workers use the working image and read the cancel flag while the GUI
// thread waits for them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "plugin/core/windows/ipluginmainwindow.h"
#include "plugin/m360/formpanelstatusm360.h"

namespace corvane::plugin::m360 {

// A page button was clicked while one of the pages is missing.
class PageNotAvailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TfrmM360Main : public QWidget, public IPluginMainWindow {
    Q_OBJECT
public:
    // The working image is never shorter than the M360 image, whatever length the host gave.
    explicit TfrmM360Main(const MainWindowInit& init);
    ~TfrmM360Main() override;

    QWidget* Window() override { return this; }
    // Creates the six pages from the factory, in the order system, zones, outputs, users, report
    // codes, communications, and the panel-status window. The version is not read.
    void Setup(std::unique_ptr<IFormFactory> factory, const QString& version) override;
    // Throws PageNotAvailable, changing nothing, when a page is missing.
    void btnPanelButtonClick(QPushButton* sender) override;
    void btnCancelClick() { cancelled_ = true; }
    // Selects the first item of the pages' lists (none while the pages are placeholders).
    void SelectFirstItems();

    void LoadAllPagesFromImage() override;
    void LoadAllDorvoPagesFromImage() override {}
    void StoreAllPagesToImage() override;
    void StoreAllDorvoPagesToImage() override {}
    void CopyImageOut(uint8_t* destination, uint32_t length) const override;
    // The M360 has neither block: the host's buffers stay as they are.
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
    TfrmPanelStatusM360* StatusWindow() const { return panelStatus_; }
    QPushButton* PageButton(const char* name) const;
    IBasicForm* PageOf(const char* buttonName) const;

    QFrame* panelButton() const override { return panelButton_; }
    QFrame* MainPanel() const override { return mainPanel_; }
    QFrame* pnlStatus() const override { return pnlStatus_; }
    QLabel* lblStatus() const override { return lblStatus_; }
    QProgressBar* progStatus() const override { return progStatus_; }
    QPushButton* btnCancel() const override { return btnCancel_; }
    CopyAnimation* animMain() const override { return animMain_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildForm();
    void EnsurePagesExist() const;
    void AddPage(IBasicForm* page, const char* buttonName);

    std::set<QString> grantedKeys_;
    std::vector<uint8_t> image_;
    uint32_t imageLength_;
    // Set on the GUI thread, read by the transfer worker's progress callback.
    std::atomic<bool> cancelled_{false};
    std::unique_ptr<IFormFactory> factory_;
    std::map<QPushButton*, IBasicForm*> pages_;
    IBasicForm* system_ = nullptr;
    IBasicForm* zones_ = nullptr;
    IBasicForm* outputs_ = nullptr;
    IBasicForm* users_ = nullptr;
    IBasicForm* reportCodes_ = nullptr;
    IBasicForm* communications_ = nullptr;
    TfrmPanelStatusM360* panelStatus_ = nullptr;
    QString skinName_;

    QFrame* panelButton_ = nullptr;
    QFrame* mainPanel_ = nullptr;
    QFrame* pnlStatus_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QProgressBar* progStatus_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    CopyAnimation* animMain_ = nullptr;
    std::map<QString, QPushButton*> buttons_;
};

IPluginMainWindow* CreateM360MainWindow(const MainWindowInit& init);

}  // namespace corvane::plugin::m360
