/*
 * Builds a modal dialog that sets two accounts side by side and turns three exclusive radio
 * buttons into a ConflictAnswer. The constructor lays out both columns and starts with Keep
 * checked; ExistingAccounts and SetOverwriteAllowed are then to be set before ShowModal. OK runs
 * btnOKClick, which tests the typed code when Create is checked and leaves the dialog open if it
 * is refused. Answer reads the widgets themselves, so the dialog object has to outlive ShowModal.
 */
#include "app/formclientimportconflict.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/clientexchangerules.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

// The order is tied to the rows AddAccountColumn fills: caption i stands in grid row i + 1, below
// the headings. "Address:" is entry 4 and so stands in row 5, where the address box goes.
constexpr const char* kRowCaptions[] = {
    "Acc Code:", "Acc Name:", "Acc Firmware:", "Acc Panel Tel:", "Address:", "Comments:"};

// One column of the comparison: the account's values under `prefix` names ("Curr" or "New").
void AddAccountColumn(QWidget* owner, QGridLayout& grid, int column, const Account& account,
                      const char* heading, const char* headingName, const QString& prefix) {
    auto* title = windows::Named(new QLabel(QLatin1String(heading), owner), headingName);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid.addWidget(title, 0, column);
    const QString values[] = {FieldQString(account.Code), FieldQString(account.Name),
                              FieldQString(account.Firmware), FieldQString(account.PanelTelNo)};
    const char* names[] = {"Code", "Name", "Firmware", "PanelTel"};
    for (int row = 0; row < 4; ++row) {
        auto* value = new QLabel(values[row], owner);
        // The prefix keeps the object names of the two columns apart: "Curr" gives lblCurrCode,
        // "New" gives lblNewCode.
        value->setObjectName(QStringLiteral("lbl") + prefix + QLatin1String(names[row]));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid.addWidget(value, row + 1, column);
    }
    auto* address = new QPlainTextEdit(owner);
    address->setObjectName(QStringLiteral("txt") + prefix + QStringLiteral("Add"));
    address->setReadOnly(true);
    QStringList lines;  // five lines, the empty ones included
    // The list holds plain pointers, which no longer carry the array length, so the length is
    // passed along. It is taken from Address1 for all five, which requires the address fields to
    // have the same size.
    for (const auto* line : {account.Address1, account.Address2, account.Address3, account.Address4,
                             account.Address5}) {
        lines << FieldQString(line, std::size(account.Address1));
    }
    // Empty lines are kept so that the same address line stands at the same height in both
    // columns.
    address->setPlainText(lines.join(u'\n'));
    address->setFixedHeight(90);
    grid.addWidget(address, 5, column);
    auto* comment = new QPlainTextEdit(FieldQString(account.Comments), owner);
    comment->setObjectName(QStringLiteral("txt") + prefix + QStringLiteral("Comment"));
    comment->setReadOnly(true);
    comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comment->setFixedHeight(60);
    grid.addWidget(comment, 6, column);
}

}  // namespace

TfrmClientImportConflict::TfrmClientImportConflict(QWidget* owner, const Account& existing,
                                                   const Account& incoming)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmClientImportConflict"));
    setWindowTitle(QStringLiteral("Client Already Exists"));
    windows::ApplyFormFont(*this);
    auto* layout = new QVBoxLayout(this);

    auto* grid = new QGridLayout();
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnMinimumWidth(2, 220);
    for (int row = 0; row < int(std::size(kRowCaptions)); ++row) {
        auto* caption = new QLabel(QLatin1String(kRowCaptions[row]), this);
        grid->addWidget(caption, row + 1, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    AddAccountColumn(this, *grid, 1, existing, "Existing Client Account:", "lblPara1",
                     QStringLiteral("Curr"));
    AddAccountColumn(this, *grid, 2, incoming, "New Client Account:", "Label1",
                     QStringLiteral("New"));
    layout->addLayout(grid);

    auto* question = windows::Named(
        new QLabel(QStringLiteral("Already exists in the database, what would you like to do?"),
                   this),
        "lblPara2");
    layout->addWidget(question);
    rdbKeep_ = windows::Named(new QRadioButton(QStringLiteral("Keep the existing client."), this),
                              "rdbKeep");
    rdbOverwrite_ = windows::Named(
        new QRadioButton(QStringLiteral("Overwrite the existing client."), this), "rdbOverwrite");
    rdbCreate_ = windows::Named(
        new QRadioButton(QStringLiteral("Create a new account for this client."), this),
        "rdbCreate");
    // The group is exclusive, so checking one option unchecks the others. SetOverwriteAllowed and
    // Answer rely on this.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {rdbKeep_, rdbOverwrite_, rdbCreate_}) {
        group->addButton(option);
        layout->addWidget(option);
    }
    rdbKeep_->setChecked(true);

    auto* codeRow = new QHBoxLayout();
    lblClientRef_ =
        windows::Named(new QLabel(QStringLiteral("Enter New Client Code:"), this), "lblClientRef");
    txtRef_ = windows::Named(new QLineEdit(this), "txtRef");
    codeRow->addSpacing(20);
    codeRow->addWidget(lblClientRef_);
    codeRow->addWidget(txtRef_, 1);
    layout->addLayout(codeRow);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK_ = windows::Named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnOK_->setDefault(true);
    buttons->addWidget(btnOK_);
    layout->addLayout(buttons);
    connect(btnOK_, &QPushButton::clicked, this, &TfrmClientImportConflict::btnOKClick);

    // A change of choice calls OptionChanged twice, once for the button going off and once for the
    // one going on. That does no harm, because it only reads the current state.
    for (QRadioButton* option : {rdbKeep_, rdbOverwrite_, rdbCreate_}) {
        connect(option, &QRadioButton::toggled, this, &TfrmClientImportConflict::OptionChanged);
    }
    // Keep was checked before the signals were connected, so the code field gets its first,
    // disabled state from this call.
    OptionChanged();
    btnOK_->setFocus();
}

void TfrmClientImportConflict::SetOverwriteAllowed(bool allowed) {
    rdbOverwrite_->setEnabled(allowed);
    rdbOverwrite_->setToolTip(allowed ? QString()
                                      : QStringLiteral("The existing client is open: close it "
                                                       "before overwriting it."));
    // Disabling a radio button does not uncheck it, so a choice already made has to be moved to
    // Keep. Allowing the overwrite again later does not bring that choice back.
    if (!allowed && rdbOverwrite_->isChecked()) {
        rdbKeep_->setChecked(true);
    }
}

void TfrmClientImportConflict::OptionChanged() {
    const bool create = rdbCreate_->isChecked();
    lblClientRef_->setEnabled(create);
    txtRef_->setEnabled(create);
}

ConflictAnswer TfrmClientImportConflict::Answer() const {
    if (rdbCreate_->isChecked()) {
        return {ConflictChoice::kCreate, txtRef_->text()};
    }
    if (rdbKeep_->isChecked()) {
        return {ConflictChoice::kKeep, {}};
    }
    // One of the three options is checked at any time, so Overwrite is what remains here.
    return {ConflictChoice::kOverwrite, {}};
}

void TfrmClientImportConflict::btnOKClick() {
    if (rdbCreate_->isChecked()) {
        // This tests the same text that Answer returns later. Without ExistingAccounts the code is
        // compared with an empty list.
        const NewCodeCheck check = CheckNewClientCode(
            txtRef_->text(),
            ExistingAccounts != nullptr ? *ExistingAccounts : std::vector<Account>{});
        if (check != NewCodeCheck::kAccepted) {
            const DialogMessage message = NewCodeMessage(check);
            gui::MessageBoxSingleton::Instance().Show(message.text, message.caption,
                                                      MB_ICONWARNING);
            // The dialog stays open with the typed code in place, so the user can correct it or
            // choose another option.
            return;
        }
    }
    // Closing goes through done because reject is overridden to do nothing.
    done(windows::mrOk);
}

}  // namespace corvane::app
