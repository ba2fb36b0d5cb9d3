/*
 * Builds the busy window's fixed layout and turns a Cancel click into a flag. The window does no
 * work of its own: its owner enables Cancel, changes the status and image through the accessors,
 * and reads the flag.
 */
#include "plugin/core/windows/formconnectstatus.h"

namespace corvane::plugin {

TfrmConnectStatus::TfrmConnectStatus(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmConnectStatus"));
    setWindowTitle(QStringLiteral("Connecting..."));
    setModal(false);
    resize(342, 95);
    lblStatus_ = new QLabel(QStringLiteral("Attempting to Connect to Panel..."), this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setGeometry(8, 8, 326, 18);
    imgProgressDisplay_ = new QLabel(this);
    imgProgressDisplay_->setObjectName(QStringLiteral("imgProgressDisplay"));
    imgProgressDisplay_->setGeometry(8, 30, 326, 20);
    // Hidden at first; the owner shows it through imgProgressDisplay().
    imgProgressDisplay_->setVisible(false);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setGeometry(134, 60, 75, 28);
    btnCancel_->setEnabled(false);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmConnectStatus::btnCancelClick() {
    // Only the flag and the text change. The window stays open until its owner closes it, so the
    // running operation can wind down first.
    cancelled_ = true;
    lblStatus_->setText(QStringLiteral("Cancelling..."));
}

}  // namespace corvane::plugin
