/*
 * Keeps one upload window, built by the first Show and reused afterwards, and turns progress
 * reports into its bar, its text and a cancel answer.
 */
#include "plugin/core/adaptors/bootloaderadaptor.h"

#include <cmath>

namespace FormAdaptors {

FormBootLoaderAdaptor::FormBootLoaderAdaptor(QString title, QCoreApplication* application,
                                             QORWrapper::IProtocolLayer* protocol,
                                             UploadProgressCallback progress)
    : title_(std::move(title)),
      progress_(progress),
      application_(application),
      protocol_(protocol) {}

FormBootLoaderAdaptor::~FormBootLoaderAdaptor() = default;

QString UploadProgressText(int32_t packet, int32_t count) {
    int32_t percent = 0;
    if (count > 0) {
        // Rounds down: packet 1 of 3 gives 2 / 3, shown as 66%.
        percent = static_cast<int32_t>(
            std::floor(static_cast<float>(packet + 1) / static_cast<float>(count) * 100.0f));
    }
    return QStringLiteral("Transferring Packet: %1 of %2 (%3%)")
        .arg(packet)
        .arg(count)
        .arg(percent);
}

bool FormBootLoaderAdaptor::UploadProgress(int32_t packet, int32_t count) {
    if (window_ == nullptr) {
        return false;
    }
    window_->BootloadProgress()->setMaximum(count);
    window_->BootloadProgress()->setValue(packet + 1);
    window_->lblStatus()->setText(UploadProgressText(packet, count));
    // Lets a waiting click be handled before Cancelled() is read; the upload holds the GUI thread,
    // so without this the press would go unseen here.
    QCoreApplication::processEvents();
    return window_->Cancelled();
}

void FormBootLoaderAdaptor::Show() {
    if (window_ == nullptr) {
        window_ = std::make_unique<corvane::plugin::TfrmBootLoader>(nullptr);
        window_->setWindowTitle(title_);
        window_->SetProgressCallback(progress_);
    }
    // Set on each Show, while the title and the progress callback are given only when the window
    // is built.
    window_->SetProtocol(protocol_);
    window_->ShowModal();
}

}  // namespace FormAdaptors
