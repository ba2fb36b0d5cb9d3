/*
 * Builds the plug-in's main window and keeps the working image that its pages edit. The
 * constructor copies the host's image and lays out the frame; Setup must follow, creating the
 * pages with a pointer into that image and stacking them behind their buttons. Loading and storing
 * then move data between the pages and the image, and CopyImageOut hands it to the caller. Since
 * the pages receive a raw pointer, the image buffer must not be resized after Setup.
 */
#include "plugin/m350/formmainm350.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "plugin/core/windows/pagerights.h"
#include "plugin/m350/partialtransferfunctions.h"

namespace corvane::plugin::m350 {

namespace {

// The buttons in the order they stack, with the M350's captions.
struct ButtonRow {
    // The object name is also the key for buttons_, the page recipes and the access rights, so a
    // change here has to be made in each of them.
    const char* name;
    const char* caption;
};
constexpr ButtonRow kButtons[] = {
    {"btnSystem", "System"}, {"btnZones", "Zones"}, {"btnOutputs", "Outputs        "},
    {"btnUsers", "Users"},   {"btnComms", "Comms"}, {"btnReportCodes", "Report Codes"},
};
// The order the pages are created in.
constexpr const char* kCreationOrder[] = {"btnSystem", "btnZones",       "btnOutputs",
                                          "btnUsers",  "btnReportCodes", "btnComms"};

// Finds the access-right key of a page button by its object name; a name without an entry yields
// an empty key.
const char* RightKey(const QString& button) {
    for (const PageRight& right : kPageRights) {
        if (button == QLatin1String(right.button)) {
            return right.key;
        }
    }
    return "";
}

}  // namespace

// The buffer is zero-filled and one byte longer than the image. A host image of 200 bytes gives
// 261 bytes and an ImageLength of 260; one of 300 gives 301 and 300.
TfrmM350Main::TfrmM350Main(const MainWindowInit& init)
    : QWidget(init.parent), image_(std::max<std::size_t>(init.imageLength, kImageLength) + 1, 0) {
    setObjectName(QStringLiteral("TfrmM350Main"));
    setWindowTitle(QStringLiteral("M350"));
    for (const QString& key : init.grantedPageKeys) {
        grantedKeys_.insert(key);
    }
    // Copies one byte more than the image length, so the host's buffer must have imageLength + 1
    // readable bytes.
    if (init.image != nullptr) {
        std::memcpy(image_.data(), init.image, std::size_t(init.imageLength) + 1);
    }
    BuildForm();
    if (init.parent != nullptr) {
        setGeometry(init.parent->rect());
    }
}

void TfrmM350Main::BuildForm() {
    panelButton_ = new QFrame(this);
    panelButton_->setObjectName(QStringLiteral("panelButton"));
    panelButton_->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QVBoxLayout(panelButton_);
    for (const ButtonRow& row : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(row.caption), panelButton_);
        button->setObjectName(QString::fromLatin1(row.name));
        // Stays disabled until ApplyTabRights grants the page.
        button->setEnabled(false);
        buttons->addWidget(button);
        buttons_[button->objectName()] = button;
        connect(button, &QPushButton::clicked, this,
                [this, button] { btnPanelButtonClick(button); });
    }
    buttons->addStretch();

    mainPanel_ = new QFrame(this);
    mainPanel_->setObjectName(QStringLiteral("MainPanel"));
    pageStack_ = new QStackedLayout(mainPanel_);

    pnlStatus_ = new QFrame(this);
    pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus_->setFrameShape(QFrame::StyledPanel);
    lblStatus_ = new QLabel(pnlStatus_);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    progStatus_ = new QProgressBar(pnlStatus_);
    progStatus_->setObjectName(QStringLiteral("progStatus"));
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), pnlStatus_);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    // Cancel just sets a flag, which a transfer has to poll through Cancelled; it stays set until
    // SetCancelled clears it.
    connect(btnCancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    animMain_ = new CopyAnimation(pnlStatus_);
    animMain_->setObjectName(QStringLiteral("animMain"));
    auto* status = new QHBoxLayout(pnlStatus_);
    status->addWidget(animMain_);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblStatus_);
    texts->addWidget(progStatus_);
    status->addLayout(texts, 1);
    status->addWidget(btnCancel_);
    // While hidden the status panel takes no room in the layout, and the page area gets the full
    // height.
    pnlStatus_->setVisible(false);

    auto* right = new QVBoxLayout;
    right->addWidget(mainPanel_, 1);
    right->addWidget(pnlStatus_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(panelButton_);
    layout->addLayout(right, 1);
}

// Needs the buttons and the page stack from BuildForm.
void TfrmM350Main::Setup(std::unique_ptr<IFormFactory> /*factory*/, const QString& /*version*/) {
    const std::map<QString, M350PageRecipe> recipes = M350Pages();
    M350PageArguments arguments;
    arguments.owner = mainPanel_;
    arguments.image = image_.data();
    arguments.imageLength = ImageLength();
    for (const char* name : kCreationOrder) {
        const QString button = QString::fromLatin1(name);
        const auto recipe = recipes.find(button);
        // A button without a recipe gets no page, and clicking it then does nothing.
        if (recipe == recipes.end()) {
            continue;
        }
        TfrmBasic* page = recipe->second(arguments);
        // A stacked layout shows the first widget added, so the creation order also decides which
        // page is visible at the start.
        pageStack_->addWidget(page);
        // at throws for an unknown name, so each name in kCreationOrder that has a recipe must
        // also be in kButtons.
        pages_[buttons_.at(button)] = page;
    }
    panelStatus_ = new m350::TfrmPanelStatus(this);
}

// Looks up the button by name, then the page by button; null when either is missing.
IBasicForm* TfrmM350Main::Page(const QString& button) const {
    const auto found = buttons_.find(button);
    if (found == buttons_.end()) {
        return nullptr;
    }
    const auto page = pages_.find(found->second);
    return page == pages_.end() ? nullptr : page->second;
}

void TfrmM350Main::btnPanelButtonClick(QPushButton* sender) {
    const auto page = pages_.find(sender);
    if (page != pages_.end()) {
        pageStack_->setCurrentWidget(page->second);
    }
}

void TfrmM350Main::LoadAllPagesFromImage() {
    // The map is ordered by button address, not by creation, so no page may depend on another
    // being loaded before it.
    for (const auto& [button, page] : pages_) {
        page->PrepareLoad();
        page->LoadFromImage();
    }
}

// Edits reach the working image only here, so this has to run before CopyImageOut when they are to
// be included.
void TfrmM350Main::StoreAllPagesToImage() {
    for (const auto& [button, page] : pages_) {
        page->StoreToImage();
    }
}

// Leaves out the extra byte at the end. Asking for 300 bytes of a 260-byte image copies 260 and
// leaves the rest of the destination untouched.
void TfrmM350Main::CopyImageOut(uint8_t* destination, uint32_t length) const {
    std::memcpy(destination, image_.data(), std::min<std::size_t>(length, image_.size() - 1));
}

void TfrmM350Main::DisablePageButtons() {
    for (const auto& [name, button] : buttons_) {
        button->setEnabled(false);
    }
}

// Sets every button both ways, so it also brings the granted ones back after DisablePageButtons.
void TfrmM350Main::ApplyTabRights() {
    for (const auto& [name, button] : buttons_) {
        button->setEnabled(grantedKeys_.count(QString::fromLatin1(RightKey(name))) != 0);
    }
}

}  // namespace corvane::plugin::m350
