/*
 * Builds the list texts for Contact ID report codes and converts between a two-digit hexadecimal
 * code and a list item. ContactIdItems derives each code from the place of its description in the
 * table and puts Default in front and Custom at the end. ContactIdItemFor finds the index for a
 * code and relies on that layout, while ContactIdCodeOf reads the code back from an item's text.
 * They share just the constant texts.
 */
#include "plugin/pages/reportcodes/contactidcodes.h"

namespace corvane::plugin::pages {

namespace {

// The first list item, and also what ContactIdCodeOf compares with, so list and comparison stay
// alike when the wording changes.
const QString kDefault = QStringLiteral("Default");
// The last list item, which stands for any code the list does not name.
const QString kCustom = QStringLiteral("Custom");

// Descriptions of codes 01 to E1, in code order.
constexpr const char* kDescriptions[] = {
    "Medical Zone",
    "Personal Emergency Zone",
    "Fail to report in Zone",
    "Fire Zone",
    "Smoke Zone",
    "Combustion Zone",
    "Water flow Zone",
    "Heat Zone",
    "Pull Station Zone",
    "Duct Zone",
    "Flame Zone",
    "Near Alarm Zone",
    "Panic Zone",
    "Duress User",
    "Silent Zone",
    "Audible Zone",
    "Duress – Access granted Zone",
    "Duress – Egress granted Zone",
    "Burglary Zone",
    "Perimeter Zone",
    "Interior Zone",
    "24 Hour (Safe) Zone",
    "Entry/Exit Zone",
    "Day/night Zone",
    "Outdoor Zone",
    "Tamper Zone",
    "Near alarm Zone",
    "Intrusion Verifier Zone",
    "General Alarm Zone",
    "Polling loop open Zone",
    "Polling loop short Zone",
    "Expansion module failure Zone",
    "Sensor tamper Zone",
    "Expansion module tamper Zone",
    "Silent Burglary Zone",
    "Sensor Supervision Failure Zone",
    "24 Hour Non-Burglary Zone",
    "Gas detected Zone",
    "Refrigeration Zone",
    "Loss of heat Zone",
    "Water Leakage Zone",
    "Foil Break Zone",
    "Day Trouble Zone",
    "Low bottled gas level Zone",
    "High temp Zone",
    "Low temp Zone",
    "Loss of air flow Zone",
    "Carbon Monoxide detected Zone",
    "Tank level Zone",
    "Fire Supervisory Zone",
    "Low water pressure Zone",
    "Low CO2 Zone",
    "Gate valve sensor Zone",
    "Low water level Zone",
    "Pump activated Zone",
    "Pump failure Zone",
    "System Trouble Zone",
    "AC Loss Zone",
    "Low system battery Zone",
    "RAM Checksum bad Zone",
    "ROM checksum bad Zone",
    "System reset Zone",
    "Panel programming changed Zone",
    "Self- test failure Zone",
    "System shutdown Zone",
    "Battery test failure Zone",
    "Ground fault Zone",
    "Battery Missing/Dead Zone",
    "Power Supply Overcurrent Zone",
    "Engineer Reset User",
    "Sounder/Relay Zone",
    "Bell 1 Zone",
    "Bell 2 Zone",
    "Alarm relay Zone",
    "Trouble relay Zone",
    "Reversing relay Zone",
    "Notification Appliance Ckt. # 3 Zone",
    "Notification Appliance Ckt. #4 Zone",
    "System Peripheral trouble Zone",
    "Polling loop open Zone",
    "Polling loop short Zone",
    "Expansion module failure Zone",
    "Repeater failure Zone",
    "Local printer out of paper Zone",
    "Local printer failure Zone",
    "Exp. Module DC Loss Zone",
    "Exp. Module Low Batt. Zone",
    "Exp. Module Reset Zone",
    "Exp. Module Tamper Zone",
    "Exp. Module AC Loss Zone",
    "Exp. Module self-test fail Zone",
    "RF Receiver Jam Detect Zone",
    "Communication trouble Zone",
    "Telco 1 fault Zone",
    "Telco 2 fault Zone",
    "Long Range Radio xmitter fault Zone",
    "Failure to communicate event Zone",
    "Loss of Radio supervision Zone",
    "Loss of central polling Zone",
    "Long Range Radio VSWR problem Zone",
    "Protection loop Zone",
    "Protection loop open Zone",
    "Protection loop short Zone",
    "Fire trouble Zone",
    "Exit error alarm (zone) Zone",
    "Panic zone trouble Zone",
    "Hold-up zone trouble Zone",
    "Swinger Trouble Zone",
    "Cross-zone Trouble Zone",
    "Sensor trouble Zone",
    "Loss of supervision - RF Zone",
    "Loss of supervision - RPM Zone",
    "Sensor tamper Zone",
    "RF low battery Zone",
    "Smoke detector Hi sensitivity Zone",
    "Smoke detector Low sensitivity Zone",
    "Intrusion detector Hi sensitivity Zone",
    "Intrusion detector Low sensitivity Zone",
    "Sensor self-test failure Zone",
    "Sensor Watch trouble Zone",
    "Drift Compensation Error Zone",
    "Maintenance Alert Zone",
    "Open/Close User",
    "O/C by user User",
    "Group O/C User",
    "Automatic O/C User",
    "Late to O/C (Note: use 453, 454 instead ) User",
    "Deferred O/C (Obsolete- do not use ) User",
    "Cancel User",
    "Remote arm/disarm User",
    "Quick arm User",
    "Keyswitch O/C User",
    "Armed STAY User",
    "Keyswitch Armed STAY User",
    "Exception O/C User",
    "Early O/C User",
    "Late O/C User",
    "Failed to Open User",
    "Failed to Close User",
    "Auto-arm Failed User",
    "Partial Arm User",
    "Exit Error (user) User",
    "User on Premises User",
    "Recent Close User",
    "Wrong Code Entry Zone",
    "Legal Code Entry User",
    "Re-arm after Alarm User",
    "Auto-arm Time Extended User",
    "Panic Alarm Reset Zone",
    "Service On/Off Premises User",
    "Callback request made User",
    "Successful download/access User",
    "Unsuccessful access User",
    "System shutdown command received User",
    "Dialer shutdown command received U s e r",
    "Successful Upload Zone",
    "Access denied User",
    "Access report by user User",
    "Forced Access Zone",
    "Egress Denied User",
    "Egress Granted User",
    "Access Door propped open Zone",
    "Access point Door Status Monitor trouble Zone",
    "Access point Request To Exit trouble Zone",
    "Access program mode entry User",
    "Access program mode exit User",
    "Access threat level change User",
    "Access relay/trigger fail Zone",
    "Access RTE shunt Zone",
    "Access DSM shunt Zone",
    "Access reader disable Zone",
    "Sounder/Relay Disable Zone",
    "Bell 1 disable Zone",
    "Bell 2 disable Zone",
    "Alarm relay disable Zone",
    "Trouble relay disable Zone",
    "Reversing relay disable Zone",
    "Notification Appliance Ckt. # 3 disable Zone",
    "Notification Appliance Ckt. # 4 disable Zone",
    "Module Added Zone",
    "Module Removed Zone",
    "Dialer disabled Zone",
    "Radio transmitter disabled Zone",
    "Remote Upload/Download disabled Zone",
    "Zone/Sensor bypass Zone",
    "Fire bypass Zone",
    "24 Hour zone bypass Zone",
    "Burg. Bypass Zone",
    "Group bypass User",
    "Swinger bypass Zone",
    "Access zone shunt Zone",
    "Access point bypass Zone",
    "Manual trigger test report Zone",
    "Periodic test report Zone",
    "Periodic RF transmission Zone",
    "Fire test User",
    "Status report to follow Zone",
    "Listen- in to follow Zone",
    "Walk test mode User",
    "Periodic test - System Trouble Present Zone",
    "Video Xmitter active Zone",
    "Point tested OK Zone",
    "Point not tested Zone",
    "Intrusion Zone Walk Tested Zone",
    "Fire Zone Walk Tested Zone",
    "Panic Zone Walk Tested Zone",
    "Service Request Zone",
    "Event Log reset Zone",
    "Event Log 50% full Zone",
    "Event Log 90% full Zone",
    "Event Log overflow Zone",
    "Time/Date reset User",
    "Time/Date inaccurate Zone",
    "Program mode entry Zone",
    "Program mode exit Zone",
    "32 Hour Event log marker Zone",
    "Schedule change Zone",
    "Exception schedule change Zone",
    "Access schedule change Zone",
    "Senior Watch Trouble Zone",
    "Latch-key Supervision User",
    "Reserved for Ademco Use Zone",
    "Reserved for Ademco Use User",
    "Reserved for Ademco Use User",
    "System Inactivity",
};

}  // namespace

// Each text is the code as two upper-case hexadecimal digits, a hyphen, the description and a tab.
// The tenth description becomes "0A - Duct Zone" plus the tab. The two digits in front are what
// the other two functions work with.
QStringList ContactIdItems(CidDash dash) {
    QStringList items;
    // Two more than the descriptions, for Default and Custom.
    items.reserve(int(std::size(kDescriptions)) + 2);
    items.append(kDefault);
    // Counting starts at 1 because 00 belongs to Default, so in the full list an item's index
    // equals its code. The table holds no codes of its own: inserting or removing a description
    // would shift the code of each one after it.
    int code = 1;
    for (const char* description : kDescriptions) {
        // Some descriptions hold an en dash, which takes several bytes in UTF-8, so the text must
        // be decoded as such.
        QString text = QString::fromUtf8(description);
        // Swaps the en dash (U+2013) inside a description for a plain hyphen, as in "Duress -
        // Access granted Zone". The separator after the code is a hyphen in either form.
        if (dash == CidDash::Hyphen) {
            text.replace(QChar(0x2013), QLatin1Char('-'));
        }
        // Both values go into a single arg call, which fills the places in one pass. A percent
        // sign in a description, as in "Event Log 50% full Zone", is therefore not searched for
        // further places.
        items.append(
            QStringLiteral("%1 - %2\t")
                .arg(QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')),
                     text));
        ++code;
    }
    items.append(kCustom);
    return items;
}

// Expects a list laid out as by ContactIdItems, with Default first and Custom last. "0A" gives
// index 10 in the full list. The index is searched for and not computed from the code, so the
// result also holds for a list with some codes left out.
int32_t ContactIdItemFor(const QStringList& items, const QString& code) {
    // Without this, the fallback at the end would still give -1, but "00" would name an item that
    // is not there.
    if (items.isEmpty()) {
        return -1;
    }
    // Answered here because no item text begins with 00; the search would miss it and end at
    // Custom.
    if (code == QLatin1String("00")) {
        return 0;
    }
    // Other lengths must not reach the prefix search: an empty code would match the first item,
    // and "1" would match the item for code 10.
    if (code.size() == 2) {
        for (int32_t index = 0; index < int32_t(items.size()); ++index) {
            // The comparison is case-sensitive and the items use upper-case digits, so "0a" is not
            // found and falls through to Custom.
            if (items[index].startsWith(code)) {
                return index;
            }
        }
    }
    // A code of the wrong length or one that is not listed, such as "FF", selects the last item.
    return int32_t(items.size()) - 1;
}

// The reverse of ContactIdItemFor for listed codes: "0A - Duct Zone" gives "0A". Custom gives "00"
// just as Default does, so the text alone cannot bring back an unlisted code that was shown as
// Custom.
QString ContactIdCodeOf(const QString& item) {
    // Both names are compared in full, as they carry no code; taking their first two letters would
    // yield "De" or "Cu".
    if (item == kDefault || item == kCustom) {
        return QStringLiteral("00");
    }
    // An empty item yields an empty string here, not "00".
    return item.left(2);
}

}  // namespace corvane::plugin::pages
