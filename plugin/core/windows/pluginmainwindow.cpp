/*
 * Runs the page column, the page area and the working buffers as one unit. The constructor copies
 * the host's data, builds the form and makes a slot for each name in the creation order; Setup
 * then attaches the factory and either builds the pages at once or leaves them to the first click.
 * Loads and stores move data between the built pages and the working image, and the copy-out
 * functions hand the result to the host. Slots are the shared state: clicks, rights and
 * availability checks all read whether a slot is built and has a page.
 */
#include "plugin/core/windows/pluginmainwindow.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>

#include "common/platform/settingsstore.h"
#include "plugin/core/windows/mainwindowparts.h"
#include "plugin/core/windows/pagerights.h"

namespace corvane::plugin {

namespace {

constexpr int kMainWindowButtonHeight = 50;

// Names are compared by text because they come from separate tables, where equal names may have
// different addresses. Two null names do not match.
bool SameButtonName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

bool ListsButton(std::span<const char* const> names, const char* button) {
    return std::any_of(names.begin(), names.end(),
                       [button](const char* name) { return SameButtonName(name, button); });
}

// The working copy of a host block: its length + 1 bytes, and never less than `minimum`, so the
// fixed-size copies out stay inside it whatever length the host gave.
std::vector<uint8_t> WorkingBlockCopy(const uint8_t* source, uint32_t length, size_t minimum) {
    // The length is widened before 1 is added, so that with a 64-bit size_t the largest uint32_t
    // does not wrap to 0.
    const size_t copied = size_t(length) + 1;
    std::vector<uint8_t> buffer(std::max(copied, minimum), 0);
    if (source != nullptr) {
        // With a length of 10 and a minimum of 100 the buffer has 100 bytes, of which 11 are
        // copied and 89 stay zero. A null source leaves it zero throughout.
        std::memcpy(buffer.data(), source, copied);
    }
    return buffer;
}

}  // namespace

// Members are initialised in the order they are declared, so design_ is ready when the image is
// sized, while imageLength_ comes after image_; that is why the maximum is worked out twice. The
// section keys are kept as a pointer and are read long after construction, so the host's map must
// outlive the window.
PluginMainWindow::PluginMainWindow(const MainWindowInit& init, MainWindowDesign design)
    : QWidget(init.parent),
      design_(std::move(design)),
      image_(std::max<uint32_t>(init.imageLength, design_.imageLength) + 1, 0),
      imageLength_(std::max<uint32_t>(init.imageLength, design_.imageLength)),
      dorvoLength_(init.dorvoLength),
      skyra2Length_(init.skyra2Length),
      sectionKeys_(init.pageSectionKeys),
      pagesBuiltDisabled_(init.pagesBuiltDisabled) {
    // The host's buffer holds its length + 1 bytes; a shorter image is taken in, never read past.
    if (init.image != nullptr) {
        if (design_.importImage != nullptr) {
            // The converter gets the host's length, not the possibly larger working one; entries
            // beyond it keep their zeros.
            design_.importImage(init.image, image_.data(), init.imageLength);
        } else {
            // For a host length of 100 this copies 101 bytes with the spare byte and 100 without.
            // The buffer has room either way, being at least one byte longer than the host's
            // length.
            const size_t spare = design_.imageKeepsSpareByte ? 1 : 0;
            std::memcpy(image_.data(), init.image, size_t(init.imageLength) + spare);
        }
    }
    if (design_.accessControlBlocks) {
        dorvoBlock_ = WorkingBlockCopy(init.dorvoBlock, init.dorvoLength, kDorvoBlockLength);
        skyra2Block_ = WorkingBlockCopy(init.skyra2Block, init.skyra2Length, kSkyra2BlockLength);
    }
    for (const QString& key : init.grantedPageKeys) {
        grantedKeys_.insert(key);
    }
    // The form must come before the slots, because PageButton searches the buttons that BuildForm
    // records.
    BuildForm();
    for (const char* name : design_.creationOrder) {
        Slot slot;
        slot.button = name;
        // A name without a button leaves null here, and HasPage then reports the slot as having no
        // page.
        slot.pageButton = PageButton(name);
        slot.accessControl = ListsButton(design_.accessControlOrder, name);
        slots_.push_back(slot);
    }
    if (init.parent != nullptr) {
        setGeometry(init.parent->rect());
    }
    skinName_ = platform::ReadSetting(QStringLiteral("Theme"));
}

// The QWidget base deletes the child widgets after this class's members are gone, so a page's
// destructor must not touch the working buffers.
PluginMainWindow::~PluginMainWindow() {
    // The pages belong to MainPanel; the factory that made them goes first.
    factory_.reset();
    slots_.clear();
}

void PluginMainWindow::BuildForm() {
    setObjectName(QString::fromLatin1(design_.objectName));
    setWindowTitle(QString::fromLatin1(design_.windowTitle != nullptr ? design_.windowTitle
                                                                      : design_.objectName));
    if (design_.fontFamily != nullptr) {
        QFont font = this->font();
        font.setFamily(QString::fromLatin1(design_.fontFamily));
        setFont(font);
    }

    const MainWindowColumn& column = design_.column;
    status_.pageButtons = new QFrame(this);
    status_.pageButtons->setObjectName(QStringLiteral("panelButton"));
    status_.pageButtons->setFrameShape(QFrame::StyledPanel);
    for (const MainWindowButton& row : design_.buttons) {
        QPushButton* button = AddPageButton(status_.pageButtons, row.button, row.caption, *this);
        if (column.buttonStyle != nullptr) {
            button->setStyleSheet(QString::fromLatin1(column.buttonStyle));
        }
        button->setGeometry(column.buttonLeft, row.top, column.buttonWidth,
                            kMainWindowButtonHeight);
        if (row.hiddenUntilPage) {
            button->setVisible(false);
        }
        buttons_.emplace_back(button->objectName(), button);
    }
    if (column.stacked) {
        // Until the rights are applied the buttons stand in their design order.
        int top = kFirstButtonTop;
        for (const auto& [name, button] : buttons_) {
            // isHidden() tells whether the button itself was hidden. isVisible() would be false
            // for every button here, because the window has not been shown yet.
            if (!button->isHidden()) {
                button->move(column.buttonLeft, top);
                // Hidden buttons take no space: the second visible button stands 50 plus the gap
                // below the first, whatever lies between them in the table.
                top += kMainWindowButtonHeight + kButtonGap;
            }
        }
    }

    status_.pageArea = AddPageArea(this);
    const TransferStatusView box = AddTransferStatusBox(this, column.animationFrame);
    status_.panel = box.panel;
    status_.animation = box.animation;
    status_.status = box.status;
    status_.progress = box.progress;
    status_.cancel = box.cancel;
    // Cancel just sets a flag; a running transfer stops when its own code reads it.
    connect(status_.cancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void PluginMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int columnWidth = design_.column.width;
    status_.pageButtons->setGeometry(0, 0, columnWidth, height());
    // The pages follow MainPanel through its layout.
    status_.pageArea->setGeometry(columnWidth, 0, std::max(0, width() - columnWidth), height());
}

QPushButton* PluginMainWindow::PageButton(const char* name) const {
    const QString wanted = QString::fromLatin1(name);
    for (const auto& [buttonName, button] : buttons_) {
        if (buttonName == wanted) {
            return button;
        }
    }
    return nullptr;
}

PluginMainWindow::Slot* PluginMainWindow::SlotOf(const char* button) {
    for (Slot& slot : slots_) {
        if (SameButtonName(slot.button, button)) {
            return &slot;
        }
    }
    return nullptr;
}

const PluginMainWindow::Slot* PluginMainWindow::SlotOf(const char* button) const {
    // The search changes nothing, and its result is const again for the caller.
    return const_cast<PluginMainWindow*>(this)->SlotOf(button);
}

IBasicForm* PluginMainWindow::PageOf(const char* buttonName) const {
    const Slot* slot = SlotOf(buttonName);
    return slot != nullptr && slot->pageButton != nullptr ? slot->page : nullptr;
}

// The order matters: the factory is chosen and checked, put on the working buffers, and only then
// may pages be built from it. A refused null factory throws before factory_ or setUp_ changes. The
// buffers are not resized after construction, so the pointers handed out here stay valid for the
// window's life.
void PluginMainWindow::Setup(std::unique_ptr<IFormFactory> factory, const QString& version) {
    pageArguments_.owner = status_.pageArea;
    pageArguments_.image = image_.data();
    pageArguments_.imageLength = imageLength_;
    if (factory == nullptr && design_.ownFactory) {
        factory = design_.ownFactory(this);
    }
    if (design_.pagesFromFactory && factory == nullptr) {
        throw std::invalid_argument("The plug-in main window needs a form factory.");
    }
    factory_ = std::move(factory);
    if (design_.pagesFromFactory) {
        factory_->SetImage(image_.data(), imageLength_);
        if (design_.accessControlBlocks) {
            factory_->SetDorvoBlock(dorvoBlock_.data(), dorvoLength_);
            factory_->SetSkyra2Block(skyra2Block_.data(), skyra2Length_);
        }
        pageArguments_.factory = factory_.get();
    }
    version_ = version;
    // Must precede the loop, since BuildPage does nothing until this is set.
    setUp_ = true;
    // Pages built here are still empty of data; LoadAllPagesFromImage fills them. With section
    // keys the building waits for PageOnDemand.
    if (!BuildsOnDemand()) {
        for (Slot& slot : slots_) {
            BuildPage(slot);
        }
    }
}

IPanelStatusWindow* PluginMainWindow::PanelStatus() const {
    // A call before Setup returns null without setting the made flag, so a later call can still
    // create the window.
    if (panelStatusMade_ || !setUp_) {
        return panelStatus_;
    }
    if (factory_ != nullptr) {
        IPanelStatusWindow* status = factory_->CreatePanelStatus();
        if (status != nullptr && design_.tellPanelStatusVersion) {
            // If this throws, neither the pointer nor the flag is set, and the next call asks the
            // factory again.
            design_.tellPanelStatusVersion(*status, version_);
        }
        panelStatus_ = status;
    }
    // Set even when there is no factory or it returned null, so the question is not repeated.
    panelStatusMade_ = true;
    return panelStatus_;
}

IBasicForm* PluginMainWindow::BuildPage(Slot& slot) {
    if (slot.built || !setUp_) {
        return slot.page;
    }
    // Marked before the maker runs, so a slot gets one attempt; a maker that yields nothing leaves
    // it built with a null page.
    slot.built = true;
    slot.page = design_.makePage ? design_.makePage(slot.button, pageArguments_) : nullptr;
    if (slot.page != nullptr) {
        slot.page->SetParent(status_.pageArea);
        AddPageToArea(status_.pageArea, slot.page->GetForm());
        // Pages start hidden; a click on the page's button shows it.
        slot.page->Hide();
    }
    return slot.page;
}

void PluginMainWindow::LoadPage(IBasicForm& page) const {
    if (design_.prepareBeforeLoad) {
        page.PrepareLoad();
    }
    page.LoadFromImage();
}

IBasicForm* PluginMainWindow::PageOnDemand(Slot& slot) {
    if (slot.built) {
        return slot.page;
    }
    IBasicForm* page = BuildPage(slot);
    if (page != nullptr) {
        if (pageBuilt_) {
            // The handler sees the page before its data is loaded.
            pageBuilt_(page->GetForm());
        }
        // What the image holds now: a receive since the open is in it.
        LoadPage(*page);
        // Access-control pages are left out here, just as LoadAllDorvoPagesFromImage does not run
        // this step.
        if (!slot.accessControl && design_.selectFirstItems) {
            design_.selectFirstItems(*this);
        }
    }
    return page;
}

// A built slot is judged by the page it got. An unbuilt one counts when the window builds on
// demand, Setup has run, a maker exists and the build's section keys list the button's kind; so
// before Setup no slot has a page.
bool PluginMainWindow::HasPage(const Slot& slot) const {
    if (slot.pageButton == nullptr) {
        return false;
    }
    if (slot.built) {
        return slot.page != nullptr;
    }
    if (!BuildsOnDemand() || !setUp_ || !design_.makePage) {
        return false;
    }
    const std::optional<PageKind> kind =
        design_.pageKind ? design_.pageKind(slot.button) : std::nullopt;
    return kind && sectionKeys_->count(*kind) != 0;
}

QStringList PluginMainWindow::UnbuiltSectionKeys() const {
    QStringList keys;
    for (const Slot& slot : slots_) {
        if (!slot.built && HasPage(slot)) {
            // HasPage on an unbuilt slot has already established that the keys and the kind exist,
            // so the dereference and at() cannot fail here.
            keys += sectionKeys_->at(*design_.pageKind(slot.button));
        }
    }
    return keys;
}

void PluginMainWindow::OnPageBuilt(std::function<void(QWidget*)> handler) {
    pageBuilt_ = std::move(handler);
}

// Stops at the first missing entry in table order, so one absent page blocks a click on any
// button. An empty table checks nothing.
void PluginMainWindow::CheckPagesAvailable() const {
    for (const MissingPageText& missing : design_.missingTexts) {
        const Slot* slot = SlotOf(missing.button);
        if (slot == nullptr || !HasPage(*slot)) {
            throw PageNotAvailable(missing.text);
        }
    }
}

void PluginMainWindow::btnPanelButtonClick(QPushButton* sender) {
    // Runs before anything is touched, so a refused click leaves the current page showing.
    CheckPagesAvailable();
    for (Slot& slot : slots_) {
        if (slot.pageButton == sender) {
            PageOnDemand(slot);
            // A constructor may still yield no page.
            CheckPagesAvailable();
            break;
        }
    }
    IBasicForm* shown = nullptr;
    // Clears every button that has a page before the clicked one is checked again below, which
    // leaves one page showing. A sender with no page behind it leaves them all hidden.
    for (const Slot& slot : slots_) {
        if (slot.page == nullptr || slot.pageButton == nullptr) {
            continue;
        }
        slot.pageButton->setChecked(false);
        slot.page->Hide();
        if (slot.pageButton == sender) {
            shown = slot.page;
        }
    }
    if (shown != nullptr) {
        sender->setChecked(true);
        shown->Show();
    }
}

// Names whose page is not built are passed over. A store therefore leaves an unbuilt page's part
// of the image as it was, ready for that page's first load.
std::vector<IBasicForm*> PluginMainWindow::BuiltPages(bool accessControl) const {
    std::vector<IBasicForm*> pages;
    const std::span<const char* const> order =
        accessControl ? design_.accessControlOrder : design_.pageOrder;
    for (const char* name : order) {
        if (IBasicForm* page = PageOf(name)) {
            pages.push_back(page);
        }
    }
    return pages;
}

void PluginMainWindow::LoadAllPagesFromImage() {
    for (IBasicForm* page : BuiltPages(false)) {
        LoadPage(*page);
    }
    // Comes after the whole loop, so the step finds the built pages of this group already loaded.
    if (design_.selectFirstItems) {
        design_.selectFirstItems(*this);
    }
}

void PluginMainWindow::LoadAllDorvoPagesFromImage() {
    for (IBasicForm* page : BuiltPages(true)) {
        LoadPage(*page);
    }
}

void PluginMainWindow::StoreAllPagesToImage() {
    for (IBasicForm* page : BuiltPages(false)) {
        page->StoreToImage();
    }
}

void PluginMainWindow::StoreAllDorvoPagesToImage() {
    for (IBasicForm* page : BuiltPages(true)) {
        page->StoreToImage();
    }
}

void PluginMainWindow::CopyImageOut(uint8_t* destination, uint32_t length) const {
    // With an image length of 100 and a spare byte, a request for 200 is cut to 101; the converter
    // below then gets 100, as it works on image entries without the spare byte.
    const uint32_t held = imageLength_ + (design_.imageKeepsSpareByte ? 1 : 0);
    const uint32_t n = std::min(length, held);
    if (design_.exportImage != nullptr) {
        design_.exportImage(image_.data(), destination, std::min(n, imageLength_));
    } else {
        std::memcpy(destination, image_.data(), n);
    }
}

void PluginMainWindow::CopyDorvoBlockOut(uint8_t* destination) const {
    if (!dorvoBlock_.empty()) {
        // Copies the fixed block length whatever length the host gave; the working copy was made
        // at least that long, and the destination must have room for it.
        std::memcpy(destination, dorvoBlock_.data(), kDorvoBlockLength);
    }
}

void PluginMainWindow::CopySkyra2BlockOut(uint8_t* destination) const {
    if (!skyra2Block_.empty()) {
        std::memcpy(destination, skyra2Block_.data(), kSkyra2BlockLength);
    }
}

void PluginMainWindow::DisablePageButtons() {
    for (const Slot& slot : slots_) {
        // HasPage also implies a non-null button. Buttons of pages still to be built are disabled
        // too.
        if (HasPage(slot)) {
            slot.pageButton->setEnabled(false);
        }
    }
}

void PluginMainWindow::ApplyTabRights() {
    for (const MainWindowButton& row : design_.buttons) {
        QPushButton* button = PageButton(row.button);
        const bool granted = grantedKeys_.count(QString::fromLatin1(row.key)) != 0;
        // These buttons depend on the granted key alone. The others also need a page and stay
        // hidden without one, even when the key is granted.
        if (!row.hiddenUntilPage) {
            button->setEnabled(granted);
            continue;
        }
        const Slot* slot = SlotOf(row.button);
        if (slot != nullptr && HasPage(*slot)) {
            // A page not built yet would stand enabled in the page area, unless the build makes
            // it disabled.
            std::optional<PageKind> kind;
            if (design_.pageKind) {
                kind = design_.pageKind(row.button);
            }
            // HasPage guarantees a page when the slot is built. For an unbuilt page the state is
            // predicted: a granted button whose kind is in pagesBuiltDisabled_ becomes visible but
            // stays disabled.
            const bool pageEnabled = slot->built
                                         ? slot->page->GetEnabled()
                                         : status_.pageArea->isEnabled() &&
                                               !(kind && pagesBuiltDisabled_.count(*kind) != 0);
            button->setEnabled(granted && pageEnabled);
            button->setVisible(true);
        }
    }
    // Stacking has to follow the loop, which may have made more buttons visible.
    if (design_.column.stacked) {
        StackVisibleButtons();
    }
}

// Heights, visibility and the resulting tops share the index order of buttons_. A negative top
// means the button gets no place and is not moved; the others keep their x.
void PluginMainWindow::StackVisibleButtons() {
    std::vector<int> heights;
    std::vector<bool> visible;
    for (const auto& [name, button] : buttons_) {
        heights.push_back(button->height());
        visible.push_back(!button->isHidden());
    }
    const std::vector<int> tops = StackButtons(heights, visible);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (tops[i] >= 0) {
            QPushButton* button = buttons_[i].second;
            button->move(button->x(), tops[i]);
        }
    }
}

}  // namespace corvane::plugin
