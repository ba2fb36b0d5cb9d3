/*
 * Lays out a two-column grid of captions and values with an OK button that accepts the dialog; the
 * caller fills in the version before running it.
 */
#include "plugin/m355/formpanelversionm355.h"

#include <QGridLayout>
#include <QPushButton>

namespace corvane::plugin::m355 {

TfrmPanelVersionM355::TfrmPanelVersionM355(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TfrmPanelVersionM355"));
    setWindowTitle(QStringLiteral("Panel Version"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Panel Type:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("M355"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Panel Version:"), this), 1, 0);
    // This text stands until the caller sets the version through the public label, which the
    // dialog owns as its parent.
    lblPanelVersion = new QLabel(QStringLiteral("NULL"), this);
    lblPanelVersion->setObjectName(QStringLiteral("lblPanelVersion"));
    grid->addWidget(lblPanelVersion, 1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace corvane::plugin::m355
