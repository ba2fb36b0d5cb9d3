// The account wizard's first page filled as a user fills it, for the road tests that make their
// account in the wizard.
#pragma once

#include <QString>
#include <QWidget>

#include "app/formnewclientacc.h"
#include "tests/kit/modaldialogdriver.h"

namespace corvane::app::testing {

struct WizardDetails {
    const char* panelType;
    const char* firmware;
    const char* installer;
    const char* download;
    const char* link;
    bool backwardCompatible = false;
};

// Types the client's ref and name, the codes and a panel telephone number, and chooses the panel
// type, firmware, first hardware and the link, as a user does.
inline void FillClientDetails(QWidget* dialog, const WizardDetails& details) {
    using testkit::ModalDialogDriver;
    auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
    if (wizard == nullptr) {
        return;
    }
    ModalDialogDriver::SetLineEdit(dialog, "txtCode", "R-1");
    ModalDialogDriver::SetLineEdit(dialog, "txtName", "Road Client");
    ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", details.installer);
    ModalDialogDriver::SetLineEdit(dialog, "txtDownloadCode", details.download);
    ModalDialogDriver::SetLineEdit(dialog, "txtPanelTelNo", "0123456789");
    wizard->cbxPanelType->setCurrentIndex(
        wizard->cbxPanelType->findText(QString::fromLatin1(details.panelType)));
    wizard->cbxPanelTypeChange();
    wizard->cbxFirmware->setCurrentIndex(
        wizard->cbxFirmware->findText(QString::fromLatin1(details.firmware)));
    wizard->cbxFirmwareChange();
    wizard->cbxHardware->setCurrentIndex(0);
    wizard->cbxDefaultConnection->setCurrentIndex(
        wizard->cbxDefaultConnection->findText(QString::fromLatin1(details.link)));
    wizard->chkBackwardCompatibleDwnloadCode->setChecked(details.backwardCompatible);
}

}  // namespace corvane::app::testing
