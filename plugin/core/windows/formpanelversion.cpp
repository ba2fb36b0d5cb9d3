/*
 * Builds a fixed-size dialog of four caption and value rows and fills the values from one identity
 * record. The constructor leaves the value labels empty; ShowIdentity overwrites all four, so the
 * same dialog can show another record later.
 */
#include "plugin/core/windows/formpanelversion.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

namespace corvane::plugin {

namespace {

// The scan stops at the record's end, not at the next text's offset, so a text without a NUL runs
// on into the following one. `offset` must not exceed the size of the text, or the unsigned
// subtraction wraps.
QString IdentityText(const PanelIdentity& identity, size_t offset) {
    const char* start = identity.text + offset;
    return QString::fromLatin1(start, qsizetype(strnlen(start, sizeof(identity.text) - offset)));
}

// One row of `grid`: the caption and its value, each as wide as its text needs.
QLabel* AddRow(QGridLayout* grid, const char* caption, const char* valueName) {
    // The grid finds its dialog through the layout it was added to, so addLayout must come before
    // the first row; otherwise the labels would get no parent.
    auto* dialog = grid->parentWidget();
    // Read before anything is added, so each call lands below the previous row.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromLatin1(caption), dialog), row, 0);
    auto* value = new QLabel(dialog);
    value->setObjectName(QString::fromLatin1(valueName));
    value->setMinimumWidth(110);
    grid->addWidget(value, row, 1);
    return value;
}

}  // namespace

TfrmPanelVersionVela::TfrmPanelVersionVela(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPanelVersionVela"));
    setWindowTitle(QStringLiteral("V90 Panel Version"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    layout->addLayout(grid);
    lblHWVer_ = AddRow(grid, "Hardware Version: ", "lblHWVer");
    lblBootVer_ = AddRow(grid, "Bootloader Version:", "lblBootVer");
    lblBuildNo_ = AddRow(grid, "Build Number:", "lblBuildNo");
    lblFirmVer_ = AddRow(grid, "Firmware Version:", "lblFirmVer");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setFixedSize(75, 25);
    layout->addSpacing(6);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The designed size, or more where the captions need it in the window's font.
    setFixedSize(sizeHint().expandedTo(QSize(259, 147)));
}

void TfrmPanelVersionVela::ShowIdentity(const PanelIdentity& identity) {
    lblHWVer_->setText(IdentityText(identity, 0));
    lblBootVer_->setText(IdentityText(identity, 6));
    lblBuildNo_->setText(IdentityText(identity, 12));
    lblFirmVer_->setText(IdentityText(identity, PANEL_IDENTITY_VERSION_OFFSET));
}

}  // namespace corvane::plugin
