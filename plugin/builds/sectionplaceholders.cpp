/*
 * Turns the table of section boxes into page constructors that run later: each makes a placeholder
 * titled for its kind and appends one heading per section key.
 */
#include "plugin/builds/sectionplaceholders.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <vector>

#include "plugin/core/sectiontable.h"
#include "plugin/core/windows/placeholderpage.h"

namespace corvane::plugin {

namespace {

// One heading panel per section with its box, as the pages carry them.
void AddSectionBoxes(QWidget* page, const std::vector<const char16_t*>& keys) {
    for (const char16_t* key : keys) {
        const QString name = QString::fromUtf16(key);
        auto* heading = new QFrame(page);
        heading->setObjectName(QStringLiteral("pnlHeading%1").arg(name));
        auto* row = new QHBoxLayout(heading);
        row->addWidget(new QLabel(name, heading));
        auto* box = new QCheckBox(heading);
        box->setObjectName(QStringLiteral("chkUpdate%1Tab").arg(name));
        row->addWidget(box);
        // The page must already have its layout here, because layout() is null for a widget
        // without one.
        page->layout()->addWidget(heading);
    }
}

}  // namespace

PageConstructors SectionPlaceholderPages() {
    PageConstructors pages;
    for (const auto& [kind, keys] : VFamilySectionBoxes()) {
        // Copies the kind and the key list, because the constructor outlives the loop; the key
        // strings are only pointed to and must live as long.
        pages[kind] = [kind = kind, keys = keys](const PageArguments& arguments) -> TfrmBasic* {
            auto* page = new PlaceholderPage(arguments, PageTitle(kind));
            AddSectionBoxes(page, keys);
            return page;
        };
    }
    return pages;
}

}  // namespace corvane::plugin
