/*
 * Builds the event-log adaptor around a new M350 log window and gives the window a reader that
 * fetches the log through the module's shared objects.
 */
#include "plugin/m350/m350eventlog.h"

#include "plugin/core/adaptors/m35xeventlogadaptor.h"
#include "plugin/core/adaptors/m35xeventlogreceive.h"
#include "plugin/core/adaptors/pluginmodule.h"
#include "plugin/m350/m350module.h"

namespace corvane::plugin::m350 {

std::unique_ptr<IEventLogForm> MakeM350EventLog(platform::Clock& clock) {
    auto adaptor = std::make_unique<FormAdaptors::M35xEventLogAdaptor>(
        std::make_unique<eventlog::TfrmEventLogM350>(clock), kEventLogPanelRecordSize,
        kEventLogAccessRecordSize);
    FormAdaptors::M35xEventLogAdaptor* eventLog = adaptor.get();
    // The adaptor owns the window, so the reader never outlives it.
    eventLog->Window().SetReader([eventLog] {
        // The context and the authentication time are gathered at each read, not when the window
        // is made, so a read uses the module's present GUI manager, protocol layer and download
        // time.
        const M35xLogReadContext context{Module().gui.get(), Module().protocol.get(),
                                         TransferProgressCallback};
        return ReadEventLogM350(context, eventLog, AuthenticationDateTime(DownloadTime()))
                   ? eventlog::kLogReadDone
                   : eventlog::kLogReadFailed;
    });
    return adaptor;
}

}  // namespace corvane::plugin::m350
