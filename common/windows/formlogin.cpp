#include "common/windows/formlogin.h"

#include <QKeyEvent>
#include <exception>

#include "common/platform/settingsstore.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"
#include "common/windows/pictures.h"

namespace corvane::windows {

TfrmLogin::TfrmLogin(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    ApplyFormFont(*this);
    MakeDialogBorder(*this, 328, 284);

    Image2_ = Named(new QLabel(this), "Image2");
    Image2_->setPixmap(ProductLogo({288, 116}));
    Image2_->setAlignment(Qt::AlignCenter);
    Place(*Image2_, 20, 6, 288, 116);

    Place(*Named(new QLabel(QStringLiteral("Username:"), this), "lblLoginUsername"), 21, 132);
    txtUsername_ = Named(new QLineEdit(this), "txtUsername");
    Place(*txtUsername_, 21, 151, 287, 21);

    Place(*Named(new QLabel(QStringLiteral("Password:"), this), "lblLoginPassword"), 21, 184);
    txtPassword_ = Named(new QLineEdit(this), "txtPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);
    Place(*txtPassword_, 21, 203, 287, 20);

    btnLoginOk_ = Named(new QPushButton(QStringLiteral("OK"), this), "btnLoginOk");
    btnLoginOk_->setDefault(true);
    Place(*btnLoginOk_, 150, 251, 75, 25);
    connect(btnLoginOk_, &QPushButton::clicked, this, &TfrmLogin::btnLoginOkClick);

    btnLoginCancel_ = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnLoginCancel");
    Place(*btnLoginCancel_, 233, 251, 75, 25);
    connect(btnLoginCancel_, &QPushButton::clicked, this, [this] { done(mrCancel); });

    setTabOrder(txtUsername_, txtPassword_);
    setTabOrder(txtPassword_, btnLoginOk_);
    setTabOrder(btnLoginOk_, btnLoginCancel_);

    // A store that cannot be read only costs the remembered name.
    try {
        txtUsername_->setText(platform::ReadSetting(QLatin1String(kLastUserSetting)));
    } catch (const std::exception&) {
    }
}

void TfrmLogin::btnLoginOkClick() {
    // Stored before the caller checks the name, so a name that fails is still offered next time.
    try {
        platform::WriteSetting(QLatin1String(kLastUserSetting), txtUsername_->text());
    } catch (const std::exception&) {
    }
    done(mrOk);
}

void TfrmLogin::reject() {
    done(mrCancel);
}

void TfrmLogin::keyPressEvent(QKeyEvent* event) {
    // No button is the cancel button: Escape must not close the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    // The offered name is selected, so that typing another one replaces it.
    txtUsername_->setFocus(Qt::OtherFocusReason);
    txtUsername_->selectAll();
}

}  // namespace corvane::windows
