/*
 * Composes the bootloader window's two multi-line messages, the not-available error and the reset
 * instructions, from literal lines. Both functions hand their lines to one joining helper and
 * build a new string at each call, so no state is kept.
 */
#include "plugin/core/windows/bootloadertexts.h"

#include <QStringList>

namespace corvane::plugin {

namespace {

QString JoinLines(std::initializer_list<const char*> lines) {
    QStringList texts;
    for (const char* line : lines) {
        // Latin-1 turns each byte into one character, so the literals must stay within that set;
        // UTF-8 text would come out garbled.
        texts.append(QString::fromLatin1(line));
    }
    // The separator goes between lines only: three lines get two breaks and no trailing one. An
    // empty literal stays as a blank line.
    return texts.join(QStringLiteral("\r\n"));
}

}  // namespace

QString BootloadNotAvailableText() {
    return JoinLines({
        "Access Error - Bootload not available",
        " > Ensure that the alarm panel is correctly connected to the PC.",
        " > Reset the panel with the Bootload jumper (Labled: '''J3''') shorted.",
    });
}

QString BootloadSuccessfulText() {
    return JoinLines({
        "Bootload was successful, to complete the panel firmware upgrade ",
        "    please default the panel to its factory settings by following the",
        "    steps which follow:",
        "",
        "    > Power down the panel.",
        "    > Remove the bootload jumper (Labled: ''J3'') from the panel.",
        "    > Press and hold down \"Default\" switch on the panel ",
        "           while powering up the panel.",
        "    > Release the \"Default\" switch when ",
        "            the panel status LEDs begin to flash.",
        "",
        "After approximately 20 seconds you should see the keypad ",
        "LCD switch off and then come back on and it will inform you ",
        "that the keypad is unregistered (\"Unreg\") if the update was ",
        "successful.",
    });
}

}  // namespace corvane::plugin
