/*
 * Builds the event-log manager and gives its window a reader that runs one log read on demand.
 * Each read collects the module's current GUI and protocol layer, then passes them on with an
 * armed-panel check, the last authentication time and the module clock. The reader looks these up
 * when called, so it depends on the module state at that moment and not at start-up.
 */
#include "plugin/m355/m355eventlog.h"

#include "common/platform/clock.h"
#include "plugin/core/adaptors/m35xeventlogadaptor.h"
#include "plugin/core/adaptors/m35xeventlogreceive.h"
#include "plugin/core/adaptors/pluginmodule.h"
#include "plugin/m355/m355module.h"
#include "plugin/m355/m355transfers.h"

namespace corvane::plugin::m355 {

namespace {

constexpr int32_t kPanelRecordSize = 6;
constexpr int32_t kAccessRecordSize = 10;

}  // namespace

std::unique_ptr<IEventLogForm> MakeM355EventLog(const GUIInitRecord& /*record*/) {
    auto adaptor = std::make_unique<FormAdaptors::M35xEventLogAdaptor>(
        std::make_unique<eventlog::TfrmEventLogM355>(platform::ModuleClock()), kPanelRecordSize,
        kAccessRecordSize);
    // The raw pointer is taken before ownership goes to the caller. Moving the unique_ptr leaves
    // the object in place, so the captured pointer stays valid.
    FormAdaptors::M35xEventLogAdaptor* eventLog = adaptor.get();
    // The adaptor owns the window, so the reader never outlives it.
    eventLog->Window().SetReader([eventLog] {
        const M35xLogReadContext context{Module().gui.get(), Module().protocol.get(),
                                         TransferProgressCallback};
        // With no protocol layer this answers false, which means "not refused", and
        // RefuseIfPanelArmed is not called on a null pointer.
        const auto refuseIfArmed = [] {
            return Module().protocol != nullptr && RefuseIfPanelArmed(*Module().protocol, false);
        };
        return ReceivePanelEventLogM355(context, eventLog,
                                        AuthenticationDateTime(AuthenticationTime()), refuseIfArmed,
                                        platform::ModuleClock());
    });
    return adaptor;
}

}  // namespace corvane::plugin::m355
