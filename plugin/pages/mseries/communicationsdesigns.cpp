/*
 * Describes three variants of the communications page as constant data for one page class to build
 * and run. Each design ties together a table of controls, a table of steps from image locations to
 * bindings, a pair of format converters and a prepare function. Controls are linked to the rest by
 * name: bindings, prepare functions and the page's handlers look up the same strings. Positions in
 * the item lists matter as much, since the converters and the page's rules work with them.
 */
#include "plugin/pages/mseries/communicationsdesigns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <array>

#include "plugin/pages/mseries/commsrules.h"
#include "plugin/pages/mseries/keyfilter.h"

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::View;

// The edit's column count; the serial code's step length and the page's kSerialCodeLength are
// separate sixes that must be kept equal to it.
constexpr int32_t kM355SerialLength = 6;

// An item's position equals the number its text starts with, and the delay is that number times
// five seconds: position 10 is 50 seconds. Positions 0 to 15 are what one hexadecimal digit can
// hold.
constexpr const char* kM35xCommsDelayItems[] = {
    "0 - 0 Seconds",   "1 - 5 Seconds",   "2 - 10 Seconds",  "3 - 15 Seconds",
    "4 - 20 Seconds",  "5 - 25 Seconds",  "6 - 30 Seconds",  "7 - 35 Seconds",
    "8 - 40 Seconds",  "9 - 45 Seconds ", "10 - 50 Seconds", "11 - 55 Seconds",
    "12 - 60 Seconds", "13 - 65 Seconds", "14 - 70 Seconds", "15 - 75 Seconds"};

// CommunicationsPage::DualReporting tests for positions 2 and 3, the two dual reporting items, so
// moving an item here would apply the Contact ID pairing rule to the wrong choice.
constexpr const char* kM350DialingItems[] = {"0 - No Join, Pulse Dial Single Reporting",
                                             "1 - No Join, Tone Dial Single Reporting",
                                             "2 - No Join, Pulse Dial Dual Reporting",
                                             "3 - No Join, Tone Dial Dual Reporting",
                                             "4 - Join, Pulse Dial",
                                             "5 - Join, Tone Dial"};
// Runs parallel to kM35xFormatCodes: position 5 here is code 6 and position 7 is code 12. The
// number in the text is therefore the stored code and not the position, and an item added here
// needs its code at the same place there.
constexpr const char* kM350FormatItems[] = {
    "0 - Sescoa Superfast (Default)", "1 - Ademco Express",           "2 - FBI 4x2 (No Parity)",
    "3 - FBI 4x2 (With Parity)",      "4 - Sescoa/Franklin Fast",     "6 - Contact ID",
    "7 - Domestic Reporting",         "12 - Silent Knight 4 x 2 Fast"};

// A row's second name is its parent, which stands earlier in the table. The names are also the
// keys for the bindings below, PrepareM350Comms and the page's handlers, so a rename must change
// those strings too; the compiler does not notice a mismatch.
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

// Position 1 stores 6, not 1, so this list needs its own converters, M355FormatCode and
// M355FormatItem, and cannot use the M350's code table.
constexpr const char* kM355FormatItems[] = {"0 - Disabled (Default)", "6 - Contact ID"};

// Shared settings carry the M350's control names, so the same binding constants serve both models.
// The telephone edit has the primary name although its locations are 64 to 79. There is no dialing
// list and no secondary format list, so the design must leave dualReporting false.
constexpr ControlDecl kM355CommsControls[] = {
    {ControlKind::PageControl, "pclCommsSetup", ""},
    {ControlKind::Tab, "tabReportingCommsSettings", "pclCommsSetup", "Reporting Comms Settings"},
    {ControlKind::Heading, "pnlReporting", "tabReportingCommsSettings",
     "Reporting Communications Settings"},
    {ControlKind::CheckBox, "chkUpdateCommsSettingsTab", "pnlReporting"},
    {ControlKind::Row, "rowCommsGroups", "tabReportingCommsSettings"},
    {ControlKind::Group, "grpPrimaryComm", "rowCommsGroups", "Primary Communicator"},
    {ControlKind::Group, "grpPrimaryCommAccountCode", "grpPrimaryComm",
     "43-46: Communicator Account Code"},
    {ControlKind::Label, "lblPrimaryCommAccountCode", "grpPrimaryCommAccountCode", "Account Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtPrimaryCommAccountCode",
     .parent = "grpPrimaryCommAccountCode",
     .text = "0000",
     .columns = kM35xAccountCodeLength},
    {ControlKind::Group, "grpPrimaryCommFormat", "grpPrimaryComm", "47: Serial Comms"},
    {ControlKind::Label, "lblPrimaryCommFormat", "grpPrimaryCommFormat", "Format:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxPrimaryCommFormat",
     .parent = "grpPrimaryCommFormat",
     .items = kM355FormatItems},
    {ControlKind::Group, "grpPrimaryTelephoneNumber", "grpPrimaryComm", "64-79: Telephone Number"},
    {ControlKind::Label, "lblPrimaryTelephoneNumber", "grpPrimaryTelephoneNumber",
     "Enter 0 - 16 Digits:"},
    {.kind = ControlKind::Edit,
     .name = "txtPrimaryTelephoneNumber",
     .parent = "grpPrimaryTelephoneNumber",
     .columns = kM35xTelephoneLength},
    {ControlKind::Row, "rowPauses", "grpPrimaryTelephoneNumber"},
    {ControlKind::Button, "btnPhoneNo24Sec", "rowPauses", " 4 Sec Delay '-'"},
    {ControlKind::Button, "btnPhoneNo212Sec", "rowPauses", "12 Sec Delay '+'"},
    {ControlKind::Column, "colCommsOptions", "rowCommsGroups"},
    {ControlKind::Group, "grpSerialCodeBox", "colCommsOptions", "Serial Code"},
    {ControlKind::Group, "grpSerialCode", "grpSerialCodeBox", "48-53: Serial Code"},
    {ControlKind::Label, "lblSerialCode", "grpSerialCode", "Enter 0 - 6 Digits:"},
    {.kind = ControlKind::Edit,
     .name = "txtSerialCode",
     .parent = "grpSerialCode",
     .columns = kM355SerialLength},
    {ControlKind::Group, "grpSerialCodeSync", "grpSerialCodeBox", "54: Serial Code Sync Enabled"},
    {ControlKind::CheckBox, "chkEnableSerialCodeSync", "grpSerialCodeSync",
     "Enable Serial Code Sync"},
    {ControlKind::Group, "grpDialOutAttempts", "colCommsOptions", "151: Dial Out Attempts"},
    {ControlKind::CheckBox, "chkEnableDialOut", "grpDialOutAttempts", "Enable Dial Out"},
    {ControlKind::Label, "lblDialOutLabel", "grpDialOutAttempts", "Range 1-15 Dial Attempts:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnDialAttempts",
     .parent = "grpDialOutAttempts",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Group, "grpCommDelay", "colCommsOptions", "157: Communication Delay"},
    {ControlKind::Label, "lblCommunicationDelay", "grpCommDelay", "Delay:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxCommunicationDelay",
     .parent = "grpCommDelay",
     .items = kM35xCommsDelayItems},
    {ControlKind::Stretch, "", "tabReportingCommsSettings"},
};

constexpr const char* kM360FormatItems[] = {"6 - Contact ID"};

constexpr ControlDecl kM360CommsControls[] = {
    {ControlKind::PageControl, "pageCommunications", ""},
    {ControlKind::Tab, "tabReportingCommsSettings", "pageCommunications",
     "Reporting Comms Settings"},
    {ControlKind::Heading, "pnlReportingCommsSettings", "tabReportingCommsSettings",
     "Reporting Communications Settings"},
    {ControlKind::CheckBox, "chkUpdateCommsSettingsTab", "pnlReportingCommsSettings"},
    {ControlKind::Group, "grpPrimaryCommAccountCode", "tabReportingCommsSettings",
     "43-46: Primary Communicator Account Code"},
    {.kind = ControlKind::Edit,
     .name = "txtPrimaryCommAccountCode",
     .parent = "grpPrimaryCommAccountCode",
     .text = "0000",
     .columns = kM35xAccountCodeLength},
    {ControlKind::Group, "grpPrimaryCommFormat", "tabReportingCommsSettings",
     "47: Primary Communicator Format"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxPrimaryCommFormat",
     .parent = "grpPrimaryCommFormat",
     .items = kM360FormatItems},
    {ControlKind::Stretch, "", "tabReportingCommsSettings"},
};

// The locations of the settings, the same wherever two models keep one.
constexpr int32_t kDialing = 42;
constexpr int32_t kPrimaryAccount = 43;
constexpr int32_t kPrimaryFormat = 47;
constexpr int32_t kPrimaryTelephone = 48;
constexpr int32_t kSecondaryTelephone = 64;
constexpr int32_t kDialOut = 151;
constexpr int32_t kSecondaryAccount = 152;
constexpr int32_t kSecondaryFormat = 156;
constexpr int32_t kDelay = 157;
// The M355's serial code and its sync flag take the first telephone number's place; its only
// telephone number is the second's, and its format is kept at the secondary format's place too.
constexpr int32_t kSerialCode = 48;
constexpr int32_t kSerialCodeSync = 54;
// Choosing Contact ID writes its format code and 'F' into every report code.
constexpr int32_t kReportCodesFirst = 80;
// Both ends count: 133 - 80 + 1 is 54 bytes, locations 80 to 133. Without the + 1 the last
// location would keep its old report code.
constexpr int32_t kReportCodesBytes = 133 - kReportCodesFirst + 1;

// Builds the one binding row of a step whose control needs special handling. The number in own
// selects the case in CommunicationsPage::OwnBinding, so it must be one handled there or by the
// base class.
constexpr std::array<BindingDecl, 1> Own(const char* control, int32_t own) {
    return {{{.kind = BindingKind::Own, .control = control, .own = own}}};
}
// The coding is fixed to a lowercase hexadecimal character, so this helper suits designs of the
// HexCharacter form; the M360, whose form is ByteValue, has no step built with it.
constexpr std::array<BindingDecl, 1> Digit(const char* list, bool silent = false) {
    return {{{.kind = BindingKind::ValueByte,
              .control = list,
              .silentLoad = silent,
              .digit = ByteDigit::LowerHex}}};
}
// A loaded format runs none of the list's rules.
constexpr std::array<BindingDecl, 1> Format(const char* list) {
    // Setting the list with its signals live would reach PrimaryFormatChanged, and a stored
    // Contact ID would then show a message and overwrite the report codes just because the page
    // was loaded.
    return {
        {{.kind = BindingKind::Own, .control = list, .silentLoad = true, .own = kFormatBinding}}};
}

// Loaded silently because DialingOptionChanged may alter a format list: with a dual item it would
// act on formats that have not been loaded yet, as this step comes first in the load order.
constexpr auto kDialingList = Digit("cbxDialingOptions", true);
constexpr auto kDelayList = Digit("cbxCommunicationDelay");
constexpr auto kPrimaryAccountCode = Own("txtPrimaryCommAccountCode", kAccountCodeBinding);
constexpr auto kSecondaryAccountCode = Own("txtSecondaryCommAccountCode", kAccountCodeBinding);
constexpr auto kPrimaryFormatList = Format("cbxPrimaryCommFormat");
constexpr auto kSecondaryFormatList = Format("cbxSecondaryCommFormat");
constexpr auto kPrimaryNumber = Own("txtPrimaryTelephoneNumber", kTelephoneBinding);
constexpr auto kSecondaryNumber = Own("txtSecondaryTelephoneNumber", kTelephoneBinding);
constexpr auto kDialOutAttempts = Own("chkEnableDialOut", kDialOutBinding);
constexpr auto kSerial = Own("txtSerialCode", kSerialCodeBinding);
constexpr auto kSerialSync = Own("chkEnableSerialCodeSync", kSyncBinding);
// Same edit as kPrimaryAccountCode, but this binding works on hexadecimal texts without padding
// and goes with the Digits view used in the M360's table.
constexpr auto kM360AccountCode = Own("txtPrimaryCommAccountCode", kHexAccountCodeBinding);

// clang-format off
// Stored in the table's order, loaded in the order of the load column.
static const StepDecl kM350CommsSteps[] = {
    {Scope::Page, {kDialing}, View::Bytes, Mode::ReadModifyWrite, 1, kDialingList, 1, {kListed, 1}},
    {Scope::Page, {kPrimaryAccount}, View::Bytes, Mode::ReadModifyWrite, 4, kPrimaryAccountCode, 4, {kListed, 2}},
    {Scope::Page, {kPrimaryFormat}, View::Bytes, Mode::ReadModifyWrite, 1, kPrimaryFormatList, 1, {kListed, 4}},
    {Scope::Page, {kPrimaryTelephone}, View::Bytes, Mode::ReadModifyWrite, kM35xTelephoneLength, kPrimaryNumber, kM35xTelephoneLength, {kListed, 5}},
    {Scope::Page, {kSecondaryTelephone}, View::Bytes, Mode::ReadModifyWrite, kM35xTelephoneLength, kSecondaryNumber, kM35xTelephoneLength, {kListed, 6}},
    {Scope::Page, {kDialOut}, View::Bytes, Mode::ReadModifyWrite, 1, kDialOutAttempts, 1, {kListed, 7}},
    {Scope::Page, {kSecondaryAccount}, View::Bytes, Mode::ReadModifyWrite, 4, kSecondaryAccountCode, 4, {kListed, 3}},
    {Scope::Page, {kSecondaryFormat}, View::Bytes, Mode::ReadModifyWrite, 1, kSecondaryFormatList, 1, {kListed, 8}},
    {Scope::Page, {kDelay}, View::Bytes, Mode::ReadModifyWrite, 1, kDelayList, 1, {kListed, 9}},
};

// The one format list is written twice, to 47 and to 156, and kStoreOnly keeps the second step out
// of loading, so the list shows what 47 holds. The telephone number goes to the secondary location
// because the serial code and its sync flag occupy 48 to 54.
static const StepDecl kM355CommsSteps[] = {
    {Scope::Page, {kPrimaryAccount}, View::Bytes, Mode::ReadModifyWrite, 4, kPrimaryAccountCode, 4},
    {Scope::Page, {kPrimaryFormat}, View::Bytes, Mode::ReadModifyWrite, 1, kPrimaryFormatList, 1},
    {Scope::Page, {kSecondaryTelephone}, View::Bytes, Mode::ReadModifyWrite, kM35xTelephoneLength, kPrimaryNumber, kM35xTelephoneLength},
    {Scope::Page, {kDialOut}, View::Bytes, Mode::ReadModifyWrite, 1, kDialOutAttempts, 1},
    {Scope::Page, {kSerialCode}, View::Bytes, Mode::ReadModifyWrite, 6, kSerial, 6},
    {Scope::Page, {kSerialCodeSync}, View::Bytes, Mode::ReadModifyWrite, 1, kSerialSync, 1},
    {Scope::Page, {kSecondaryFormat}, View::Bytes, Mode::ReadModifyWrite, 1, kPrimaryFormatList, 1, kStoreOnly},
    {Scope::Page, {kDelay}, View::Bytes, Mode::ReadModifyWrite, 1, kDelayList, 1},
};

// These steps have no bindings: the rule in the last column fills the buffer itself, one byte for
// the format and 54 for the report codes. The page stores this table when Contact ID is chosen as
// the primary format, apart from its normal Store.
static const StepDecl kM35xContactIdReset[] = {
    {Scope::Page, {kPrimaryFormat}, View::Bytes, Mode::ReadModifyWrite, 1, {}, 1, {}, {},
     Rule(&CommunicationsPage::WriteContactIdFormat)},
    {Scope::Page, {kReportCodesFirst}, View::Bytes, Mode::ReadModifyWrite, kReportCodesBytes, {},
     kReportCodesBytes, {}, {}, Rule(&CommunicationsPage::ResetReportCodes)},
};

static const StepDecl kM360CommsSteps[] = {
    {Scope::Page, {kPrimaryAccount}, View::Digits, Mode::ReadModifyWrite, 4, kM360AccountCode, 4},
    {Scope::Page, {kPrimaryFormat}, View::Bytes, Mode::ReadModifyWrite, 1, kPrimaryFormatList, 1},
};
// clang-format on

int32_t M350FormatItem(int32_t code) {
    // FormatBinding::Load works with a plain number, so no item becomes -1, which clears the list:
    // code 8 gives -1, code 12 gives item 7.
    return FormatItemOfCode(code).value_or(-1);
}
// The M355's list: item 0 stores 0, Contact ID stores its code; another item stores its index.
constexpr int32_t kM355ContactIdItem = 1;
int32_t M355FormatCode(int32_t item) {
    return item == kM355ContactIdItem ? kM35xContactIdCode : item;
}
// Code 6 gives item 1. Another code passes through unchanged, so 3 becomes item 3, which is past
// the end of the two-item list and which FormatBinding::Load then shows as no selection.
int32_t M355FormatItem(int32_t code) {
    return code == kM35xContactIdCode ? kM355ContactIdItem : code;
}
// The M360 reports in Contact ID only: its one item.
int32_t M360FormatCode(int32_t) {
    return kM35xContactIdCode;
}
// The stored code is ignored, so the list shows its one item whatever the location held, and a
// later store replaces that with 6.
int32_t M360FormatItem(int32_t) {
    return 0;
}

// Called from the page's constructor, after the controls are built and before the page connects
// its change handlers, so nothing done here can start a rule.
void PrepareM350Comms(CommunicationsPage& page) {
    for (const char* edit : {"txtPrimaryCommAccountCode", "txtSecondaryCommAccountCode"}) {
        FilterKeys(page.Control<QLineEdit>(edit), kHexKeys);
    }
    for (const char* edit : {"txtPrimaryTelephoneNumber", "txtSecondaryTelephoneNumber"}) {
        FilterKeys(page.Control<QLineEdit>(edit), kTelephoneKeys);
    }
    // The digit after PhoneNo is the communicator, 1 for primary and 2 for secondary; the rest is
    // the delay. EncodeTelephone turns '-' into 'F' and '+' into 'E', so a pause takes up one of
    // the sixteen locations.
    page.BindPauseButton("btnPhoneNo14Sec", "txtPrimaryTelephoneNumber", '-');
    page.BindPauseButton("btnPhoneNo112Sec", "txtPrimaryTelephoneNumber", '+');
    page.BindPauseButton("btnPhoneNo24Sec", "txtSecondaryTelephoneNumber", '-');
    page.BindPauseButton("btnPhoneNo212Sec", "txtSecondaryTelephoneNumber", '+');
}

void PrepareM355Comms(CommunicationsPage& page) {
    FilterKeys(page.Control<QLineEdit>("txtPrimaryCommAccountCode"), kHexKeys);
    FilterKeys(page.Control<QLineEdit>("txtSerialCode"), kUpperHexKeys, KeyCase::Upper);
    FilterKeys(page.Control<QLineEdit>("txtPrimaryTelephoneNumber"), kTelephoneKeys);
    page.BindPauseButton("btnPhoneNo24Sec", "txtPrimaryTelephoneNumber", '-');
    page.BindPauseButton("btnPhoneNo212Sec", "txtPrimaryTelephoneNumber", '+');
    // The form shows no format or delay until the first load.
    page.Control<QComboBox>("cbxPrimaryCommFormat")->setCurrentIndex(-1);
    // The handlers are not connected yet, so clearing the lists starts no rule. While the format
    // list is empty, FormatBinding::Store leaves the stored digit alone.
    page.Control<QComboBox>("cbxCommunicationDelay")->setCurrentIndex(-1);
}

void PrepareM360Comms(CommunicationsPage& page) {
    // Hexadecimal digits only, either case, as typed.
    auto* code = page.Control<QLineEdit>("txtPrimaryCommAccountCode");
    // The pattern allows zero to four digits, so an empty or partial code can be left in the edit.
    // Passing the edit as parent makes it delete the validator with itself.
    code->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), code));
}

}  // namespace

// Item 5 is the one for code 6, as kM35xFormatCodes[5] shows, and the number must move with that
// item. Setting dualReporting makes the page connect to cbxDialingOptions and
// cbxSecondaryCommFormat, so the form must contain both.
const CommunicationsDesign kM350CommunicationsDesign = {
    .controls = kM350CommsControls,
    .form = pagekit::DigitForm::HexCharacter,
    .steps = kM350CommsSteps,
    .contactIdReset = kM35xContactIdReset,
    .formatCode = FormatCodeOfItem,
    .formatItem = M350FormatItem,
    .contactIdItem = 5,
    .dualReporting = true,
    .prepare = PrepareM350Comms,
};

// With dualReporting false the page does not look up the dialing list or the secondary format
// list, which this form lacks. Choosing item 1 still runs the shared Contact ID reset.
const CommunicationsDesign kM355CommunicationsDesign = {
    .controls = kM355CommsControls,
    .form = pagekit::DigitForm::HexCharacter,
    .steps = kM355CommsSteps,
    .contactIdReset = kM35xContactIdReset,
    .formatCode = M355FormatCode,
    .formatItem = M355FormatItem,
    .contactIdItem = kM355ContactIdItem,
    .dualReporting = false,
    .prepare = PrepareM355Comms,
};

// A contactIdItem of -1 keeps the page from connecting the format list's handler, so the empty
// reset table is not stored. ByteValue makes the page's bindings use ByteDigit::Value instead of
// the hexadecimal character of the other two designs.
const CommunicationsDesign kM360CommunicationsDesign = {
    .controls = kM360CommsControls,
    .form = pagekit::DigitForm::ByteValue,
    .steps = kM360CommsSteps,
    .contactIdReset = {},
    .formatCode = M360FormatCode,
    .formatItem = M360FormatItem,
    .contactIdItem = -1,
    .dualReporting = false,
    .prepare = PrepareM360Comms,
};

}  // namespace corvane::plugin::pages::mseries
