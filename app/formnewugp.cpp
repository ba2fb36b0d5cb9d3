/*
 * Asks for a user group's name and description and lets OK close the dialog only once the entries
 * pass the group check. The click handler runs the validation, which looks the entered name up
 * through the borrowed group handler and reports a failure in a message box. Nothing is written to
 * the database here: after an OK result the texts are left for the caller to read.
 */
#include "app/formnewugp.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/limitedtext.h"
#include "app/usermanagement.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::app {

// The description limit comes before the name limit and both are plain ints, so swapped arguments
// would compile unnoticed.
TfrmNewUGP::TfrmNewUGP(QWidget* owner, int descriptionLength, int nameLength,
                       database::CUserGroupsHandler& groups, int64_t editedGroupSeq)
    : QDialog(owner), groups_(groups), editedGroupSeq_(editedGroupSeq) {
    setObjectName(QStringLiteral("frmNewUGP"));
    setWindowTitle(QStringLiteral("Create/Edit User Group"));
    auto* title = new QLabel(QStringLiteral("User Group"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* help = new QLabel(
        QStringLiteral("Modify Permission Groups by allocating system and panel permissions to the "
                       "group. Groups created here will be available in the User Tab. Group Names "
                       "must be unique. SysAdmin is reserved."),
        this);
    help->setWordWrap(true);
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtUserGroupName"));
    // Both texts are stored as 8-bit text: the limits hold for their UTF-8 form too.
    LimitLineEdit(txtName_, nameLength, nameLength);
    txtDescription_ = new QLineEdit(this);
    txtDescription_->setObjectName(QStringLiteral("txtUserGroupDescription"));
    LimitLineEdit(txtDescription_, descriptionLength, descriptionLength);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Group Name:"), txtName_);
    form->addRow(QStringLiteral("Description:"), txtDescription_);

    auto* ok = windows::Named(new QPushButton(QStringLiteral("&OK"), this), "btnUserGroupOK");
    auto* cancel =
        windows::Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnUserGroupCancel");
    QHBoxLayout* buttons = windows::RightAlignedButtons({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(help);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, 220);

    connect(ok, &QPushButton::clicked, this, [this] { btnUserGroupOKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });
}

// The callback counts a name as taken only when a found record has a Seq other than the edited
// one. With editedGroupSeq_ 7, finding just record 7 passes and finding record 9 fails; with 0,
// for a new group, a found record with a nonzero Seq fails.
bool TfrmNewUGP::ValidateNewGroup() {
    const EntryCheck check = CheckGroupEntries(txtName_->text(), [this](const QByteArray& name) {
        // The lookup has to run before the scan below, which reads the result from Records of the
        // caller's handler.
        groups_.SelectByName(name.constData());
        return std::any_of(groups_.Records.begin(), groups_.Records.end(),
                           [this](const UserGroup& group) { return group.Seq != editedGroupSeq_; });
    });
    if (check.Passed()) {
        return true;
    }
    gui::MessageBoxSingleton::Instance().Show(check.message, QStringLiteral("Error"),
                                              MB_ICONWARNING);
    txtName_->setFocus();
    return false;
}

void TfrmNewUGP::btnUserGroupOKClick() {
    if (ValidateNewGroup()) {
        done(windows::mrOk);
    }
}

}  // namespace corvane::app
