// The audit trail of the main window: one ActionLog line per start-up, shutdown, login and
// operation, stamped with the logged-in user and the day (no time).
#pragma once

#include <QString>
#include <cstdint>

#include "abi/records.h"
#include "common/core/formatsettings.h"
#include "common/platform/clock.h"
#include "database/actionloghandler.h"

namespace corvane::app {

inline constexpr int32_t kSystemLine = 0;
inline constexpr int32_t kUserLine = 1;

// Writes one line through `log` (absent: nothing is written). The date is the clock's day in the
// short date format of `formats`. A failed insert is not reported: it leaves only the handler's
// last-error text. Texts longer than the Description field are cut there.
void LogAction(database::CActionLogHandler* log, int64_t userSeq,
               const common::FormatSettings& formats, platform::Clock& clock, int32_t type,
               const QString& text);

// The text of a user line about the open account: the operation's message, the account's Seq in
// decimal, "|", its code, "|" and the client's name. The card and hub lines have a blank before
// the first bar (`spacedBar`).
QString AccountAuditText(const QString& message, const Account& account, bool spacedBar = false);

// Runs one plug-in transfer; when it throws, `logFailure` writes the transfer's line before the
// exception passes on, so a failed transfer leaves its trace too.
template <typename Transfer, typename LogFailure>
auto LoggingFailure(Transfer&& transfer, LogFailure&& logFailure) {
    try {
        return transfer();
    } catch (...) {
        logFailure();
        throw;
    }
}

// The line of a card or hub transfer that answered `result`: " CANCELLED!" at its end when the
// user cancelled it, `failedMark` when it did not run.
QString TransferAuditText(const char* message, bool spacedBar, const Account& account,
                          uint8_t result, const char* failedMark = "");

}  // namespace corvane::app
