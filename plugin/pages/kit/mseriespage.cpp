/*
 * Keeps the item trees of a page in step with the values its controls hold, and gives pages direct
 * reads and writes of digits or characters at a location. BindTree registers a tree with no item
 * shown; from then on each change of its current item reaches Moved, which stores the page,
 * switches the shown item and loads the page again. Shown reports that item, so its value during a
 * store or load decides which item is meant.
 */
#include "plugin/pages/kit/mseriespage.h"

#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

// The form is built here so that a derived constructor can find its controls by name and pass them
// to BindTree.
MSeriesPage::MSeriesPage(const PageArguments& arguments, std::span<const ControlDecl> controls,
                         pagekit::DigitForm form, std::vector<pagekit::SectionDecl> sections)
    : KitPage(arguments, form), sections_(std::move(sections)) {
    BuildForm(this, controls);
}

std::vector<pagekit::SectionDecl> MSeriesPage::Sections() const {
    return sections_;
}

void MSeriesPage::SelectFirstItems() {
    for (const BoundTree& bound : trees_) {
        SelectFirstItemIfNone(bound.tree);
    }
}

int32_t MSeriesPage::Shown(const QTreeWidget* tree) const {
    for (const BoundTree& bound : trees_) {
        if (bound.tree == tree) {
            return bound.shown;
        }
    }
    return -1;
}

std::vector<int32_t> MSeriesPage::Get(int32_t location, int32_t count) {
    // The buffer starts out cleared at the requested size, which is what gives the caller zeros
    // after a refused read.
    pagekit::LocationBuffer buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Digits, count);
    Access().Read(location, buffer);
    return buffer.digits;
}

void MSeriesPage::Put(int32_t location, std::span<const int32_t> values) {
    pagekit::LocationBuffer buffer =
        pagekit::LocationBuffer::Cleared(pagekit::View::Digits, int32_t(values.size()));
    buffer.digits.assign(values.begin(), values.end());
    Access().Write(location, buffer);
}

std::string MSeriesPage::GetChars(int32_t location, int32_t count) {
    pagekit::LocationBuffer buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, count);
    Access().Read(location, buffer);
    return std::string(buffer.bytes.begin(), buffer.bytes.end());
}

void MSeriesPage::PutChars(int32_t location, std::string_view characters) {
    pagekit::LocationBuffer buffer =
        pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, int32_t(characters.size()));
    buffer.bytes.assign(characters.begin(), characters.end());
    Access().Write(location, buffer);
}

void MSeriesPage::BindTree(const char* treeName, const char* previous, const char* next) {
    auto* tree = Control<QTreeWidget>(treeName);
    if (tree == nullptr) {
        return;
    }
    // Registered before the signal is connected, because Moved ignores a tree that is not in the
    // list.
    trees_.push_back({tree, -1});
    connect(tree, &QTreeWidget::currentItemChanged, this, [this, tree](QTreeWidgetItem* current) {
        // A child item is not a top-level item, so it gives -1 just as a cleared selection does.
        Moved(tree, current != nullptr ? tree->indexOfTopLevelItem(current) : -1);
    });
    BindItemButtons(tree, Control<QAbstractButton>(previous), Control<QAbstractButton>(next));
}

void MSeriesPage::Moved(QTreeWidget* tree, int32_t item) {
    for (BoundTree& bound : trees_) {
        // An unchanged index is skipped, which avoids a needless store and load.
        if (bound.tree != tree || bound.shown == item) {
            continue;
        }
        // The store must run while `shown` is still the old item: going from item 0 to 3, the
        // controls hold item 0's values until the load, and switching first would assign them to
        // item 3.
        StoreToImage();
        bound.shown = item;
        LoadFromImage();
        return;
    }
}

void SelectFirstItemsOfPages(const MSeriesMainWindow& window,
                             std::span<const char* const> buttons) {
    for (const char* button : buttons) {
        // The cast gives null for a missing page or one of another kind, and such a button is
        // passed over.
        if (auto* page = dynamic_cast<MSeriesPage*>(window.PageOf(button))) {
            page->SelectFirstItems();
        }
    }
}

// Text after the first dash is replaced, so the result can be passed in again: "Zone Properties -
// Zone 3" with "Zone 4" gives "Zone Properties - Zone 4".
QString CaptionAfterDash(const QString& caption, const QString& item) {
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    return (dash < 0 ? QString() : caption.left(dash + 1)) + QLatin1Char(' ') + item;
}

}  // namespace corvane::plugin::pages
