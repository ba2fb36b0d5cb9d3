/*
 * Builds the find dialog and hands its contents over as a FindRequest. Both buttons end the dialog
 * with a result code and leave the fields untouched, so the request can still be read after it has
 * closed.
 */
#include "app/formfind.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::app {

TfrmFind::TfrmFind(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    windows::ApplyFormFont(*this);

    // Created before the other controls because Qt's tab order follows creation, and because the
    // label needs it as its buddy.
    txtFindText_ = windows::Named(new QLineEdit(this), "txtFindText");
    auto* label = new QLabel(QStringLiteral("Text to find:"), this);
    label->setBuddy(txtFindText_);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label);
    textRow->addWidget(txtFindText_, 1);

    auto* conditions =
        windows::Named(new QGroupBox(QStringLiteral("Conditions"), this), "grpFindConditions");
    chkCaseSensitive_ =
        windows::Named(new QCheckBox(QStringLiteral("Match case"), conditions), "chkCaseSensitive");
    chkWholeWords_ = windows::Named(new QCheckBox(QStringLiteral("Whole words only"), conditions),
                                    "chkWholeWords");
    auto* conditionColumn = new QVBoxLayout(conditions);
    conditionColumn->addWidget(chkCaseSensitive_);
    conditionColumn->addWidget(chkWholeWords_);

    auto* find = windows::Named(new QPushButton(QStringLiteral("Find"), this), "btnFindText");
    find->setDefault(true);
    auto* cancel = windows::Named(new QPushButton(QStringLiteral("Cancel"), this), "btnFindCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addWidget(conditions);
    layout->addStretch(1);
    layout->addLayout(windows::RightAlignedButtons({find, cancel}));
    // Keeps the user from shrinking the dialog below what the layout needs.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // Needs the finished layout, since sizeHint() takes the height from it.
    resize(360, sizeHint().height());

    connect(find, &QPushButton::clicked, this, [this] { done(windows::mrOk); });
    // Escape and the window's close button go through QDialog::reject instead and give
    // QDialog::Rejected.
    connect(cancel, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });
}

// The values follow the field order of FindRequest; swapping the two flags would still compile.
// The text is passed on as typed and may be empty.
FindRequest TfrmFind::Request() const {
    return {txtFindText_->text(), chkCaseSensitive_->isChecked(), chkWholeWords_->isChecked()};
}

}  // namespace corvane::app
