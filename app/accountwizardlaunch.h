// The main window's New and Edit actions run the account wizard through these, over the main
// window's database connection, audit trail and open account.
#pragma once

#include "abi/records.h"

class QWidget;

namespace corvane::app {

class TfrmMain;

// Runs the wizard in new mode; the caller has checked the user's key.
void RunNewAccountWizard(TfrmMain& main);
// Runs the wizard on the main window's open account; on OK the edited fields are copied back
// into it. Answers whether the wizard ended with OK.
bool RunEditAccountWizard(TfrmMain& main);
// The client list's New and Edit: the wizard over `owner`, in new mode or on a stored account
// (plain texts). Each answers whether the wizard ended with OK, having written the account.
bool RunNewAccountWizardOver(TfrmMain& main, QWidget* owner);
bool RunStoredAccountWizard(TfrmMain& main, QWidget* owner, const Account& account);

}  // namespace corvane::app
