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
    // Owns the window; `progress` is what the window hands to the upload.
    FormBootLoaderAdaptor(std::unique_ptr<corvane::plugin::TfrmBootLoader> window,
                          QCoreApplication* application, QORWrapper::IProtocolLayer* protocol,
                          UploadProgressCallback progress);
    ~FormBootLoaderAdaptor() override;

    bool UploadProgress(int32_t packet, int32_t count) override;
    void Show() override;

    corvane::plugin::TfrmBootLoader* Window() const { return window_.get(); }

private:
    std::unique_ptr<corvane::plugin::TfrmBootLoader> window_;
    [[maybe_unused]] QCoreApplication* application_;
    QORWrapper::IProtocolLayer* protocol_;
};

// "Transferring Packet: 0 of 10 (10%)": the packet as passed, the percentage counting it as done.
// A count of 0 or less shows 0%.
QString UploadProgressText(int32_t packet, int32_t count);

}  // namespace FormAdaptors
