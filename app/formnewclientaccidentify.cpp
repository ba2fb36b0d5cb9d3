// Panel identification from the account wizard: the connection dialog, the status window and
// the worker, whose result selects the wizard's panel type, firmware and hardware.
#include <QComboBox>
#include <QCoreApplication>
#include <atomic>
#include <thread>

#include "app/formconnect.h"
#include "app/formconnectstatus.h"
#include "app/formnewclientacc.h"
#include "common/gui/guithread.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"

namespace corvane::app {
namespace {

constexpr platform::Milliseconds kIdentifyPoll{50};

}  // namespace

void TfrmNewClientAccount::btnNewClientAccountIdentifyPanelClick() {
    TfrmConnect dialog(this, SerialPortNames());
    for (const char* kind : {kModemConnection, kDirectConnection, kNuboConnection}) {
        dialog.cbxDeviceList->addItem(QLatin1String(kind));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    IdentificationLink link;
    link.kind = dialog.cbxDeviceList->currentText();
    link.port = dialog.cbxPortList->currentText();
    link.telephone = txtPanelTelNo->text();
    link.doubleDialRings = dialog.chkDoubleDial->isChecked() ? dialog.spnNumRings->value() : 0;
    link.installerCode = txtInstallerCode->text();
    link.downloadCode = chkBackwardCompatibleDwnloadCode->isChecked()
                            ? Reversed(txtDownloadCode->text())
                            : txtDownloadCode->text();
    PanelIdentificationRequest request;
    if (!PrepareIdentification(link, request)) {
        Show(QLatin1String(kIdentifyTelephoneText), QLatin1String(kIdentifyTelephoneCaption),
             MB_ICONWARNING);
        return;
    }
    TfrmConnectStatus status(this);
    status.lblStatus->setText(QLatin1String(kIdentifyStatusText));
    status.imgID->setVisible(true);
    status.show();

    IdentificationServices services;
    services.createPlugin = services_.createPlugin;
    services.clock = services_.clock;
    services.candidates = services_.identificationCandidates;
    // The worker's box and its closing of the plug-ins' windows are carried to this thread, which
    // keeps processing events below until the worker has ended.
    services.showMessage = [](const QString& text, const QString& caption, uint32_t flags) {
        gui::MessageBoxSingleton::Instance().Show(text, caption, flags);
    };
    services.runOnGuiThread = &gui::RunOnGuiThread;
    std::atomic<bool> ended{false};
    std::thread worker([&request, &services, &ended] {
        IdentifyPanelThread(request, services);
        ended = true;
    });
    // The worker uses the request on this stack: nothing leaves before it has ended.
    struct Joiner {
        std::thread& thread;
        ~Joiner() {
            if (thread.joinable()) {
                thread.join();
            }
        }
    } joiner{worker};
    while (!ended) {
        QCoreApplication::processEvents();
        services_.clock->Pause(kIdentifyPoll);
        if (status.cancelled) {
            request.cancelled = true;
        }
    }
    worker.join();
    status.hide();

    if (request.identified) {
        const auto select = [](QComboBox* box, const std::string& text) {
            box->setCurrentIndex(box->findText(QString::fromStdString(text), Qt::MatchFixedString));
        };
        select(cbxPanelType, request.modelText);
        cbxPanelTypeChange();
        select(cbxFirmware, request.firmwareText);
        if (cbxFirmware->currentIndex() < 0) {
            // A list that shows the version without the placeholder.
            QStringList shown;
            for (int i = 0; i < cbxFirmware->count(); ++i) {
                shown << cbxFirmware->itemText(i);
            }
            cbxFirmware->setCurrentIndex(FirmwareEntryFor(
                shown, StoredFirmwareText(QString::fromStdString(request.firmwareText))));
        }
        cbxFirmwareChange();
        if (cbxHardware->count() == 1) {
            cbxHardware->setCurrentIndex(0);
        } else {
            select(cbxHardware, request.hardwareText);
        }
    } else if (!request.cancelled) {
        Show(QLatin1String(kIdentifyFailedText), QLatin1String(kIdentifyFailedCaption),
             MB_ICONWARNING);
    }
}

}  // namespace corvane::app
