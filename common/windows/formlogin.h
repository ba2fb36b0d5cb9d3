// The login dialog: a user name and a password, OK and Cancel. It checks nothing itself; it
// offers the user name typed last (the per-user setting LastUser) and stores the typed name again
// on OK. The caller reads both boxes after it closed and empties the password box before every
// showing.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane::windows {

// The per-user setting that holds the user name typed last, as typed (not trimmed).
inline constexpr char kLastUserSetting[] = "LastUser";

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    // Fills the user-name box from LastUser; a setting that cannot be read leaves it empty.
    explicit TfrmLogin(QWidget* owner);

    QLineEdit* txtUsername() const { return txtUsername_; }
    QLineEdit* txtPassword() const { return txtPassword_; }

    // Shows the dialog modally: mrOk after OK, mrCancel after Cancel or the title bar's close
    // button. Escape does nothing.
    int ShowModal() { return exec(); }

public slots:
    // Closing without OK is always a Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void btnLoginOkClick();

    QLabel* Image2_;
    QLineEdit* txtUsername_;
    QLineEdit* txtPassword_;
    QPushButton* btnLoginOk_;
    QPushButton* btnLoginCancel_;
};

}  // namespace corvane::windows
