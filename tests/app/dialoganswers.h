// Answers to the main window's dialogs that many tests give alike: the login of the generated
// database's admin, and the connection dialog set to the direct link on a given port.
#pragma once

#include <QComboBox>
#include <QString>

#include "tests/app/appdatabase.h"
#include "tests/kit/modaldialogdriver.h"

namespace corvane::app::testing {

// Queues the answer to the next login window: the admin's name and password, then OK.
inline void ExpectAdminLogin(testkit::ModalDialogDriver& dialogs) {
    dialogs.Expect([](QWidget* dialog) {
        testkit::ModalDialogDriver::SetLineEdit(dialog, "txtUsername", "admin");
        testkit::ModalDialogDriver::SetLineEdit(dialog, "txtPassword", kAdminPassword);
        testkit::ModalDialogDriver::ClickButton(dialog, "btnLoginOk");
    });
}

// Queues the answer to the next connection dialog: the direct link on `port`, then Connect.
inline void ExpectDirectConnection(testkit::ModalDialogDriver& dialogs, const QString& port) {
    dialogs.Expect([port](QWidget* dialog) {
        auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
        kinds->setCurrentIndex(kinds->findText("Direct Connection"));
        dialog->findChild<QComboBox*>("cbxPortList")->setEditText(port);
        testkit::ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
    });
}

}  // namespace corvane::app::testing
