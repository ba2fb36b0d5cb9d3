#include "plugin/core/windows/formmainvela.h"

#include <QGridLayout>
#include <algorithm>
#include <cstring>

#include "common/platform/settingsstore.h"
#include "plugin/core/conversionerror.h"
#include "plugin/core/windows/formpanelstatus.h"
#include "plugin/core/windows/mainwindowparts.h"
#include "plugin/core/windows/pagerights.h"

namespace corvane::plugin {

namespace {

constexpr int kButtonColumnWidth = 154;
constexpr int kButtonLeft = 13;
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 50;

// The working copy of a host buffer: its length + 1 bytes, and never less than `minimum`, so the
// fixed-size copies out stay inside it whatever length the host gave.
std::vector<uint8_t> WorkingCopy(const uint8_t* source, uint32_t length, size_t minimum) {
    const size_t copied = size_t(length) + 1;
    std::vector<uint8_t> buffer(std::max(copied, minimum), 0);
    if (source != nullptr) {
        std::memcpy(buffer.data(), source, copied);
    }
    return buffer;
}

double StrictToDouble(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        throw ConversionError(
            QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    }
    return value;
}

}  // namespace

TfrmMainVela::TfrmMainVela(const MainWindowInit& init)
    : QWidget(init.parent),
      image_(WorkingCopy(init.image, init.imageLength, 0)),
      dorvoBlock_(WorkingCopy(init.dorvoBlock, init.dorvoLength, kDorvoBlockLength)),
      skyra2Block_(WorkingCopy(init.skyra2Block, init.skyra2Length, kSkyra2BlockLength)),
      imageLength_(init.imageLength),
      dorvoLength_(init.dorvoLength),
      skyra2Length_(init.skyra2Length) {
    for (const QString& key : init.grantedPageKeys) {
        grantedKeys_.insert(key);
    }
    BuildForm();
    if (init.parent != nullptr) {
        setGeometry(init.parent->rect());
    }
    skinName_ = corvane::platform::ReadSetting(QStringLiteral("Theme"));
}

TfrmMainVela::~TfrmMainVela() {
    factory_.reset();
    allPages_.clear();
    mainPages_.clear();
    dorvoPages_.clear();
}

void TfrmMainVela::BuildForm() {
    setObjectName(QStringLiteral("frmV90Main"));
    setWindowTitle(QStringLiteral("frmV90Main"));

    panelButton_ = new QFrame(this);
    panelButton_->setObjectName(QStringLiteral("panelButton"));
    panelButton_->setFrameShape(QFrame::StyledPanel);
    for (const PageRight& right : kPageRights) {
        QPushButton* button = AddPageButton(panelButton_, right.button, right.caption, *this);
        button->setGeometry(kButtonLeft, kFirstButtonTop, kButtonWidth, kButtonHeight);
        pageButtons_[button->objectName()] = button;
    }
    PageButton("btnDoors")->setVisible(false);
    PageButton("btnAccessCards")->setVisible(false);
    // Until the rights are applied the buttons stand in their design order.
    int top = kFirstButtonTop;
    for (const PageRight& right : kPageRights) {
        QPushButton* button = PageButton(right.button);
        if (!button->isHidden()) {
            button->move(kButtonLeft, top);
            top += kButtonHeight + kButtonGap;
        }
    }

    mainPanel_ = AddPageArea(this);
    status_ = AddTransferStatusBox(this, "sPanel1");
    connect(status_.cancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmMainVela::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panelButton_->setGeometry(0, 0, kButtonColumnWidth, height());
    mainPanel_->setGeometry(kButtonColumnWidth, 0, std::max(0, width() - kButtonColumnWidth),
                            height());
}

QPushButton* TfrmMainVela::PageButton(const char* name) const {
    return pageButtons_.at(QString::fromLatin1(name));
}

void TfrmMainVela::AddPage(IBasicForm* page, const char* buttonName, PageMap& group) {
    if (page == nullptr) {
        return;
    }
    page->SetParent(mainPanel_);
    static_cast<QGridLayout*>(mainPanel_->layout())->addWidget(page->GetForm(), 0, 0);
    page->Hide();
    QPushButton* button = PageButton(buttonName);
    group[button] = page;
    allPages_[button] = page;
}

void TfrmMainVela::Setup(std::unique_ptr<IFormFactory> factory, const QString& version) {
    if (factory == nullptr) {
        throw std::invalid_argument("The plug-in main window needs a form factory.");
    }
    factory_ = std::move(factory);
    factory_->SetImage(image_.data(), imageLength_);
    factory_->SetDorvoBlock(dorvoBlock_.data(), dorvoLength_);
    factory_->SetSkyra2Block(skyra2Block_.data(), skyra2Length_);

    panelStatus_ = factory_->CreatePanelStatus();
    if (panelStatus_ != nullptr) {
        panelStatus_->SetFirmwareVersion(StrictToDouble(version));
    }

    reportCodes_ = factory_->CreateReportCodesPage();
    AddPage(reportCodes_, "btnReportCodes", mainPages_);
    zones_ = factory_->CreateZonesPage();
    AddPage(zones_, "btnZones", mainPages_);
    outputs_ = factory_->CreateOutputsPage();
    AddPage(outputs_, "btnOutputs", mainPages_);
    communications_ = factory_->CreateCommunicationsPage();
    AddPage(communications_, "btnComms", mainPages_);
    partitions_ = factory_->CreatePartitionsPage();
    AddPage(partitions_, "btnPartitions", mainPages_);
    keypads_ = factory_->CreateKeypadsPage();
    AddPage(keypads_, "btnKeypads", mainPages_);
    users_ = factory_->CreateUsersPage();
    AddPage(users_, "btnUsers", mainPages_);
    systemConfiguration_ = factory_->CreateSystemConfigurationPage();
    AddPage(systemConfiguration_, "btnSystem", mainPages_);
    doors_ = factory_->CreateDoorsPage();
    AddPage(doors_, "btnDoors", dorvoPages_);
    accessCards_ = factory_->CreateAccessCardsPage();
    AddPage(accessCards_, "btnAccessCards", dorvoPages_);
}

void TfrmMainVela::CheckPagesAvailable() const {
    const std::pair<IBasicForm*, const char*> pages[] = {
        {communications_, "Communications tab is not available."},
        {outputs_, "Programmable Outputs tab is not available."},
        {reportCodes_, "Report Codes tab is not available."},
        {systemConfiguration_, "System Configuration tab is not available."},
        {zones_, "Zones tab is not available."},
        {partitions_, "Partitions tab is not available."},
        {keypads_, "Keypads tab is not available."},
        {users_, "Users tab is not available."},
        {doors_, "Doors Access tab is not available."},
        {accessCards_, "Access Cards tab is not available."},
    };
    for (const auto& [page, message] : pages) {
        if (page == nullptr) {
            throw PageNotAvailable(message);
        }
    }
}

void TfrmMainVela::btnPanelButtonClick(QPushButton* sender) {
    CheckPagesAvailable();
    for (const auto& [button, page] : allPages_) {
        button->setChecked(false);
        page->Hide();
    }
    const auto clicked = allPages_.find(sender);
    if (clicked != allPages_.end()) {
        sender->setChecked(true);
        clicked->second->Show();
    }
}

void TfrmMainVela::LoadAllPagesFromImage() {
    for (const auto& [button, page] : mainPages_) {
        page->PrepareLoad();
        page->LoadFromImage();
    }
}

void TfrmMainVela::LoadAllDorvoPagesFromImage() {
    for (const auto& [button, page] : dorvoPages_) {
        page->PrepareLoad();
        page->LoadFromImage();
    }
}

void TfrmMainVela::StoreAllPagesToImage() {
    for (const auto& [button, page] : mainPages_) {
        page->StoreToImage();
    }
}

void TfrmMainVela::StoreAllDorvoPagesToImage() {
    for (const auto& [button, page] : dorvoPages_) {
        page->StoreToImage();
    }
}

void TfrmMainVela::CopyImageOut(uint8_t* destination, uint32_t length) const {
    std::memcpy(destination, image_.data(), std::min<size_t>(length, image_.size()));
}

void TfrmMainVela::CopyDorvoBlockOut(uint8_t* destination) const {
    std::memcpy(destination, dorvoBlock_.data(), kDorvoBlockLength);
}

void TfrmMainVela::CopySkyra2BlockOut(uint8_t* destination) const {
    std::memcpy(destination, skyra2Block_.data(), kSkyra2BlockLength);
}

void TfrmMainVela::DisablePageButtons() {
    for (const PageMap* group : {&mainPages_, &dorvoPages_}) {
        for (const auto& [button, page] : *group) {
            button->setEnabled(false);
        }
    }
}

void TfrmMainVela::ApplyTabRights() {
    std::vector<int> heights;
    std::vector<bool> visible;
    for (const PageRight& right : kPageRights) {
        QPushButton* button = PageButton(right.button);
        const bool granted = grantedKeys_.count(QString::fromLatin1(right.key)) != 0;
        IBasicForm* accessPage = nullptr;
        if (std::strcmp(right.button, "btnDoors") == 0) {
            accessPage = doors_;
        } else if (std::strcmp(right.button, "btnAccessCards") == 0) {
            accessPage = accessCards_;
        } else {
            button->setEnabled(granted);
        }
        if (accessPage != nullptr) {
            button->setEnabled(granted && accessPage->GetEnabled());
            button->setVisible(true);
        }
        heights.push_back(button->height());
        visible.push_back(!button->isHidden());
    }
    const std::vector<int> tops = StackButtons(heights, visible);
    for (size_t i = 0; i < std::size(kPageRights); ++i) {
        if (tops[i] >= 0) {
            QPushButton* button = PageButton(kPageRights[i].button);
            button->move(button->x(), tops[i]);
        }
    }
}

}  // namespace corvane::plugin
