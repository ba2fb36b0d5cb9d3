// The firmware upload window behind the BootloadPanel export and the upload's progress reports.
// The upload runs on the GUI thread inside the window's handler, so the progress arrives there.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <memory>

#include "plugin/core/protocollayer.h"
#include "plugin/core/windows/formbootloader.h"

namespace FormAdaptors {

class IBootLoaderForm {
public:
    // Shows the packet, processes events and answers whether the user cancelled.
    virtual bool UploadProgress(int32_t packet, int32_t count) = 0;
    // Hands the window the protocol layer and shows it modally.
    virtual void Show() = 0;
    virtual ~IBootLoaderForm() = default;
};

class FormBootLoaderAdaptor final : public IBootLoaderForm {
public:
    // The window, titled `title`, is built when first shown and kept until the adaptor goes;
    // `progress` is what the window hands to the upload.
    FormBootLoaderAdaptor(QString title, QCoreApplication* application,
                          QORWrapper::IProtocolLayer* protocol, UploadProgressCallback progress);
    ~FormBootLoaderAdaptor() override;

    // Without a window there is no upload to report on: answers not cancelled.
    bool UploadProgress(int32_t packet, int32_t count) override;
    void Show() override;

    // Null until first shown.
    corvane::plugin::TfrmBootLoader* Window() const { return window_.get(); }

private:
    QString title_;
    UploadProgressCallback progress_;
    std::unique_ptr<corvane::plugin::TfrmBootLoader> window_;
    [[maybe_unused]] QCoreApplication* application_;
    QORWrapper::IProtocolLayer* protocol_;
};

// "Transferring Packet: 0 of 10 (10%)": the packet as passed, the percentage counting it as done.
// A count of 0 or less shows 0%.
QString UploadProgressText(int32_t packet, int32_t count);

}  // namespace FormAdaptors
