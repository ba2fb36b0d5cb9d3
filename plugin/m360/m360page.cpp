#include "plugin/m360/m360page.h"

#include "plugin/m360/m360sections.h"
#include "plugin/pages/kit/formbuilder.h"
#include "plugin/pages/kit/itemnavigation.h"

namespace corvane::plugin::m360 {

M360Page::M360Page(const PageArguments& arguments, PageKind kind,
                   std::span<const pages::ControlDecl> controls)
    : KitPage(arguments, pagekit::DigitForm::ByteValue), kind_(kind) {
    pages::BuildForm(this, controls);
}

std::vector<pagekit::SectionDecl> M360Page::Sections() const {
    std::vector<pagekit::SectionDecl> sections;
    for (const Section* section : SectionsOf(kind_)) {
        pagekit::SectionDecl decl;
        decl.key = QString::fromUtf16(section->key).toStdString();
        for (const InclusiveRange& range : section->ranges) {
            decl.locations.push_back({range.first, range.last});
        }
        sections.push_back(std::move(decl));
    }
    return sections;
}

std::set<pagekit::LocationUse> M360Page::Locations() const {
    std::set<pagekit::LocationUse> uses;
    for (const Section* section : SectionsOf(kind_)) {
        for (const InclusiveRange& range : section->ranges) {
            for (int32_t location = range.first; location <= range.last; ++location) {
                uses.insert({location, pagekit::View::Digits, 1, 1});
            }
        }
    }
    return uses;
}

void M360Page::SelectFirstItems() {
    for (const BoundTree& bound : trees_) {
        pages::SelectFirstItemIfNone(bound.tree);
    }
}

int32_t M360Page::Shown(const QTreeWidget* tree) const {
    for (const BoundTree& bound : trees_) {
        if (bound.tree == tree) {
            return bound.shown;
        }
    }
    return -1;
}

std::vector<int32_t> M360Page::Get(int32_t location, int32_t count) {
    pagekit::LocationBuffer buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Digits, count);
    Access().Read(location, buffer);
    return buffer.digits;
}

void M360Page::Put(int32_t location, std::span<const int32_t> values) {
    pagekit::LocationBuffer buffer =
        pagekit::LocationBuffer::Cleared(pagekit::View::Digits, int32_t(values.size()));
    buffer.digits.assign(values.begin(), values.end());
    Access().Write(location, buffer);
}

void M360Page::BindTree(const char* treeName, const char* previous, const char* next) {
    auto* tree = Control<QTreeWidget>(treeName);
    if (tree == nullptr) {
        return;
    }
    trees_.push_back({tree, -1});
    connect(tree, &QTreeWidget::currentItemChanged, this, [this, tree](QTreeWidgetItem* current) {
        Moved(tree, current != nullptr ? tree->indexOfTopLevelItem(current) : -1);
    });
    pages::BindItemButtons(tree, Control<QAbstractButton>(previous),
                           Control<QAbstractButton>(next));
}

void M360Page::Moved(QTreeWidget* tree, int32_t item) {
    for (BoundTree& bound : trees_) {
        if (bound.tree != tree || bound.shown == item) {
            continue;
        }
        StoreToImage();
        bound.shown = item;
        LoadFromImage();
        return;
    }
}

namespace {

constexpr char kUnshownSpinByte[] = "unshownByte";

}  // namespace

void M360Page::ShowInSpin(QSpinBox* spin, int32_t value) {
    if (!spin->property("tracksUnshown").toBool()) {
        spin->setProperty("tracksUnshown", true);
        connect(spin, &QSpinBox::valueChanged, spin,
                [spin] { spin->setProperty(kUnshownSpinByte, QVariant()); });
    }
    spin->setValue(value);
    const bool shown = value >= spin->minimum() && value <= spin->maximum();
    spin->setProperty(kUnshownSpinByte, shown ? QVariant() : QVariant(value));
}

int32_t M360Page::SpinByte(const QSpinBox* spin) {
    const QVariant unshown = spin->property(kUnshownSpinByte);
    return unshown.isValid() ? unshown.toInt() : spin->value();
}

QString CaptionAfterDash(const QString& caption, const QString& item) {
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    return (dash < 0 ? QString() : caption.left(dash + 1)) + QLatin1Char(' ') + item;
}

}  // namespace corvane::plugin::m360
