#include "plugin/core/windows/formmainvela.h"

#include <QGridLayout>
#include <algorithm>
#include <cstring>
#include <stdexcept>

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

struct VelaPageSlot {
    PageKind kind;
    const char* button;
    bool accessControl;  // the doors and cards group, loaded and stored on its own
    const char* missing;
};

// In the order the pages are created.
constexpr VelaPageSlot kVelaPageSlots[] = {
    {PageKind::ReportCodes, "btnReportCodes", false, "Report Codes tab is not available."},
    {PageKind::Zones, "btnZones", false, "Zones tab is not available."},
    {PageKind::Outputs, "btnOutputs", false, "Programmable Outputs tab is not available."},
    {PageKind::Communications, "btnComms", false, "Communications tab is not available."},
    {PageKind::Partitions, "btnPartitions", false, "Partitions tab is not available."},
    {PageKind::Keypads, "btnKeypads", false, "Keypads tab is not available."},
    {PageKind::Users, "btnUsers", false, "Users tab is not available."},
    {PageKind::SystemConfiguration, "btnSystem", false,
     "System Configuration tab is not available."},
    {PageKind::Doors, "btnDoors", true, "Doors Access tab is not available."},
    {PageKind::AccessCards, "btnAccessCards", true, "Access Cards tab is not available."},
};

// The order a click looks for a missing page in; the first one found is reported.
constexpr PageKind kVelaAvailabilityOrder[] = {
    PageKind::Communications, PageKind::Outputs,
    PageKind::ReportCodes,    PageKind::SystemConfiguration,
    PageKind::Zones,          PageKind::Partitions,
    PageKind::Keypads,        PageKind::Users,
    PageKind::Doors,          PageKind::AccessCards,
};

size_t VelaSlotOf(PageKind kind) {
    for (size_t i = 0; i < std::size(kVelaPageSlots); ++i) {
        if (kVelaPageSlots[i].kind == kind) {
            return i;
        }
    }
    throw std::logic_error("A page kind without a slot in the main window.");
}

size_t VelaSlotOfButton(const char* button) {
    for (size_t i = 0; i < std::size(kVelaPageSlots); ++i) {
        if (std::strcmp(kVelaPageSlots[i].button, button) == 0) {
            return i;
        }
    }
    throw std::logic_error("A page button without a slot in the main window.");
}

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
      skyra2Length_(init.skyra2Length),
      sectionKeys_(init.pageSectionKeys),
      pagesBuiltDisabled_(init.pagesBuiltDisabled) {
    static_assert(std::size(kVelaPageSlots) == kPageSlotCount);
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

    if (!BuildsOnDemand()) {
        for (size_t slot = 0; slot < kPageSlotCount; ++slot) {
            BuildPage(slot);
        }
    }
}

IBasicForm* TfrmMainVela::BuildPage(size_t slot) {
    if (built_[slot] || factory_ == nullptr) {
        return pages_[slot];
    }
    const VelaPageSlot& spec = kVelaPageSlots[slot];
    built_[slot] = true;
    pages_[slot] = factory_->CreatePage(spec.kind);
    AddPage(pages_[slot], spec.button, spec.accessControl ? dorvoPages_ : mainPages_);
    return pages_[slot];
}

IBasicForm* TfrmMainVela::PageOnDemand(size_t slot) {
    if (built_[slot]) {
        return pages_[slot];
    }
    IBasicForm* page = BuildPage(slot);
    if (page != nullptr) {
        if (pageBuilt_) {
            pageBuilt_(page->GetForm());
        }
        // What the image holds now: a receive since the open is in it.
        page->PrepareLoad();
        page->LoadFromImage();
    }
    return page;
}

bool TfrmMainVela::HasPage(size_t slot) const {
    if (built_[slot]) {
        return pages_[slot] != nullptr;
    }
    return BuildsOnDemand() && factory_ != nullptr &&
           sectionKeys_->count(kVelaPageSlots[slot].kind) != 0;
}

QStringList TfrmMainVela::UnbuiltSectionKeys() const {
    QStringList keys;
    for (size_t slot = 0; slot < kPageSlotCount; ++slot) {
        if (!built_[slot] && HasPage(slot)) {
            keys += sectionKeys_->at(kVelaPageSlots[slot].kind);
        }
    }
    return keys;
}

void TfrmMainVela::OnPageBuilt(std::function<void(QWidget*)> handler) {
    pageBuilt_ = std::move(handler);
}

void TfrmMainVela::CheckPagesAvailable() const {
    for (PageKind kind : kVelaAvailabilityOrder) {
        const size_t slot = VelaSlotOf(kind);
        if (!HasPage(slot)) {
            throw PageNotAvailable(kVelaPageSlots[slot].missing);
        }
    }
}

void TfrmMainVela::btnPanelButtonClick(QPushButton* sender) {
    CheckPagesAvailable();
    for (size_t slot = 0; slot < kPageSlotCount; ++slot) {
        if (PageButton(kVelaPageSlots[slot].button) == sender) {
            PageOnDemand(slot);
            // A constructor may still yield no page.
            CheckPagesAvailable();
            break;
        }
    }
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
    for (size_t slot = 0; slot < kPageSlotCount; ++slot) {
        if (HasPage(slot)) {
            PageButton(kVelaPageSlots[slot].button)->setEnabled(false);
        }
    }
}

void TfrmMainVela::ApplyTabRights() {
    std::vector<int> heights;
    std::vector<bool> visible;
    for (const PageRight& right : kPageRights) {
        QPushButton* button = PageButton(right.button);
        const bool granted = grantedKeys_.count(QString::fromLatin1(right.key)) != 0;
        const bool accessButton = std::strcmp(right.button, "btnDoors") == 0 ||
                                  std::strcmp(right.button, "btnAccessCards") == 0;
        if (!accessButton) {
            button->setEnabled(granted);
        } else if (const size_t slot = VelaSlotOfButton(right.button); HasPage(slot)) {
            // A page not built yet would stand enabled in the page area, unless the build makes
            // it disabled.
            const bool pageEnabled =
                built_[slot] ? pages_[slot]->GetEnabled()
                             : mainPanel_->isEnabled() &&
                                   pagesBuiltDisabled_.count(kVelaPageSlots[slot].kind) == 0;
            button->setEnabled(granted && pageEnabled);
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
