// The modal window that uploads a firmware file to a directly connected panel: the user picks a
// file, the window puts the panel's bootloader into firmware download through the protocol layer
// and sends the file, showing the outcome. The upload runs on the GUI thread inside the protocol
// layer's call; its progress callback keeps the window alive and reads the cancel flag, and Cancel
// stays usable throughout. GUI thread only.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <functional>
#include <map>

#include "abi/protocol.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin {

// The chooser's filter: firmware files.
inline constexpr char kFirmwareFileFilter[] = "(*.enc)";

class TfrmBootLoader : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBootLoader(QWidget* owner);

    // The layer is not owned.
    void SetProtocol(QORWrapper::IProtocolLayer* protocol) { protocol_ = protocol; }
    // Handed to the upload; it reports each packet and answers whether to stop.
    void SetProgressCallback(UploadProgressCallback callback) { progress_ = callback; }
    bool Cancelled() const { return cancelled_; }

    // Runs the open dialog and answers the chosen path, empty when none was chosen. The default
    // shows the dialog modally; tests put their own in its place.
    using FileChooser = std::function<QString(QFileDialog& dialog)>;
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    int ShowModal() { return exec(); }

    void FileOpenBtnClick();
    // Raises what the protocol layer raises, after the controls are enabled again.
    void BeginBootloadBtnClick();
    void CancelBootloadBtnClick();
    // The close box cancels like the Cancel button, so an upload never goes on unseen.
    void reject() override;

    QLabel* lblStatus() const { return lblStatus_; }
    QProgressBar* BootloadProgress() const { return BootloadProgress_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildForm();
    // The file chooser, built when first needed.
    QFileDialog& OpenDialog();
    QLabel* HiddenLabel(const char* name, const QString& text);
    void SetWorking(bool working);
    void Warn(const char* textLabel, const char* captionLabel);

    QORWrapper::IProtocolLayer* protocol_ = nullptr;
    UploadProgressCallback progress_ = nullptr;
    bool cancelled_ = false;
    FileChooser chooser_;
    std::map<int32_t, QLabel*> errors_;

    QLineEdit* txtFirmwareFile_ = nullptr;
    QPushButton* FileOpenBtn_ = nullptr;
    QLabel* lblFileSize_ = nullptr;
    QProgressBar* BootloadProgress_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QPushButton* BeginBootloadBtn_ = nullptr;
    QPushButton* CancelBootloadBtn_ = nullptr;
    QFileDialog* dlgOpen_ = nullptr;
    std::map<QString, QLabel*> texts_;
};

}  // namespace corvane::plugin
