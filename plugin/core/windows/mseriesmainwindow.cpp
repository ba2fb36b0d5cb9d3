/*
 * Keeps a working copy of the host's image and switches between pages stacked in one grid cell,
 * with the design record supplying the buttons, the page orders and optional hooks. The
 * constructor copies the image and builds the frame without pages; Setup then makes the pages and
 * pairs them with their buttons in pages_. Clicks, loading and storing go by those pairs, so they
 * need Setup first. Edits held in the pages are to be stored with StoreAllPagesToImage before
 * CopyImageOut.
 */
#include "plugin/core/windows/mseriesmainwindow.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "common/platform/settingsstore.h"
#include "plugin/core/windows/mainwindowparts.h"

namespace corvane::plugin {

namespace {

// The column is a button with an equal margin on both sides: 10 + 130 + 10 = 150.
constexpr int kButtonColumnWidth = 150;
constexpr int kButtonLeft = 10;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 50;

// Tested in this order when a button is clicked.
constexpr std::pair<const char*, const char*> kMissingPageTexts[] = {
    {"btnSystem", "System tab is not available."},
    {"btnZones", "Zones tab is not available."},
    {"btnOutputs", "Ouputs tab is not available."},
    {"btnUsers", "Users tab is not available."},
    {"btnComms", "Communications tab is not available."},
    {"btnReportCodes", "Report Codes tab is not available."},
};

}  // namespace

// The working image takes the larger of the host's and the design's length. With 1000 bytes from
// the host and 4096 in the design, the buffer has 4097 bytes, of which a plain copy fills the
// first 1000 and the rest stay 0. The later initialisers read design_, not the moved-from
// parameter, so design_ must be declared before image_ and imageLength_.
MSeriesMainWindow::MSeriesMainWindow(const MainWindowInit& init, MSeriesWindowDesign design)
    : QWidget(init.parent),
      design_(std::move(design)),
      image_(std::max<uint32_t>(init.imageLength, design_.imageLength) + 1, 0),
      imageLength_(std::max<uint32_t>(init.imageLength, design_.imageLength)) {
    // The host's buffer holds its length + 1 bytes; a shorter image is taken in, never read past.
    // The spare last byte stays 0.
    if (init.image != nullptr) {
        if (design_.importImage != nullptr) {
            // The hook gets the host's length, which may be shorter than the working image.
            design_.importImage(init.image, image_.data(), init.imageLength);
        } else {
            std::memcpy(image_.data(), init.image, std::size_t(init.imageLength));
        }
    }
    for (const QString& key : init.grantedPageKeys) {
        grantedKeys_.insert(key);
    }
    // Must precede setGeometry, since resizeEvent uses the frames created here.
    BuildForm();
    if (init.parent != nullptr) {
        setGeometry(init.parent->rect());
    }
    skinName_ = platform::ReadSetting(QStringLiteral("Theme"));
}

MSeriesMainWindow::~MSeriesMainWindow() {
    // The pages belong to MainPanel; the factory that made them goes first.
    pages_.clear();
    // The base class deletes the child widgets after this body, so the pages still exist while the
    // factory is destroyed.
    factory_.reset();
}

void MSeriesMainWindow::BuildForm() {
    setObjectName(QString::fromLatin1(design_.objectName));
    setWindowTitle(QString::fromLatin1(design_.windowTitle != nullptr ? design_.windowTitle
                                                                      : design_.objectName));
    if (design_.fontFamily != nullptr) {
        QFont font = this->font();
        font.setFamily(QString::fromLatin1(design_.fontFamily));
        setFont(font);
    }

    panelButton_ = new QFrame(this);
    panelButton_->setObjectName(QStringLiteral("panelButton"));
    panelButton_->setFrameShape(QFrame::StyledPanel);
    for (const MSeriesPageButton& row : design_.buttons) {
        QPushButton* button = AddPageButton(panelButton_, row.button, row.caption, *this);
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
        button->setGeometry(kButtonLeft, row.top, kButtonWidth, kButtonHeight);
        buttons_.emplace_back(button->objectName(), button);
    }

    mainPanel_ = AddPageArea(this);
    status_ = AddTransferStatusBox(this, "pnlAnimMain");
    connect(status_.cancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// At a width of 900 the page area starts at 150 and is 750 wide; below 150 its width is held at 0
// instead of going negative.
void MSeriesMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panelButton_->setGeometry(0, 0, kButtonColumnWidth, height());
    // The pages follow MainPanel through its layout.
    mainPanel_->setGeometry(kButtonColumnWidth, 0, std::max(0, width() - kButtonColumnWidth),
                            height());
}

QPushButton* MSeriesMainWindow::PageButton(const char* name) const {
    const QString wanted = QString::fromLatin1(name);
    for (const auto& [buttonName, button] : buttons_) {
        if (buttonName == wanted) {
            return button;
        }
    }
    return nullptr;
}

// An unknown name gives a null button, which matches no entry because Setup never stores one, so
// the result is null as for a button without a page.
IBasicForm* MSeriesMainWindow::PageOf(const char* buttonName) const {
    const QPushButton* button = PageButton(buttonName);
    for (const auto& [pageButton, page] : pages_) {
        if (pageButton == button) {
            return page;
        }
    }
    return nullptr;
}

// Makes the pages in creationOrder but lists them in pageOrder; `made` joins the two by button
// name. A factory the design does not use is destroyed on return.
void MSeriesMainWindow::Setup(std::unique_ptr<IFormFactory> factory, const QString& /*version*/) {
    MSeriesPageArguments arguments;
    arguments.owner = mainPanel_;
    arguments.image = image_.data();
    arguments.imageLength = imageLength_;
    if (design_.pagesFromFactory) {
        if (factory == nullptr) {
            throw std::invalid_argument("The plug-in main window needs a form factory.");
        }
        factory_ = std::move(factory);
        // The factory gets the image before the first makePage call, so pages can be made over it.
        factory_->SetImage(image_.data(), imageLength_);
        arguments.factory = factory_.get();
    }
    std::map<std::string, IBasicForm*> made;
    for (const char* name : design_.creationOrder) {
        IBasicForm* page = design_.makePage ? design_.makePage(name, arguments) : nullptr;
        if (page == nullptr) {
            continue;
        }
        page->SetParent(mainPanel_);
        static_cast<QGridLayout*>(mainPanel_->layout())->addWidget(page->GetForm(), 0, 0);
        // All pages start hidden; the first one appears with a button click.
        page->Hide();
        made[name] = page;
    }
    pages_.clear();
    // A page left out of pageOrder, or without a button, stays built and hidden but is never
    // loaded, stored or shown.
    for (const char* name : design_.pageOrder) {
        QPushButton* button = PageButton(name);
        const auto page = made.find(name);
        if (button != nullptr && page != made.end()) {
            pages_.emplace_back(button, page->second);
        }
    }
    if (design_.makePanelStatus) {
        panelStatus_ = design_.makePanelStatus(this);
    }
}

// Throws for the first missing page in table order, whichever button was clicked.
void MSeriesMainWindow::EnsurePagesExist() const {
    for (const auto& [button, message] : kMissingPageTexts) {
        if (PageOf(button) == nullptr) {
            throw MSeriesPageNotAvailable(message);
        }
    }
}

// The check comes first, so a throw leaves the shown page and the pressed button unchanged. A
// sender without a page in pages_ leaves every page hidden and no paired button down.
void MSeriesMainWindow::btnPanelButtonClick(QPushButton* sender) {
    EnsurePagesExist();
    IBasicForm* shown = nullptr;
    for (const auto& [button, page] : pages_) {
        button->setChecked(false);
        page->Hide();
        if (button == sender) {
            shown = page;
        }
    }
    if (shown != nullptr) {
        sender->setChecked(true);
        shown->Show();
    }
}

void MSeriesMainWindow::LoadAllPagesFromImage() {
    for (const auto& [button, page] : pages_) {
        page->LoadFromImage();
    }
    if (design_.selectFirstItems) {
        // Runs once every page has loaded, so the hook sees the new contents.
        design_.selectFirstItems(*this);
    }
}

void MSeriesMainWindow::StoreAllPagesToImage() {
    for (const auto& [button, page] : pages_) {
        page->StoreToImage();
    }
}

// Bytes past the working image are left untouched by the plain copy: for a length of 5000 over an
// image of 4096, it writes 4096. An export hook gets the same capped count.
void MSeriesMainWindow::CopyImageOut(uint8_t* destination, uint32_t length) const {
    const uint32_t n = std::min(length, imageLength_);
    if (design_.exportImage != nullptr) {
        design_.exportImage(image_.data(), destination, n);
    } else {
        std::memcpy(destination, image_.data(), n);
    }
}

// Goes by pages_, so a button without a page keeps its state, whereas ApplyTabRights sets each
// button of the design.
void MSeriesMainWindow::DisablePageButtons() {
    for (const auto& [button, page] : pages_) {
        button->setEnabled(false);
    }
}

void MSeriesMainWindow::ApplyTabRights() {
    for (const MSeriesPageButton& row : design_.buttons) {
        // Also disables the buttons whose key was not granted. PageButton finds each one because
        // BuildForm made a button for every row.
        PageButton(row.button)->setEnabled(grantedKeys_.count(QString::fromLatin1(row.key)) != 0);
    }
}

}  // namespace corvane::plugin
