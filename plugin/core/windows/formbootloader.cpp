/*
 * Lets the user pick a firmware file, checks it, and drives the protocol layer through bootloader
 * start and upload. Message texts live in hidden labels, found by object name or, for bootloader
 * codes, by number. The size label is working data as well as display: the begin handler tests it
 * and passes its number to the upload. Everything runs on one thread, so events are pumped between
 * the long steps, and a Cancel click arriving there sets a flag that the begin handler checks when
 * it resumes.
 */
#include "plugin/core/windows/formbootloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <limits>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/conversionerror.h"
#include "plugin/core/windows/bootloadertexts.h"
#include "plugin/core/windows/exceptiondisplay.h"

namespace corvane::plugin {

namespace {

struct HiddenText {
    const char* name;
    const char* text;  // null: composed below
};

// The two null entries are multi-line texts, which BuildForm fills in once their labels exist.
// Names must match those used in the lookups below, since a lookup with at() throws on an unknown
// name.
constexpr HiddenText kHiddenTexts[] = {
    {"lblBootloadInvalidFileMsg", "Invalid File Selected for Bootload."},
    {"lblBootloadInvalidFileTitleMsg", "Invalid File"},
    {"lblBootloadNotAvailableMsg", nullptr},
    {"lblBootloadFlashNotAvailableMsg", "Access Error - Program Flash option not available."},
    {"lblBootloadCannotStartMsg", "Access Error - Start Firmware Download option not available."},
    {"lblBootloadTransferErrorMsg",
     "Transfer Error - The firmware transfer did not complete successfully"},
    {"lblBootloadErrorMsg", "Bootload Error"},
    {"lblBootloadErrorResetMsg", "Error: Reset Panel"},
    {"lblBootloadSuccessfulTitleMsg", "Bootload Successful: Reset panel"},
    {"lblBootloadSuccessfulMsg", nullptr},
    {"lblBootloaderInitBootloaderTxt", "Initialising Bootloader..."},
    {"lblBootloaderUpFirmwareTxt", "Uploading Firmware..."},
    {"lblBootloaderCancelledTxt", "Cancelled"},
};

// The bootloader codes that have an explanation.
constexpr std::pair<int32_t, const char*> kErrorLabels[] = {
    {-1, "lblBootloadNotAvailableMsg"},
    {-2, "lblBootloadFlashNotAvailableMsg"},
    {-3, "lblBootloadCannotStartMsg"},
    {-4, "lblBootloadTransferErrorMsg"},
};

// Without a protocol layer the bootloader cannot be reached: as if it did not answer.
constexpr int32_t kNoBootloader = -1;

void ProcessEvents() {
    QCoreApplication::processEvents();
}

// Refuses text that is not entirely a decimal number within 32 bits: an empty string, "12x" and
// "2147483648" all throw instead of yielding 0.
int32_t StrictToInt(const QString& text) {
    bool ok = false;
    const int32_t value = text.toInt(&ok, 10);
    if (!ok) {
        throw ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    }
    return value;
}

int32_t ShowBox(const QString& text, const QString& caption, uint32_t flags) {
    return corvane::gui::MessageBoxSingleton::Instance().Show(text, caption, flags);
}

// The default chooser. A dismissed dialog and an empty selection both give an empty string, which
// the caller takes as no choice.
QString RunOpenDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) {
        return QString();
    }
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

TfrmBootLoader::TfrmBootLoader(QWidget* owner) : QDialog(owner), chooser_(&RunOpenDialog) {
    // Must come first: the error table below points at labels that BuildForm creates and
    // registers.
    BuildForm();
    CancelBootloadBtn_->setText(QStringLiteral("Cancel"));
    for (const auto& [code, name] : kErrorLabels) {
        errors_[code] = texts_.at(QString::fromLatin1(name));
    }
}

// The dialog owns the label as its Qt parent; texts_ only indexes it by object name, so a repeated
// name would replace the earlier entry.
QLabel* TfrmBootLoader::HiddenLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setVisible(false);
    texts_[label->objectName()] = label;
    return label;
}

void TfrmBootLoader::BuildForm() {
    setObjectName(QStringLiteral("frmBootLoader"));
    setWindowTitle(QStringLiteral("V90 Panel Bootloader"));
    setFixedSize(501, 222);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* firmware = new QGroupBox(QStringLiteral("Bootload Firmware:"), this);
    firmware->setObjectName(QStringLiteral("BootloadFWGrp"));
    firmware->setGeometry(8, 8, 485, 80);
    auto* pathLabel = new QLabel(QStringLiteral("Firmware Path:"), firmware);
    pathLabel->setObjectName(QStringLiteral("lblBootloaderFirmwarePath"));
    pathLabel->setGeometry(10, 22, 90, 20);
    txtFirmwareFile_ = new QLineEdit(firmware);
    txtFirmwareFile_->setObjectName(QStringLiteral("txtFirmwareFile"));
    txtFirmwareFile_->setGeometry(100, 20, 300, 24);
    FileOpenBtn_ = new QPushButton(QStringLiteral("Open"), firmware);
    FileOpenBtn_->setObjectName(QStringLiteral("FileOpenBtn"));
    FileOpenBtn_->setAutoDefault(false);
    FileOpenBtn_->setGeometry(406, 19, 70, 26);
    auto* sizeLabel = new QLabel(QStringLiteral("File Size:"), firmware);
    sizeLabel->setObjectName(QStringLiteral("lblFileSizeLabel"));
    sizeLabel->setGeometry(10, 50, 90, 20);
    lblFileSize_ = new QLabel(QStringLiteral("0"), firmware);
    lblFileSize_->setObjectName(QStringLiteral("lblFileSize"));
    lblFileSize_->setGeometry(100, 50, 200, 20);

    auto* status = new QGroupBox(QStringLiteral("Bootload Status:"), this);
    status->setObjectName(QStringLiteral("BootloadStatusGrp"));
    status->setGeometry(8, 94, 485, 80);
    BootloadProgress_ = new QProgressBar(status);
    BootloadProgress_->setObjectName(QStringLiteral("BootloadProgress"));
    BootloadProgress_->setGeometry(10, 22, 465, 20);
    BootloadProgress_->setValue(0);
    lblStatus_ = new QLabel(QStringLiteral("Ready"), status);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setGeometry(10, 50, 465, 20);

    BeginBootloadBtn_ = new QPushButton(QStringLiteral("Begin Bootload"), this);
    BeginBootloadBtn_->setObjectName(QStringLiteral("BeginBootloadBtn"));
    BeginBootloadBtn_->setAutoDefault(false);
    BeginBootloadBtn_->setGeometry(300, 184, 100, 28);
    CancelBootloadBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBootloadBtn_->setObjectName(QStringLiteral("CancelBootloadBtn"));
    CancelBootloadBtn_->setAutoDefault(false);
    CancelBootloadBtn_->setGeometry(410, 184, 83, 28);

    for (const HiddenText& text : kHiddenTexts) {
        HiddenLabel(text.name, text.text != nullptr ? QString::fromLatin1(text.text) : QString());
    }
    // Both labels were created empty by the loop above, so these calls have to follow it.
    texts_.at(QStringLiteral("lblBootloadNotAvailableMsg"))->setText(BootloadNotAvailableText());
    texts_.at(QStringLiteral("lblBootloadSuccessfulMsg"))->setText(BootloadSuccessfulText());

    // The open and begin handlers may throw, and an exception must not travel through Qt's event
    // dispatch, so both run inside the reporting wrapper.
    connect(FileOpenBtn_, &QPushButton::clicked, this,
            [this] { RunReportingExceptions([&] { FileOpenBtnClick(); }); });
    connect(BeginBootloadBtn_, &QPushButton::clicked, this,
            [this] { RunReportingExceptions([&] { BeginBootloadBtnClick(); }); });
    connect(CancelBootloadBtn_, &QPushButton::clicked, this, [this] { CancelBootloadBtnClick(); });
}

void TfrmBootLoader::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button's key.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Goes through the button, so Escape and a mouse click share one handler and a disabled
        // button blocks both. The event is consumed either way, which keeps QDialog from rejecting
        // the dialog by itself.
        if (CancelBootloadBtn_->isEnabled()) {
            CancelBootloadBtn_->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

QFileDialog& TfrmBootLoader::OpenDialog() {
    // Built at the first Open and kept, so it comes back where the user left it.
    if (dlgOpen_ == nullptr) {
        dlgOpen_ = new QFileDialog(this);
        dlgOpen_->setObjectName(QStringLiteral("dlgOpen"));
        dlgOpen_->setFileMode(QFileDialog::ExistingFile);
        dlgOpen_->setAcceptMode(QFileDialog::AcceptOpen);
        dlgOpen_->setOption(QFileDialog::DontUseNativeDialog);
        dlgOpen_->setNameFilter(QString::fromLatin1(kFirmwareFileFilter));
    }
    return *dlgOpen_;
}

// Shows the chooser and records the picked file's path and size. With nothing chosen, the earlier
// path, size and progress range stay as they were. The process's current directory is saved first
// and put back afterwards, in case the chooser changed it.
void TfrmBootLoader::FileOpenBtnClick() {
    const QString directory = QDir::currentPath();
    {
        const QString path = chooser_(OpenDialog());
        if (!path.isEmpty()) {
            // A file that cannot be read counts as empty: Begin Bootload refuses it.
            qint64 size = 0;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                size = file.size();
                file.close();
            }
            // The begin handler reads this text back: "0" means there is no usable file.
            lblFileSize_->setText(QString::number(size));
            txtFirmwareFile_->setText(path);
            // A zero maximum would turn the bar into a busy indicator.
            if (size > 0) {
                // The bar's range is an int, so larger sizes are capped: 3000000000 bytes gives a
                // maximum of 2147483647 instead of a wrapped value.
                BootloadProgress_->setMaximum(
                    int(std::min<qint64>(size, std::numeric_limits<int>::max())));
            }
        }
    }
    QDir::setCurrent(directory);
}

// Both arguments are object names of hidden labels, not the texts to show.
void TfrmBootLoader::Warn(const char* textLabel, const char* captionLabel) {
    ShowBox(texts_.at(QString::fromLatin1(textLabel))->text(),
            texts_.at(QString::fromLatin1(captionLabel))->text(), MB_ICONWARNING | MB_OK);
}

void TfrmBootLoader::SetWorking(bool working) {
    // Cancel stays usable during the upload: it is how the user stops it.
    BeginBootloadBtn_->setEnabled(!working);
    FileOpenBtn_->setEnabled(!working);
    txtFirmwareFile_->setEnabled(!working);
}

// Validates the file, starts the panel's bootloader, then uploads. The refusals come before the
// controls are locked and before the protocol layer is called, so they need no undoing. After
// that, the outcome goes to the status line, in some cases with a message box, and the controls
// are unlocked on normal and exceptional exits alike.
void TfrmBootLoader::BeginBootloadBtnClick() {
    // An earlier successful upload leaves the caption at "Close"; a new run needs it back.
    CancelBootloadBtn_->setText(QStringLiteral("Cancel"));
    if (lblFileSize_->text() == QLatin1String("0")) {
        Warn("lblBootloadInvalidFileMsg", "lblBootloadInvalidFileTitleMsg");
        return;
    }
    // The comparison is case-sensitive: "panel.enc" passes and "panel.ENC" is refused.
    if (!txtFirmwareFile_->text().endsWith(QLatin1String("enc"), Qt::CaseSensitive)) {
        Warn("lblBootloadInvalidFileMsg", "lblBootloadInvalidFileTitleMsg");
        return;
    }
    // Measured again before the panel is touched: the path may have been edited, or the file
    // replaced, since it was picked, and the upload sends exactly the size given.
    const QFileInfo chosen(txtFirmwareFile_->text());
    // The upper limit is needed because the size is later parsed as a 32-bit integer and also sets
    // the bar's int range: 2147483648 bytes is refused here instead of failing after the
    // bootloader has started.
    if (!chosen.isFile() || chosen.size() <= 0 ||
        chosen.size() > std::numeric_limits<int32_t>::max()) {
        Warn("lblBootloadInvalidFileMsg", "lblBootloadInvalidFileTitleMsg");
        return;
    }
    // Must be refreshed before the upload, which takes its byte count from this label.
    lblFileSize_->setText(QString::number(chosen.size()));
    BootloadProgress_->setMaximum(int(chosen.size()));
    auto text = [this](const char* name) { return texts_.at(QString::fromLatin1(name))->text(); };

    lblStatus_->setText(text("lblBootloaderInitBootloaderTxt"));
    // Cleared before events are first pumped, so a Cancel click handled from here on is not lost.
    cancelled_ = false;
    SetWorking(true);
    try {
        // Lets the new status text appear and handles waiting clicks before the call below holds
        // the thread.
        ProcessEvents();
        // Without a protocol layer the code is -1, which leads to the not-available message. The
        // upload is reached only with code 0, so protocol_ is not null there.
        const int32_t code =
            protocol_ != nullptr ? protocol_->InitialiseBootloader() : kNoBootloader;
        ProcessEvents();
        if (code != 0) {
            // A code without an entry, such as -7, shows no box but still sets the reset message
            // in the status line.
            const auto found = errors_.find(code);
            if (found != errors_.end()) {
                ShowBox(found->second->text(), text("lblBootloadErrorMsg"), MB_ICONERROR | MB_OK);
            }
            lblStatus_->setText(text("lblBootloadErrorResetMsg"));
        } else if (!cancelled_) {
            // Reached only if no Cancel was handled while the bootloader was starting; otherwise
            // the upload is skipped and the status keeps the text set by the cancel handler.
            lblStatus_->setText(text("lblBootloaderUpFirmwareTxt"));
            ProcessEvents();
            // Held in a named variable so that the pointer from constData() stays valid for the
            // whole upload call.
            const QByteArray path = QFile::encodeName(txtFirmwareFile_->text());
            // Only the low byte of the result decides: 1 counts as sent, while 0 and 256 count as
            // not sent.
            const bool sent = (protocol_->UploadFirmware(
                                   path.constData(), StrictToInt(lblFileSize_->text()), progress_) &
                               0xFF) != 0;
            // A completed upload is reported as successful even if Cancel was pressed meanwhile. A
            // failed one is reported only when the user did not cancel, since stopping is then the
            // expected outcome.
            if (sent) {
                ProcessEvents();
                lblStatus_->setText(text("lblBootloadSuccessfulTitleMsg"));
                ShowBox(text("lblBootloadSuccessfulMsg"), text("lblBootloadSuccessfulTitleMsg"),
                        MB_ICONINFORMATION | MB_OK);
                CancelBootloadBtn_->setText(QStringLiteral("Close"));
            } else if (!cancelled_) {
                ProcessEvents();
                ShowBox(text("lblBootloadTransferErrorMsg"), text("lblBootloadErrorMsg"),
                        MB_ICONERROR | MB_OK);
                lblStatus_->setText(text("lblBootloadErrorMsg"));
            }
        }
    } catch (...) {
        // Unlocks the controls before passing the exception on, or the window would stay unusable
        // behind the error box.
        SetWorking(false);
        throw;
    }
    SetWorking(false);
}

void TfrmBootLoader::reject() {
    CancelBootloadBtnClick();
}

// Also serves the close box and the button when it reads "Close". done() hides the dialog without
// destroying it, so the widgets can still be updated afterwards. The result is Accepted even for a
// cancel, so callers cannot tell from it that the user cancelled. When this runs from events
// pumped during an upload, the begin handler is still on the stack, and exec() returns only after
// that handler has finished.
void TfrmBootLoader::CancelBootloadBtnClick() {
    done(QDialog::Accepted);
    cancelled_ = true;
    lblStatus_->setText(texts_.at(QStringLiteral("lblBootloaderCancelledTxt"))->text());
    BootloadProgress_->setValue(0);
}

}  // namespace corvane::plugin
