/*
 * Builds the list and radio-column controls from their declarations and hangs them into containers
 * that already exist on the page. AddAccessExtras looks up each container by object name, creates
 * the child and appends it to the layout, so it has to run after the page's own controls are
 * built. A declaration whose container is not found is skipped silently.
 */
#include "plugin/pages/v90/accessformextras.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::plugin::pages {

namespace {

QWidget* CreateAccessExtra(const AccessExtraDecl& decl, QWidget* parent) {
    switch (decl.kind) {
        case AccessExtraKind::List:
            return new QListWidget(parent);
        case AccessExtraKind::CheckList: {
            auto* list = new QListWidget(parent);
            for (int32_t n = decl.minimum; n <= decl.maximum; ++n) {
                auto* item = new QListWidgetItem(QString::fromUtf8(decl.text).arg(n), list);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            return list;
        }
        case AccessExtraKind::RadioColumn: {
            auto* scroll = new QScrollArea(parent);
            scroll->setWidgetResizable(true);
            auto* column = new QWidget(scroll);
            // The name goes to the inner column, not to the scroll area that is returned, so a
            // search by name reaches the widget whose layout takes the buttons.
            column->setObjectName(QString::fromUtf8(decl.name));
            auto* layout = new QVBoxLayout(column);
            layout->setAlignment(Qt::AlignTop);
            // Owned by the column, which deletes it and through which it can be found as a child.
            new QButtonGroup(column);
            scroll->setWidget(column);
            return scroll;
        }
    }
    return nullptr;
}

void PlaceAccessExtra(QWidget* container, QWidget* child, int stretch) {
    QLayout* layout = container->layout();
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // Row rowCount() is the first one after the existing rows; the child spans all columns.
        grid->addWidget(child, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->addWidget(child, stretch);
    }
}

}  // namespace

void AddAccessExtras(QWidget* page, std::span<const AccessExtraDecl> controls) {
    for (const AccessExtraDecl& decl : controls) {
        auto* container = page->findChild<QWidget*>(QLatin1String(decl.parent));
        if (container == nullptr) {
            continue;
        }
        QWidget* child = CreateAccessExtra(decl, container);
        // A radio column has named its inner widget already; naming the scroll area too would give
        // two widgets the same name.
        if (decl.kind != AccessExtraKind::RadioColumn) {
            child->setObjectName(QString::fromUtf8(decl.name));
        }
        PlaceAccessExtra(container, child, decl.stretch);
    }
}

void SetBoxStretch(QWidget* widget, int stretch) {
    QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr;
    if (auto* box = parent != nullptr ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr) {
        box->setStretchFactor(widget, stretch);
    }
}

}  // namespace corvane::plugin::pages
