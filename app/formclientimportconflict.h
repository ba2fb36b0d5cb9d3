// The import conflict dialog: an incoming client whose code is already in the database, shown
// beside the existing one, and the user's choice to keep the existing client, overwrite it, or
// store the incoming one under a new code. It ends only through OK.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "abi/records.h"
#include "app/clienttransfer.h"

namespace corvane::app {

class TfrmClientImportConflict : public QDialog {
    Q_OBJECT
public:
    // Both accounts with their protected texts in clear.
    TfrmClientImportConflict(QWidget* owner, const Account& existing, const Account& incoming);

    // The accounts a new code is checked against (borrowed); none: any code that fits is taken.
    const std::vector<Account>* ExistingAccounts = nullptr;
    // The existing client is the open account: it cannot be overwritten.
    void SetOverwriteAllowed(bool allowed);

    int ShowModal() { return exec(); }
    // The choice, read after the dialog closed.
    ConflictAnswer Answer() const;

    void btnOKClick();

    QRadioButton* rdbKeep() const { return rdbKeep_; }
    QRadioButton* rdbOverwrite() const { return rdbOverwrite_; }
    QRadioButton* rdbCreate() const { return rdbCreate_; }
    QLineEdit* txtRef() const { return txtRef_; }
    QLabel* lblClientRef() const { return lblClientRef_; }

protected:
    // Escape and the window manager's close do nothing: a choice must be made.
    void reject() override {}

private:
    void OptionChanged();

    QRadioButton* rdbKeep_;
    QRadioButton* rdbOverwrite_;
    QRadioButton* rdbCreate_;
    QLabel* lblClientRef_;
    QLineEdit* txtRef_;
    QPushButton* btnOK_;
};

}  // namespace corvane::app
