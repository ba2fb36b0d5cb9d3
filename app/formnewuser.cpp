/*
 * Collects the data of a user account and closes with OK only when the entry checks pass and the
 * optional store callback accepts the result. The constructor fills the group list once and keeps
 * each group's Seq as item data, which the selecting and filtering methods then work on. Filtering
 * resets the selection, so it has to come before a particular group is picked. On OK the
 * validation runs before the fields are gathered and handed to the callback, and a refusal from
 * either leaves the dialog open.
 */
#include "app/formnewuser.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstring>
#include <string_view>

#include "app/fieldlimits.h"
#include "app/limitedtext.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

// The object name is also the key into kUserFieldLimits, so a renamed box needs its table entry
// renamed as well.
QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    const int limit = LimitOf(kUserFieldLimits, name);
    // The password is stored hashed; every other text as 8-bit text of its column's room.
    const bool password = std::string_view(name).find("Password") != std::string_view::npos;
    // The search for "Password" matches both the password and the confirmation box, so these two
    // pass 0 as the last argument, while the other boxes pass their limit twice.
    LimitLineEdit(edit, limit, password ? 0 : limit);
    return edit;
}

}  // namespace

TfrmNewUser::TfrmNewUser(QWidget* owner, database::CUserGroupsHandler& groups,
                         database::CUserHandler& users)
    : QDialog(owner), users_(users) {
    setObjectName(QStringLiteral("frmNewUser"));
    setWindowTitle(QStringLiteral("Create/Edit User"));
    auto* title = new QLabel(QStringLiteral("User maintenance"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* help = new QLabel(QStringLiteral("Create new users by entering information in the "
                                           "fields below. Usernames must be unique. Required "
                                           "fields are marked with an asterisk (*)."),
                            this);
    help->setWordWrap(true);

    txtName_ = Edit(this, "txtNewUserName");
    txtFullName_ = Edit(this, "txtNewUserFullName");
    txtPassword_ = Edit(this, "txtNewUserPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtConfirm_ = Edit(this, "txtNewUserConfirmPassword");
    txtConfirm_->setEchoMode(QLineEdit::Password);
    cbxGroup_ = new QComboBox(this);
    cbxGroup_->setObjectName(QStringLiteral("cbxNewUserGroup"));
    txtEmail_ = Edit(this, "txtNewUserEmail");
    mmoComment_ = new QPlainTextEdit(this);
    mmoComment_->setObjectName(QStringLiteral("mmoNewUserComment"));
    mmoComment_->setTabChangesFocus(true);
    LimitPlainText(mmoComment_, LimitOf(kUserFieldLimits, "mmoNewUserComment"));

    // The caption is inserted into HTML, so it must not contain markup characters such as < or &.
    const auto required = [this](const char* caption) {
        auto* label = new QLabel(
            QStringLiteral("%1 <span style=\"color:red\">*</span>").arg(QLatin1String(caption)),
            this);
        label->setTextFormat(Qt::RichText);
        return label;
    };
    auto* page = new QFormLayout;
    page->addRow(required("Username:"), txtName_);
    page->addRow(required("Full Name:"), txtFullName_);
    page->addRow(required("Password:"), txtPassword_);
    page->addRow(required("Confirm Password:"), txtConfirm_);
    page->addRow(required("Group:"), cbxGroup_);
    page->addRow(QStringLiteral("Email Address:"), txtEmail_);
    page->addRow(QStringLiteral("Comment:"), mmoComment_);

    auto* ok = windows::Named(new QPushButton(QStringLiteral("OK"), this), "btnNewUserOK");
    auto* cancel =
        windows::Named(new QPushButton(QStringLiteral("Cancel"), this), "btnNewUserCancel");
    QHBoxLayout* buttons = windows::RightAlignedButtons({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(help);
    layout->addLayout(page);
    layout->addLayout(buttons);
    resize(460, 420);

    groups.SelectAll();
    for (const UserGroup& group : groups.Records) {
        // strnlen stops at the array's size, so a name that fills the whole array without a
        // terminating zero is still read within bounds. Seq is stored as qlonglong, the type
        // SelectGroup searches with.
        cbxGroup_->addItem(
            QString::fromUtf8(group.Name, qsizetype(strnlen(group.Name, sizeof group.Name))),
            qlonglong(group.Seq));
    }
    cbxGroup_->setCurrentIndex(cbxGroup_->count() > 0 ? 0 : -1);

    connect(ok, &QPushButton::clicked, this, [this] { btnNewUserOKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });
}

void TfrmNewUser::SelectGroup(int64_t groupSeq) {
    // findData answers -1 for an unknown Seq, for instance one that OfferGroups has removed.
    const int index = cbxGroup_->findData(qlonglong(groupSeq));
    if (index >= 0) {
        cbxGroup_->setCurrentIndex(index);
    }
}

int64_t TfrmNewUser::SelectedGroupSeq() const {
    return cbxGroup_->currentIndex() >= 0 ? cbxGroup_->currentData().toLongLong() : 0;
}

// The braces fill UserFields by position, so this order has to follow its member order. The texts
// go out as typed, without trimming.
UserFields TfrmNewUser::Fields() const {
    return {txtName_->text(),           txtFullName_->text(), txtEmail_->text(),
            mmoComment_->toPlainText(), txtPassword_->text(), SelectedGroupSeq()};
}

bool TfrmNewUser::ValidateNewUser() {
    // The enabled state of the name box is part of what is checked, so disabling that box does
    // more than change its look.
    const UserEntries entries{txtName_->isEnabled(), txtName_->text(), txtFullName_->text(),
                              txtPassword_->text(), txtConfirm_->text()};
    const EntryCheck check = CheckUserEntries(entries, [this](const QByteArray& name) {
        return users_.SelectByName(name.constData()) > 0;
    });
    if (check.Passed()) {
        return true;
    }
    gui::MessageBoxSingleton::Instance().Show(check.message, QStringLiteral("Error"),
                                              MB_ICONWARNING);
    if (check.clearPassword) {
        txtPassword_->clear();
    }
    if (check.clearConfirmation) {
        txtConfirm_->clear();
    }
    switch (check.focus) {
        case EntryField::kName:
            txtName_->setFocus();
            break;
        case EntryField::kFullName:
            txtFullName_->setFocus();
            break;
        case EntryField::kPassword:
            txtPassword_->setFocus();
            break;
        case EntryField::kConfirmation:
            txtConfirm_->setFocus();
            break;
        case EntryField::kNone:
            break;
    }
    return false;
}

void TfrmNewUser::OfferGroups(const std::function<bool(int64_t groupSeq)>& offered) {
    // Runs from the end because removeItem shifts the later entries down. With four entries,
    // removing index 2 moves entry 3 to index 2, but that one has already been asked about; a
    // forward loop would skip it. Removed groups do not come back, so repeated calls can only
    // narrow the list.
    for (int i = cbxGroup_->count() - 1; i >= 0; --i) {
        if (!offered(cbxGroup_->itemData(i).toLongLong())) {
            cbxGroup_->removeItem(i);
        }
    }
    cbxGroup_->setCurrentIndex(cbxGroup_->count() > 0 ? 0 : -1);
}

void TfrmNewUser::SetStore(std::function<bool(const UserFields&)> store) {
    store_ = std::move(store);
}

void TfrmNewUser::btnNewUserOKClick() {
    // The order of the conditions matters: the store sees only entries that passed the checks, and
    // an empty store_ is tested first because calling an empty std::function throws. Without a
    // store, passing the checks is enough to close.
    if (ValidateNewUser() && (!store_ || store_(Fields()))) {
        done(windows::mrOk);
    }
}

}  // namespace corvane::app
