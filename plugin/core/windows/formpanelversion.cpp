#include "plugin/core/windows/formpanelversion.h"

#include <QPushButton>
#include <cstring>

namespace corvane::plugin {

namespace {

QString IdentityText(const PanelIdentity& identity, size_t offset) {
    const char* start = identity.text + offset;
    return QString::fromLatin1(start, qsizetype(strnlen(start, sizeof(identity.text) - offset)));
}

QLabel* AddRow(QWidget* dialog, int top, const char* caption, const char* valueName) {
    auto* label = new QLabel(QString::fromLatin1(caption), dialog);
    label->setGeometry(16, top, 110, 17);
    auto* value = new QLabel(dialog);
    value->setObjectName(QString::fromLatin1(valueName));
    value->setGeometry(132, top, 110, 17);
    return value;
}

}  // namespace

TfrmPanelVersionVela::TfrmPanelVersionVela(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPanelVersionVela"));
    setWindowTitle(QStringLiteral("V90 Panel Version"));
    setFixedSize(259, 147);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lblHWVer_ = AddRow(this, 16, "Hardware Version: ", "lblHWVer");
    lblBootVer_ = AddRow(this, 38, "Bootloader Version:", "lblBootVer");
    lblBuildNo_ = AddRow(this, 60, "Build Number:", "lblBuildNo");
    lblFirmVer_ = AddRow(this, 82, "Firmware Version:", "lblFirmVer");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(92, 110, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmPanelVersionVela::ShowIdentity(const PanelIdentity& identity) {
    lblHWVer_->setText(IdentityText(identity, 0));
    lblBootVer_->setText(IdentityText(identity, 6));
    lblBuildNo_->setText(IdentityText(identity, 12));
    lblFirmVer_->setText(IdentityText(identity, PANEL_IDENTITY_VERSION_OFFSET));
}

}  // namespace corvane::plugin
