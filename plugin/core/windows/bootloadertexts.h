// The bootloader window's composed texts, as the window's hidden labels hold them.
#pragma once

#include <QString>

namespace corvane::plugin {

// The three lines of the not-available error, joined by CR LF.
QString BootloadNotAvailableText();
// The fifteen lines of reset instructions after a successful upload, joined by CR LF.
QString BootloadSuccessfulText();

}  // namespace corvane::plugin
