/*
 * Builds label-only pages and a constructor table that maps page kinds to them. PlaceholderPages
 * stores one small function per kind; when a function is called, it looks up the title and creates
 * the page under the owner given in the arguments. A new kind needs an entry both in the title
 * switch and in the list of kinds.
 */
#include "plugin/core/windows/placeholderpage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane::plugin {

PlaceholderPage::PlaceholderPage(const PageArguments& arguments, const QString& title)
    : TfrmBasic(arguments.owner, arguments.settings) {
    setObjectName(QStringLiteral("frmPlaceholder"));
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblPlaceholder"));
    // With the title "Zones" the label reads "Zones: this page is not available in this build."
    label->setText(title + QStringLiteral(": this page is not available in this build."));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

QString PageTitle(PageKind kind) {
    switch (kind) {
        case PageKind::Outputs:
            return QStringLiteral("Programmable Outputs");
        case PageKind::Zones:
            return QStringLiteral("Zones");
        case PageKind::Keypads:
            return QStringLiteral("Keypads");
        case PageKind::Users:
            return QStringLiteral("Users");
        case PageKind::ReportCodes:
            return QStringLiteral("Report Codes");
        case PageKind::SystemConfiguration:
            return QStringLiteral("System Configuration");
        case PageKind::Communications:
            return QStringLiteral("Communications");
        case PageKind::Doors:
            return QStringLiteral("Doors Access");
        case PageKind::AccessCards:
            return QStringLiteral("Access Cards");
        case PageKind::Partitions:
            return QStringLiteral("Partitions");
    }
    // Reached just for a value that no case names. Leaving out a default case lets compilers that
    // check switches over enums warn about a forgotten kind.
    return QString();
}

PageConstructors PlaceholderPages() {
    PageConstructors pages;
    for (PageKind kind :
         {PageKind::Outputs, PageKind::Zones, PageKind::Keypads, PageKind::Users,
          PageKind::ReportCodes, PageKind::SystemConfiguration, PageKind::Communications,
          PageKind::Doors, PageKind::AccessCards, PageKind::Partitions}) {
        // The kind is captured by value, since the function is called after this loop has ended.
        // No page is created while the table is filled.
        pages[kind] = [kind](const PageArguments& arguments) -> TfrmBasic* {
            return new PlaceholderPage(arguments, PageTitle(kind));
        };
    }
    return pages;
}

}  // namespace corvane::plugin
