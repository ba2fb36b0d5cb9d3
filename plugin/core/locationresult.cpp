/*
 * Turns two error results of the EEPROM data handler into warning boxes and shows nothing for
 * other values. The result passes through unchanged, so a caller can wrap a handler call and still
 * test its value.
 */
#include "plugin/core/locationresult.h"

#include "common/gui/messageboxsingleton.h"
#include "plugin/core/eepromdatahandler.h"

namespace corvane::plugin {

int32_t CheckLocationResult(int32_t result) {
    auto& box = gui::MessageBoxSingleton::Instance();
    if (result == CEepromDataHandler::kBufferTooSmall) {
        box.Show(QStringLiteral("Parsing buffer too small. Cannot fetch EEPROM Address data."),
                 QStringLiteral("Error"), MB_ICONWARNING);
    } else if (result == CEepromDataHandler::kNoRows) {
        box.Show(QStringLiteral("Location/EEPROM Address association failure."),
                 QStringLiteral("Error"), MB_ICONWARNING);
    }
    return result;
}

}  // namespace corvane::plugin
