/*
 * Composes the texts of audit lines and writes such lines to the action log. TransferAuditText
 * extends the text of AccountAuditText by the transfer's outcome; neither writes anything, which
 * is left to LogAction.
 */
#include "app/audittrail.h"

#include <QDateTime>

#include "abi/guiplugin.h"
#include "common/core/datetimeformat.h"
#include "database/qfieldtext.h"

namespace corvane::app {
namespace {

using database::FieldQString;

}  // namespace

void LogAction(database::CActionLogHandler* log, int64_t userSeq,
               const common::FormatSettings& formats, platform::Clock& clock, int32_t type,
               const QString& text) {
    if (log == nullptr) {
        return;
    }
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.WallNow().time_since_epoch());
    // The day is taken in local time, so near midnight it can differ from the UTC day.
    const QDate day = QDateTime::fromMSecsSinceEpoch(sinceEpoch.count()).toLocalTime().date();
    // Both byte arrays are named so that their pointers stay valid through AddEntry.
    const QByteArray description = text.toUtf8();
    const QByteArray occured = common::DateToStr(day, formats).toUtf8();
    log->AddEntry(description.constData(), userSeq, occured.constData(), type);
}

// With message "Open ", Seq 12, code A1 and name Shop this gives "Open 12|A1|Shop", or "Open 12
// |A1|Shop" with spacedBar.
QString AccountAuditText(const QString& message, const Account& account, bool spacedBar) {
    return message + QString::number(account.Seq) + QLatin1String(spacedBar ? " |" : "|") +
           FieldQString(account.Code) + QLatin1Char('|') + FieldQString(account.Name);
}

QString TransferAuditText(const char* message, bool spacedBar, const Account& account,
                          uint8_t result, const char* failedMark) {
    QString text = AccountAuditText(QLatin1String(message), account, spacedBar);
    if (result == GUI_TRANSFER_CANCELLED) {
        text += QLatin1String(" CANCELLED!");
    } else if (result != GUI_TRANSFER_DONE) {
        text += QLatin1String(failedMark);
    }
    return text;
}

}  // namespace corvane::app
