// The dialog in which a user group's name and description are created or edited.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "database/usergroupshandler.h"

namespace corvane::app {

class TfrmNewUGP : public QDialog {
    Q_OBJECT
public:
    // `groups` is lent by the caller for the name check. `editedGroupSeq` is the group being
    // edited (0 for a new one), which may keep its own name.
    TfrmNewUGP(QWidget* owner, int descriptionLength, int nameLength,
               database::CUserGroupsHandler& groups, int64_t editedGroupSeq = 0);

    QLineEdit* txtUserGroupName() const { return txtName_; }
    QLineEdit* txtUserGroupDescription() const { return txtDescription_; }

    bool ValidateNewGroup();
    void btnUserGroupOKClick();

private:
    database::CUserGroupsHandler& groups_;
    int64_t editedGroupSeq_;
    QLineEdit* txtName_;
    QLineEdit* txtDescription_;
};

}  // namespace corvane::app
