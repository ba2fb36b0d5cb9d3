// The M350 plug-in's main window inside the host's panel: the column of page buttons that follows
// the user's access rights, the page area, the status panel the transfers show, the working copy
// of the 260-byte image and the M350's panel-status window. GUI thread only; transfer workers
// use the working image while the GUI thread waits for them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QWidget>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "plugin/core/windows/ipluginmainwindow.h"
#include "plugin/m350/formm350panelstatus.h"
#include "plugin/m350/m350pages.h"

namespace corvane::plugin::m350 {

class TfrmM350Main : public QWidget, public IPluginMainWindow {
    Q_OBJECT
public:
    // The working image is never shorter than the 260 bytes a full transfer moves.
    explicit TfrmM350Main(const MainWindowInit& init);

    QWidget* Window() override { return this; }
    // Builds the pages from the M350's own recipes (the core's factory is not used), then the
    // panel-status window.
    void Setup(std::unique_ptr<IFormFactory> factory, const QString& version) override;
    void btnPanelButtonClick(QPushButton* sender) override;

    void LoadAllPagesFromImage() override;
    void LoadAllDorvoPagesFromImage() override {}
    void StoreAllPagesToImage() override;
    void StoreAllDorvoPagesToImage() override {}

    void CopyImageOut(uint8_t* destination, uint32_t length) const override;
    // The M350 has no access-control or remote blocks.
    void CopyDorvoBlockOut(uint8_t* /*destination*/) const override {}
    void CopySkyra2BlockOut(uint8_t* /*destination*/) const override {}

    void DisablePageButtons() override;
    void ApplyTabRights() override;

    bool Cancelled() const override { return cancelled_; }
    void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

    uint8_t* Image() override { return image_.data(); }
    uint32_t ImageLength() const override { return uint32_t(image_.size() - 1); }
    uint8_t* DorvoBlock() override { return nullptr; }
    uint8_t* Skyra2Block() override { return nullptr; }
    IPanelStatusWindow* PanelStatus() const override { return nullptr; }
    IPanelStatusDisplay* StatusDisplay() const override { return panelStatus_; }
    m350::TfrmPanelStatus* M350PanelStatus() const { return panelStatus_; }

    QFrame* panelButton() const override { return panelButton_; }
    QFrame* MainPanel() const override { return mainPanel_; }
    QFrame* pnlStatus() const override { return pnlStatus_; }
    QLabel* lblStatus() const override { return lblStatus_; }
    QProgressBar* progStatus() const override { return progStatus_; }
    QPushButton* btnCancel() const override { return btnCancel_; }
    CopyAnimation* animMain() const override { return animMain_; }

    // The page behind a button; null before Setup.
    IBasicForm* Page(const QString& button) const;

private:
    void BuildForm();

    std::set<QString> grantedKeys_;
    std::vector<uint8_t> image_;  // length + 1 bytes
    bool cancelled_ = false;
    std::map<QPushButton*, TfrmBasic*> pages_;
    std::map<QString, QPushButton*> buttons_;
    m350::TfrmPanelStatus* panelStatus_ = nullptr;

    QFrame* panelButton_ = nullptr;
    QFrame* mainPanel_ = nullptr;
    QStackedLayout* pageStack_ = nullptr;
    QFrame* pnlStatus_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QProgressBar* progStatus_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    CopyAnimation* animMain_ = nullptr;
};

}  // namespace corvane::plugin::m350
