// The dialog in which a user is created or edited: name, full name, password twice, group,
// e-mail and comment. OK closes it only when the entries pass the checks.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "app/usermanagement.h"
#include "database/usergroupshandler.h"
#include "database/usershandler.h"

namespace corvane::app {

class TfrmNewUser : public QDialog {
    Q_OBJECT
public:
    // Lists every group by name (the first selected); `users` answers the name check. Both
    // handlers are lent by the caller and must outlive the dialog.
    TfrmNewUser(QWidget* owner, database::CUserGroupsHandler& groups,
                database::CUserHandler& users);

    QLineEdit* txtNewUserName() const { return txtName_; }
    QLineEdit* txtNewUserFullName() const { return txtFullName_; }
    QLineEdit* txtNewUserPassword() const { return txtPassword_; }
    QLineEdit* txtNewUserConfirmPassword() const { return txtConfirm_; }
    QComboBox* cbxNewUserGroup() const { return cbxGroup_; }
    QLineEdit* txtNewUserEmail() const { return txtEmail_; }
    QPlainTextEdit* mmoNewUserComment() const { return mmoComment_; }

    // Selects the group of that Seq; the selection stays when there is none.
    void SelectGroup(int64_t groupSeq);
    // The Seq of the selected group; 0 when there is none.
    int64_t SelectedGroupSeq() const;
    // The entries as the directory takes them.
    UserFields Fields() const;

    // Keeps in "Group:" only the groups `offered` answers true for, the first selected.
    void OfferGroups(const std::function<bool(int64_t groupSeq)>& offered);
    // OK hands the checked entries to `store`, which shows its own refusal; the dialog closes
    // with OK only when it answers true, and keeps what was typed otherwise.
    void SetStore(std::function<bool(const UserFields&)> store);

    // Runs the checks; a failed one says why, moves the focus and keeps the dialog open.
    bool ValidateNewUser();
    void btnNewUserOKClick();

private:
    database::CUserHandler& users_;
    std::function<bool(const UserFields&)> store_;
    QLineEdit* txtName_;
    QLineEdit* txtFullName_;
    QLineEdit* txtPassword_;
    QLineEdit* txtConfirm_;
    QComboBox* cbxGroup_;
    QLineEdit* txtEmail_;
    QPlainTextEdit* mmoComment_;
};

}  // namespace corvane::app
