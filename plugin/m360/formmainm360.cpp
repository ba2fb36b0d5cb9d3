/*
 * Builds the M360's docked window and keeps the working image its pages are made on. The
 * constructor copies the host's image and lays out the widgets; Setup then has the factory create
 * the pages, and until it has run a page click throws. Loading, storing and switching go through
 * pages_, which links a button to its page, while access goes through the button table and the
 * granted keys. Call StoreAllPagesToImage before CopyImageOut, or the copy lacks the pages' latest
 * edits.
 */
#include "plugin/m360/formmainm360.h"

#include <QGridLayout>
#include <algorithm>
#include <cstring>

#include "common/platform/settingsstore.h"
#include "plugin/core/windows/exceptiondisplay.h"
#include "plugin/m360/m360sections.h"

namespace corvane::plugin::m360 {

namespace {

constexpr int kButtonColumnWidth = 150;
constexpr int kButtonLeft = 10;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 50;

struct PageButtonRow {
    const char* button;
    const char* key;
    const char* caption;
    int top;
};

// In tab order.
constexpr PageButtonRow kButtons[] = {
    {"btnSystem", "AM_SYSSET", "System", 5},
    {"btnZones", "AM_ZONESET", "Zones", 61},
    {"btnOutputs", "AM_OUTPUTSSET", "Outputs        ", 117},
    {"btnUsers", "AM_USERSET", "Users", 172},
    {"btnComms", "AM_COMMSSET", "Comms", 227},
    {"btnReportCodes", "AM_REPORTSET", "Report Codes", 282},
};

}  // namespace

TfrmM360Main::TfrmM360Main(const MainWindowInit& init)
    : QWidget(init.parent),
      image_(std::max<size_t>(init.imageLength, kImageLength) + 1, 0),
      imageLength_(std::max<uint32_t>(init.imageLength, kImageLength)) {
    // The host's buffer holds its length + 1 bytes; a shorter image is copied in, never read
    // past.
    if (init.image != nullptr) {
        // Fits because image_ has at least init.imageLength + 1 entries; bytes the host did not
        // supply stay 0.
        std::memcpy(image_.data(), init.image, size_t(init.imageLength) + 1);
    }
    for (const QString& key : init.grantedPageKeys) {
        grantedKeys_.insert(key);
    }
    BuildForm();
    if (init.parent != nullptr) {
        setGeometry(init.parent->rect());
    }
    skinName_ = corvane::platform::ReadSetting(QStringLiteral("Theme"));
}

// The body runs before the QWidget base deletes the child widgets, so the factory goes while
// mainPanel_ still exists. pages_ is emptied first because it holds bare pointers to pages the
// factory made.
TfrmM360Main::~TfrmM360Main() {
    pages_.clear();
    factory_.reset();
}

void TfrmM360Main::BuildForm() {
    setObjectName(QStringLiteral("frmM360Main"));
    setWindowTitle(QStringLiteral("frmM360Main"));
    QFont font = this->font();
    font.setFamily(QStringLiteral("Tahoma"));
    setFont(font);

    panelButton_ = new QFrame(this);
    panelButton_->setObjectName(QStringLiteral("panelButton"));
    panelButton_->setFrameShape(QFrame::StyledPanel);
    for (const PageButtonRow& row : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(row.caption), panelButton_);
        button->setObjectName(QString::fromLatin1(row.button));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
        button->setGeometry(kButtonLeft, row.top, kButtonWidth, kButtonHeight);
        buttons_[button->objectName()] = button;
        connect(button, &QPushButton::clicked, this, [this, button] {
            // The handler decides which button is down; undo the toggle of the click itself.
            button->setChecked(!button->isChecked());
            // EnsurePagesExist throws before a button or page changes, so with the toggle undone a
            // failed click leaves the window as it was.
            RunReportingExceptions([&] { btnPanelButtonClick(button); });
        });
    }

    mainPanel_ = new QFrame(this);
    mainPanel_->setObjectName(QStringLiteral("MainPanel"));
    auto* pages = new QGridLayout(mainPanel_);
    pages->setContentsMargins(0, 0, 0, 0);

    pnlStatus_ = new QFrame(this);
    pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus_->setFrameShape(QFrame::Panel);
    pnlStatus_->setFrameShadow(QFrame::Raised);
    // Created after mainPanel_, the box stacks above the pages; the filled background keeps them
    // from showing through.
    pnlStatus_->setAutoFillBackground(true);
    pnlStatus_->resize(360, 184);
    pnlStatus_->setVisible(false);
    auto* animationPanel = new QFrame(pnlStatus_);
    animationPanel->setObjectName(QStringLiteral("pnlAnimMain"));
    animationPanel->setGeometry(44, 10, 272, 62);
    animMain_ = new CopyAnimation(animationPanel);
    animMain_->setObjectName(QStringLiteral("animMain"));
    animMain_->setGeometry(0, 1, 272, 60);
    lblStatus_ = new QLabel(QStringLiteral("Status"), pnlStatus_);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setWordWrap(true);
    lblStatus_->setGeometry(16, 74, 328, 34);
    progStatus_ = new QProgressBar(pnlStatus_);
    progStatus_->setObjectName(QStringLiteral("progStatus"));
    progStatus_->setGeometry(16, 112, 328, 20);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), pnlStatus_);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setGeometry(142, 144, 75, 28);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// The page width is clamped at 0: a window 100 pixels wide would otherwise give the pages 100 -
// 150 = -50.
void TfrmM360Main::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panelButton_->setGeometry(0, 0, kButtonColumnWidth, height());
    // The pages follow MainPanel through its layout.
    mainPanel_->setGeometry(kButtonColumnWidth, 0, std::max(0, width() - kButtonColumnWidth),
                            height());
}

// Throws std::out_of_range for a name that BuildForm did not make, so a misspelt name does not
// come back as null.
QPushButton* TfrmM360Main::PageButton(const char* name) const {
    return buttons_.at(QString::fromLatin1(name));
}

IBasicForm* TfrmM360Main::PageOf(const char* buttonName) const {
    const auto found = pages_.find(PageButton(buttonName));
    return found != pages_.end() ? found->second : nullptr;
}

// The pages share one layout cell, so a new one starts hidden. A null page is skipped here and
// reported by EnsurePagesExist at the next click.
void TfrmM360Main::AddPage(IBasicForm* page, const char* buttonName) {
    if (page == nullptr) {
        return;
    }
    page->SetParent(mainPanel_);
    static_cast<QGridLayout*>(mainPanel_->layout())->addWidget(page->GetForm(), 0, 0);
    page->Hide();
    pages_[PageButton(buttonName)] = page;
}

void TfrmM360Main::Setup(std::unique_ptr<IFormFactory> factory, const QString& /*version*/) {
    if (factory == nullptr) {
        throw std::invalid_argument("The plug-in main window needs a form factory.");
    }
    factory_ = std::move(factory);
    // Comes before the first Create call so that the pages can be made on the working image. The
    // pointer leads into image_'s storage, which resizing the vector would invalidate.
    factory_->SetImage(image_.data(), imageLength_);
    system_ = factory_->CreateSystemConfigurationPage();
    AddPage(system_, "btnSystem");
    zones_ = factory_->CreateZonesPage();
    AddPage(zones_, "btnZones");
    outputs_ = factory_->CreateOutputsPage();
    AddPage(outputs_, "btnOutputs");
    users_ = factory_->CreateUsersPage();
    AddPage(users_, "btnUsers");
    reportCodes_ = factory_->CreateReportCodesPage();
    AddPage(reportCodes_, "btnReportCodes");
    communications_ = factory_->CreateCommunicationsPage();
    AddPage(communications_, "btnComms");
    panelStatus_ = new TfrmPanelStatusM360(this);
}

// The table's order decides which message is thrown when several pages are missing; before Setup
// it is the one for System.
void TfrmM360Main::EnsurePagesExist() const {
    const std::pair<IBasicForm*, const char*> pages[] = {
        {system_, "System tab is not available."},
        {zones_, "Zones tab is not available."},
        {outputs_, "Ouputs tab is not available."},
        {users_, "Users tab is not available."},
        {communications_, "Communications tab is not available."},
        {reportCodes_, "Report Codes tab is not available."},
    };
    for (const auto& [page, message] : pages) {
        if (page == nullptr) {
            throw PageNotAvailable(message);
        }
    }
}

// Hides all pages before showing the clicked one, so the shared cell has one visible page. A
// sender without an entry in pages_ leaves all page buttons up and no page shown.
void TfrmM360Main::btnPanelButtonClick(QPushButton* sender) {
    EnsurePagesExist();
    for (const auto& [button, page] : pages_) {
        button->setChecked(false);
        page->Hide();
    }
    const auto clicked = pages_.find(sender);
    if (clicked != pages_.end()) {
        sender->setChecked(true);
        clicked->second->Show();
    }
}

void TfrmM360Main::SelectFirstItems() {
    // The placeholders carry no lists; the real pages select their first items here.
}

// pages_ is ordered by button address, not by tab, so a page must not rely on another having
// loaded before it.
void TfrmM360Main::LoadAllPagesFromImage() {
    for (const auto& [button, page] : pages_) {
        page->LoadFromImage();
    }
}

void TfrmM360Main::StoreAllPagesToImage() {
    for (const auto& [button, page] : pages_) {
        page->StoreToImage();
    }
}

// image_ holds imageLength_ + 1 bytes, so that length copies the extra last byte too. A larger
// length is cut to it, and the rest of the destination keeps its contents.
void TfrmM360Main::CopyImageOut(uint8_t* destination, uint32_t length) const {
    std::memcpy(destination, image_.data(), std::min<size_t>(length, image_.size()));
}

void TfrmM360Main::DisablePageButtons() {
    for (const auto& [name, button] : buttons_) {
        button->setEnabled(false);
    }
}

// Works from the granted keys, not from the buttons' earlier state, so it undoes
// DisablePageButtons for the granted pages only.
void TfrmM360Main::ApplyTabRights() {
    for (const PageButtonRow& row : kButtons) {
        PageButton(row.button)->setEnabled(grantedKeys_.count(QString::fromLatin1(row.key)) != 0);
    }
}

// With a parent, Qt deletes the window together with it; without one, the caller has to.
IPluginMainWindow* CreateM360MainWindow(const MainWindowInit& init) {
    return new TfrmM360Main(init);
}

}  // namespace corvane::plugin::m360
