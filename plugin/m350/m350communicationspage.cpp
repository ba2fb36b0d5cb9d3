/*
 * Builds the communications page from a table of control declarations and moves its settings
 * between the controls and the panel image. The constructor attaches key filters, pause buttons
 * and the change handlers of the three lists that depend on each other. Those handlers read the
 * lists' current items, show a message where a choice is refused, and correct a list with its
 * signals blocked so that no handler sets off another. Store and Load walk the same image
 * locations in opposite directions, and Load blocks the three lists for its whole run. Controls
 * are found by name, so the table and the code below it have to agree on each string.
 */
#include "plugin/m350/m350communicationspage.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/m350/m35xcoderules.h"
#include "plugin/pages/mseries/keyfilter.h"

namespace corvane::plugin::m350 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// These are the first locations of each setting. An account code runs on over four locations (43
// to 46) and a telephone number over sixteen (48 to 63), as the group captions in the control
// table show. The captions repeat the numbers as plain text, so a changed location has to be
// changed there too.
constexpr int32_t kM350DialingLocation = 42;
constexpr int32_t kM350PrimaryAccountLocation = 43;
constexpr int32_t kM350PrimaryFormatLocation = 47;
constexpr int32_t kM350PrimaryTelephoneLocation = 48;
constexpr int32_t kM350SecondaryTelephoneLocation = 64;
constexpr int32_t kM350DialOutLocation = 151;
constexpr int32_t kM350SecondaryAccountLocation = 152;
constexpr int32_t kM350SecondaryFormatLocation = 156;
constexpr int32_t kM350DelayLocation = 157;
// This is a position in kM350FormatItems, not the code in the item's text: item 5 is the one that
// reads "6 - Contact ID". The handlers compare it with currentIndex().
constexpr int32_t kM350ContactIdItem = 5;

// The position in this list is the digit stored at location 42, since Store writes currentIndex()
// as it is. Reordering the items would change the meaning of stored data, and DualReporting relies
// on items 2 and 3 as well.
constexpr const char* kM350DialingItems[] = {"0 - No Join, Pulse Dial Single Reporting",
                                             "1 - No Join, Tone Dial Single Reporting",
                                             "2 - No Join, Pulse Dial Dual Reporting",
                                             "3 - No Join, Tone Dial Dual Reporting",
                                             "4 - Join, Pulse Dial",
                                             "5 - Join, Tone Dial"};
// The codes in front of the names have gaps, so from the sixth item on the position and the code
// differ: item 5 shows code 6 and item 7 shows code 12. Store and Load therefore translate with
// FormatCodeOfItem and FormatItemOfCode instead of using the position. Both communicators share
// this list.
constexpr const char* kM350FormatItems[] = {
    "0 - Sescoa Superfast (Default)", "1 - Ademco Express",           "2 - FBI 4x2 (No Parity)",
    "3 - FBI 4x2 (With Parity)",      "4 - Sescoa/Franklin Fast",     "6 - Contact ID",
    "7 - Domestic Reporting",         "12 - Silent Knight 4 x 2 Fast"};

// Each entry gives its kind, its name and the name of its parent, and a parent stands before its
// children. The names are the keys that the constructor, the handlers, Store and Load pass to
// Control and the helper methods, so a rename here has to be made there as well.
constexpr ControlDecl kM350CommsControls[] = {
    {ControlKind::PageControl, "pclCommsSetup", ""},
    {ControlKind::Tab, "tabReportingCommsSettings", "pclCommsSetup", "Reporting Comms Settings"},
    {ControlKind::Heading, "pnlReporting", "tabReportingCommsSettings",
     "Reporting Communications Settings"},
    {ControlKind::CheckBox, "chkUpdateCommsSettingsTab", "pnlReporting"},
    {ControlKind::Row, "rowCommsOptions", "tabReportingCommsSettings"},
    {ControlKind::Group, "grpDialingOptions", "rowCommsOptions", "42: Dialing Options"},
    {ControlKind::Label, "lblDialingOptions", "grpDialingOptions", "Format:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxDialingOptions",
     .parent = "grpDialingOptions",
     .items = kM350DialingItems},
    {ControlKind::Group, "grpDialOutAttempts", "rowCommsOptions", "151: Dial Out Attempts"},
    {ControlKind::CheckBox, "chkEnableDialOut", "grpDialOutAttempts", "Enable Dial Out"},
    {ControlKind::Label, "lblDialOutLabel", "grpDialOutAttempts", "Range 1-15 Dial Attempts:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnDialAttempts",
     .parent = "grpDialOutAttempts",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Group, "grpCommDelay", "rowCommsOptions", "157: Communication Delay"},
    {ControlKind::Label, "lblCommunicationDelay", "grpCommDelay", "Delay:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxCommunicationDelay",
     .parent = "grpCommDelay",
     .items = kM35xCommsDelayItems},
    {ControlKind::Row, "rowCommunicators", "tabReportingCommsSettings"},
    {ControlKind::Group, "grpPrimaryComm", "rowCommunicators", "Primary Communicator"},
    {ControlKind::Group, "grpPrimaryCommAccountCode", "grpPrimaryComm",
     "43-46: Primary Communicator Account Code"},
    {ControlKind::Label, "lblPrimaryCommAccountCode", "grpPrimaryCommAccountCode", "Account Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtPrimaryCommAccountCode",
     .parent = "grpPrimaryCommAccountCode",
     .text = "0000",
     .columns = kM35xAccountCodeLength},
    {ControlKind::Group, "grpPrimaryCommFormat", "grpPrimaryComm",
     "47: Primary Communicator Format"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxPrimaryCommFormat",
     .parent = "grpPrimaryCommFormat",
     .items = kM350FormatItems},
    {ControlKind::Group, "grpPrimaryTelephoneNumber", "grpPrimaryComm",
     "48-63: Primary Telephone Number"},
    {ControlKind::Label, "lblPrimaryTelephoneNumber", "grpPrimaryTelephoneNumber",
     "Enter 0 - 16 Digits:"},
    {.kind = ControlKind::Edit,
     .name = "txtPrimaryTelephoneNumber",
     .parent = "grpPrimaryTelephoneNumber",
     .columns = kM35xTelephoneLength},
    {ControlKind::Row, "rowPrimaryPauses", "grpPrimaryTelephoneNumber"},
    {ControlKind::Button, "btnPhoneNo14Sec", "rowPrimaryPauses", " 4 Sec Delay '-'"},
    {ControlKind::Button, "btnPhoneNo112Sec", "rowPrimaryPauses", "12 Sec Delay '+'"},
    {ControlKind::Group, "grpSecondaryComm", "rowCommunicators", "Secondary Communicator"},
    {ControlKind::Group, "grpSecondaryCommAccountCode", "grpSecondaryComm",
     "152-155: Secondary Communicator Account Code"},
    {ControlKind::Label, "lblSecondaryCommAccountCode", "grpSecondaryCommAccountCode",
     "Account Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtSecondaryCommAccountCode",
     .parent = "grpSecondaryCommAccountCode",
     .text = "0000",
     .columns = kM35xAccountCodeLength},
    {ControlKind::Group, "grpSecondaryCommFormat", "grpSecondaryComm",
     "156: Secondary Communicator Format"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxSecondaryCommFormat",
     .parent = "grpSecondaryCommFormat",
     .items = kM350FormatItems},
    {ControlKind::Group, "grpSecondaryTelephoneNumber", "grpSecondaryComm",
     "64-79: Secondary Telephone Number"},
    {ControlKind::Label, "lblSecondaryTelephoneNumber", "grpSecondaryTelephoneNumber",
     "Enter 0 - 16 Digits:"},
    {.kind = ControlKind::Edit,
     .name = "txtSecondaryTelephoneNumber",
     .parent = "grpSecondaryTelephoneNumber",
     .columns = kM35xTelephoneLength},
    {ControlKind::Row, "rowSecondaryPauses", "grpSecondaryTelephoneNumber"},
    {ControlKind::Button, "btnPhoneNo24Sec", "rowSecondaryPauses", " 4 Sec Delay '-'"},
    {ControlKind::Button, "btnPhoneNo212Sec", "rowSecondaryPauses", "12 Sec Delay '+'"},
    {ControlKind::Stretch, "", "tabReportingCommsSettings"},
};

const QString kM350MismatchText = QStringLiteral(
    "When Dual Reporting is enabled and one Comm Format has been set to Contact ID, both Comm "
    "Formats need to be set to Contact ID.");
const QString kM350MismatchCaption = QStringLiteral("Comm Format Mismatch");

}  // namespace

// The base constructor receives the control table first, and the body then looks the controls up
// by name to attach their behaviour.
TfrmCommunications::TfrmCommunications(const PageArguments& arguments)
    : M35xCommsPage(arguments, kM350CommsControls) {
    setObjectName(QStringLiteral("frmCommunications"));
    // Account codes take the hexadecimal key set, while the telephone numbers below take their own
    // set.
    for (const char* edit : {"txtPrimaryCommAccountCode", "txtSecondaryCommAccountCode"}) {
        pages::mseries::FilterKeys(Control<QLineEdit>(edit), pages::mseries::kHexKeys);
    }
    for (const char* edit : {"txtPrimaryTelephoneNumber", "txtSecondaryTelephoneNumber"}) {
        pages::mseries::FilterKeys(Control<QLineEdit>(edit), pages::mseries::kTelephoneKeys);
    }
    // Each button is tied to one telephone edit and one pause character, '-' for 4 seconds and '+'
    // for 12, matching the button captions. The digit after "PhoneNo" in the name is the
    // communicator, 1 or 2.
    BindPauseButton("btnPhoneNo14Sec", "txtPrimaryTelephoneNumber", '-');
    BindPauseButton("btnPhoneNo112Sec", "txtPrimaryTelephoneNumber", '+');
    BindPauseButton("btnPhoneNo24Sec", "txtSecondaryTelephoneNumber", '-');
    BindPauseButton("btnPhoneNo212Sec", "txtSecondaryTelephoneNumber", '+');
    BindDialOut();
    // currentIndexChanged is also emitted when code changes the item, not just when the user does.
    // That is why SetQuietly and Load block the lists' signals.
    connect(Control<QComboBox>("cbxDialingOptions"), &QComboBox::currentIndexChanged, this,
            [this] { DialingOptionChanged(); });
    connect(Control<QComboBox>("cbxPrimaryCommFormat"), &QComboBox::currentIndexChanged, this,
            [this] { PrimaryFormatChanged(); });
    connect(Control<QComboBox>("cbxSecondaryCommFormat"), &QComboBox::currentIndexChanged, this,
            [this] { SecondaryFormatChanged(); });
}

// Items 2 and 3 are the pulse and tone forms of dual reporting. An empty selection has index -1
// and counts as not dual.
bool TfrmCommunications::DualReporting() const {
    const int32_t option = Control<QComboBox>("cbxDialingOptions")->currentIndex();
    return option == 2 || option == 3;
}

// The blocker lasts until the method returns and then restores the list's earlier signal state, so
// a call made while signals are already blocked leaves them blocked. Without it, a correction made
// inside one handler would start the handler of the list being corrected.
void TfrmCommunications::SetQuietly(const char* list, int32_t item) {
    auto* box = Control<QComboBox>(list);
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(item);
}

// Switching to dual reporting spreads Contact ID from either communicator to the other. If the
// primary has it, the secondary follows, and the second test then sets the primary to the item it
// already has. If just the secondary has it, the first test fails and the second one pulls the
// primary along. If neither has it, both formats stay as they are.
void TfrmCommunications::DialingOptionChanged() {
    if (!DualReporting()) {
        return;
    }
    if (Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() == kM350ContactIdItem) {
        SetQuietly("cbxSecondaryCommFormat", kM350ContactIdItem);
    }
    if (Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex() == kM350ContactIdItem) {
        SetQuietly("cbxPrimaryCommFormat", kM350ContactIdItem);
    }
}

// Refuses to move the primary away from Contact ID while dual reporting is on and the secondary
// still uses it. For example, with dialing item 3 and both formats at item 5, picking item 0 shows
// the message and puts item 5 back.
void TfrmCommunications::PrimaryFormatChanged() {
    if (DualReporting() &&
        Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex() == kM350ContactIdItem &&
        Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() != kM350ContactIdItem) {
        gui::MessageBoxSingleton::Instance().Show(kM350MismatchText, kM350MismatchCaption, MB_OK);
        SetQuietly("cbxPrimaryCommFormat", kM350ContactIdItem);
    }
    // The list is read again because the block above may just have changed it, so a choice put
    // back to Contact ID reaches the reset too.
    if (Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() == kM350ContactIdItem) {
        ResetReportCodesForContactId();
    }
}

// This is the check of PrimaryFormatChanged with the two lists exchanged. It has no report-code
// step, because the reset hangs on the primary format.
void TfrmCommunications::SecondaryFormatChanged() {
    if (DualReporting() &&
        Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() == kM350ContactIdItem &&
        Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex() != kM350ContactIdItem) {
        gui::MessageBoxSingleton::Instance().Show(kM350MismatchText, kM350MismatchCaption,
                                                  MB_OK | MB_ICONERROR);
        SetQuietly("cbxSecondaryCommFormat", kM350ContactIdItem);
    }
}

// The dialing option and the delay are stored as their list positions, while both formats go
// through FormatCodeOfItem first. Load has to undo exactly these conversions, so a change to one
// method needs its counterpart in the other.
void TfrmCommunications::Store() {
    const auto* dialing = Control<QComboBox>("cbxDialingOptions");
    StoreListDigit("cbxDialingOptions", kM350DialingLocation, dialing->currentIndex());
    StoreAccountCode("txtPrimaryCommAccountCode", kM350PrimaryAccountLocation);
    StoreListDigit("cbxPrimaryCommFormat", kM350PrimaryFormatLocation,
                   FormatCodeOfItem(Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex()));
    StoreTelephone("txtPrimaryTelephoneNumber", kM350PrimaryTelephoneLocation);
    StoreTelephone("txtSecondaryTelephoneNumber", kM350SecondaryTelephoneLocation);
    StoreDialOut(kM350DialOutLocation);
    StoreAccountCode("txtSecondaryCommAccountCode", kM350SecondaryAccountLocation);
    StoreListDigit("cbxSecondaryCommFormat", kM350SecondaryFormatLocation,
                   FormatCodeOfItem(Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex()));
    StoreListDigit("cbxCommunicationDelay", kM350DelayLocation,
                   Control<QComboBox>("cbxCommunicationDelay")->currentIndex());
}

// Without the blockers, filling the lists one after another would run the rules on half-loaded
// data: the primary could be compared with the secondary's old item and bring up the mismatch
// message, and a stored Contact ID format would reset the report codes. The blockers hold until
// the method returns. The delay list has no handler here and needs none.
void TfrmCommunications::Load() {
    // Loading sets the lists without their rules.
    const QSignalBlocker dialing(Control<QComboBox>("cbxDialingOptions"));
    const QSignalBlocker primary(Control<QComboBox>("cbxPrimaryCommFormat"));
    const QSignalBlocker secondary(Control<QComboBox>("cbxSecondaryCommFormat"));
    LoadListItem("cbxDialingOptions", GetByte(kM350DialingLocation));
    LoadAccountCode("txtPrimaryCommAccountCode", kM350PrimaryAccountLocation);
    LoadAccountCode("txtSecondaryCommAccountCode", kM350SecondaryAccountLocation);
    // A stored code that matches no format becomes -1, which is QComboBox's index for no
    // selection, rather than being shown as some other format.
    LoadListItem("cbxPrimaryCommFormat",
                 FormatItemOfCode(GetByte(kM350PrimaryFormatLocation)).value_or(-1));
    LoadTelephone("txtPrimaryTelephoneNumber", kM350PrimaryTelephoneLocation);
    LoadTelephone("txtSecondaryTelephoneNumber", kM350SecondaryTelephoneLocation);
    LoadDialOut(kM350DialOutLocation);
    LoadListItem("cbxSecondaryCommFormat",
                 FormatItemOfCode(GetByte(kM350SecondaryFormatLocation)).value_or(-1));
    LoadListItem("cbxCommunicationDelay", GetByte(kM350DelayLocation));
}

}  // namespace corvane::plugin::m350
