// The plug-in's main window, shown inside the host's panel while an account is open: the working
// copies of the image, the access-control block and the wireless-remote block, the programming
// pages of a form factory with a column of page buttons that follows the user's access rights,
// and the status panel that the transfers show. Told the build's section keys, it builds a page
// when the page is first shown; the loads and stores of all pages then visit the pages built. GUI
// thread only; transfer workers may read and write the working buffers while the GUI thread waits
// for them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "plugin/core/windows/basicform.h"
#include "plugin/core/windows/copyanimation.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/formpanelstatus.h"
#include "plugin/core/windows/ipluginmainwindow.h"
#include "plugin/core/windows/mainwindowparts.h"

namespace corvane::plugin {

// A page button was clicked while one of the pages is missing.
class PageNotAvailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TfrmMainVela : public QWidget, public IPluginMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainVela(const MainWindowInit& init);
    ~TfrmMainVela() override;

    QWidget* Window() override { return this; }

    // Takes the factory, hands it the working buffers, creates the status window (told the
    // version as a number) and, unless the init named the build's section keys, the pages.
    // Throws when the version text is not a number.
    void Setup(std::unique_ptr<IFormFactory> factory, const QString& version) override;

    // Shows the page of the clicked button and hides every other; throws PageNotAvailable when a
    // page is missing, changing nothing. A page not built yet is built and loaded from the
    // working image first.
    void btnPanelButtonClick(QPushButton* sender) override;
    void btnCancelClick() { cancelled_ = true; }

    void LoadAllPagesFromImage() override;
    void LoadAllDorvoPagesFromImage() override;
    void StoreAllPagesToImage() override;
    void StoreAllDorvoPagesToImage() override;

    // Copy the working buffers into the host's: `length` bytes of the image (at most what the
    // working image holds), 5352 bytes of the access-control block, 2113 of the remote block.
    void CopyImageOut(uint8_t* destination, uint32_t length) const override;
    void CopyDorvoBlockOut(uint8_t* destination) const override;
    void CopySkyra2BlockOut(uint8_t* destination) const override;

    QStringList UnbuiltSectionKeys() const override;
    void OnPageBuilt(std::function<void(QWidget* page)> handler) override;

    void DisablePageButtons() override;
    // Enables each page button whose key was granted and stacks the visible buttons.
    void ApplyTabRights() override;
    void CheckPagesAvailable() const;

    bool Cancelled() const override { return cancelled_; }
    void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

    uint8_t* Image() override { return image_.data(); }
    uint32_t ImageLength() const override { return imageLength_; }
    uint8_t* DorvoBlock() override { return dorvoBlock_.data(); }
    uint8_t* Skyra2Block() override { return skyra2Block_.data(); }
    TfrmPanelStatus* PanelStatus() const override { return panelStatus_; }
    // The skin named by the "Theme" setting; empty when there is none.
    const QString& SkinName() const { return skinName_; }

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
    using PageMap = std::map<QPushButton*, IBasicForm*>;

    static constexpr size_t kPageSlotCount = 10;

    void BuildForm();
    QPushButton* PageButton(const char* name) const;
    void AddPage(IBasicForm* page, const char* buttonName, PageMap& group);
    // Creates the slot's page and puts it in the window, hidden; once per slot.
    IBasicForm* BuildPage(size_t slot);
    // The slot's page, built and loaded now when it was not.
    IBasicForm* PageOnDemand(size_t slot);
    // Whether the slot has a page, built or still to build.
    bool HasPage(size_t slot) const;
    bool BuildsOnDemand() const { return sectionKeys_ != nullptr; }

    std::set<QString> grantedKeys_;
    std::vector<uint8_t> image_;
    std::vector<uint8_t> dorvoBlock_;
    std::vector<uint8_t> skyra2Block_;
    uint32_t imageLength_;
    uint32_t dorvoLength_;
    uint32_t skyra2Length_;
    PageMap allPages_;
    PageMap mainPages_;
    PageMap dorvoPages_;
    bool cancelled_ = false;
    std::unique_ptr<IFormFactory> factory_;
    const PageSectionKeys* sectionKeys_ = nullptr;
    std::set<PageKind> pagesBuiltDisabled_;
    std::array<IBasicForm*, kPageSlotCount> pages_{};
    std::array<bool, kPageSlotCount> built_{};
    std::function<void(QWidget*)> pageBuilt_;
    TfrmPanelStatus* panelStatus_ = nullptr;
    QString skinName_;

    QFrame* panelButton_ = nullptr;
    QFrame* mainPanel_ = nullptr;
    TransferStatusBox status_;
    std::map<QString, QPushButton*> pageButtons_;
};

}  // namespace corvane::plugin
