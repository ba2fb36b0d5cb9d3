// The main window's New and Edit actions run the account wizard through these, over the main
// window's database connection, audit trail and open account.
#pragma once

namespace corvane::app {

class TfrmMain;

// Runs the wizard in new mode; the caller has checked the user's key.
void RunNewAccountWizard(TfrmMain& main);
// Runs the wizard on the main window's open account; on OK the edited fields are copied back
// into it. Answers whether the wizard ended with OK.
bool RunEditAccountWizard(TfrmMain& main);

}  // namespace corvane::app
