/*
 * Describes the communications page as constant data: a page control with three tabs for reporting
 * settings, download settings and telephone numbers. Each row of the control table names its
 * parent, which stands in an earlier row, so moving a group above its tab or row breaks that
 * order. The format lists and the note are shared strings that the rows point to. A separate small
 * table ties the numbers 51 to 55 to the controls of the five telephone number groups, so that
 * page code can treat them alike. Both tables are handed out as read-only views.
 */
#include "plugin/pages/v90/communicationsform.h"

namespace corvane::plugin::pages {

namespace {

using K = ControlKind;

// Choices for the serial format and telephone number 1, the combo boxes tagged 0 and 1. Item index
// and leading number agree throughout this list, from 0 to 6. The order therefore matters: an
// entry inserted in the middle would shift the index of all that follow. The last text ends in a
// blank, which a search by text has to include.
constexpr const char* kFormatsA[] = {
    "0 - Ademco Express",           "1 - FBI 4x2 ( With Parity)",   "2 - FBI 4x2 (No Parity)",
    "3 - Silent Knight 4 x 2 Fast", "4 - Silent Knight 4 x 2 Slow", "5 - Contact ID",
    "6 - SIA Reporting ",
};
// Choices for telephone numbers 2 to 4, the combo boxes tagged 2 to 4. The first six entries equal
// those of kFormatsA, but the last, at index 6, starts with 7. Code that needs the number shown
// must not take the item index for it here: index 5 is "5 - Contact ID", index 6 is "7 - SIA
// Reporting". For the same reason the two lists cannot be merged into one.
constexpr const char* kFormatsB[] = {
    "0 - Ademco Express",
    "1 - FBI 4x2 ( With Parity)",
    "2 - FBI 4x2 (No Parity)",
    "3 - Silent Knight 4 x 2 Fast",
    "4 - Silent Knight 4 x 2 Slow",
    "5 - Contact ID",
    "7 - SIA Reporting",
};

// The adjacent literals form one string, so each line but the last needs its own line break or the
// words would run together. The label that shows it comes after the *4 radio buttons, where tag 0
// is the disabled choice and tag 1 the enabled one. With 3 dial attempts set, the enabled choice
// means three calls to the first number and then three to the second.
constexpr const char* kAlternateNote =
    "*4: Disabled: the dialler alternates between the telephone\n"
    "numbers for the number of dial attempts.\n"
    "Enabled: it dials the first number for all set attempts,\n"
    "then only the second number for the set attempts.";

// clang-format off
constexpr ControlDecl kControls[] = {
    {K::PageControl, "pageCommunications", ""},
    {K::Tab, "tabReportCommSettings", "pageCommunications", "Reporting Comms Settings"},
    {K::Heading, "pnlReportCommsMain", "tabReportCommSettings", "Reporting Communications Settings"},
    {K::CheckBox, "chkUpdateCommsSettingsTab", "pnlReportCommsMain"},
    {K::Row, "rowReportComms", "tabReportCommSettings"},
    {K::Column, "colReportCommsLeft", "rowReportComms"},
    {K::Group, "grpCommsFormat", "colReportCommsLeft", "40-44: Communications Format", kNoTag, {}, 0, 0, 2},
    {K::Label, "lblCommsFormatSerial", "grpCommsFormat", "40: Serial Reporting Format"},
    {K::ComboBox, "cbxSerialCommsFormat", "grpCommsFormat", "", 0, kFormatsA},
    {K::Label, "lblCommsFormatTel1", "grpCommsFormat", "41: Telephone No 1 Format"},
    {K::ComboBox, "cbxTel1CommsFormat", "grpCommsFormat", "", 1, kFormatsA},
    {K::Label, "lblCommsFormatTel2", "grpCommsFormat", "42: Telephone No 2 Format"},
    {K::ComboBox, "cbxTel2CommsFormat", "grpCommsFormat", "", 2, kFormatsB},
    {K::Label, "lblCommsFormatTel3", "grpCommsFormat", "43: Telephone No 3 Format"},
    {K::ComboBox, "cbxTel3CommsFormat", "grpCommsFormat", "", 3, kFormatsB},
    {K::Label, "lblCommsFormatTel4", "grpCommsFormat", "44: Telephone No 4 Format"},
    {K::ComboBox, "cbxTel4CommsFormat", "grpCommsFormat", "", 4, kFormatsB},
    {K::Group, "grpCommsDelay", "colReportCommsLeft", "45: Zone Violation / Restore Reporting Delay"},
    {K::Row, "rowCommsDelay", "grpCommsDelay"},
    {K::Label, "", "rowCommsDelay", "Range 00m01s - 59m59s:"},
    {K::SpinBox, "spnCommsDelayMin", "rowCommsDelay", "", kNoTag, {}, 0, 59},
    {K::Label, "", "rowCommsDelay", "Mins "},
    {K::SpinBox, "spnCommsDelaySec", "rowCommsDelay", "", kNoTag, {}, 0, 59},
    {K::Label, "", "rowCommsDelay", "Secs"},
    {K::Stretch, "", "rowCommsDelay"},
    {K::Group, "grpDialOutAttempts", "colReportCommsLeft", "47: Dial Out Attempts"},
    {K::Row, "rowDialOutAttempts", "grpDialOutAttempts"},
    {K::Label, "", "rowDialOutAttempts", "Range 1-9 Dial Attempts:"},
    {K::SpinBox, "spnDialAttempts", "rowDialOutAttempts", "", kNoTag, {}, 1, 9},
    {K::CheckBox, "chkEnableDialOut", "rowDialOutAttempts", "Enable Dial Out"},
    {K::Stretch, "", "rowDialOutAttempts"},
    {K::Group, "grpCommsRetryDelay", "colReportCommsLeft", "56: Dialer Retry Wait Time"},
    {K::Row, "rowCommsRetryDelay", "grpCommsRetryDelay"},
    {K::Label, "", "rowCommsRetryDelay", "Range 00m01s - 59m59s:"},
    {K::SpinBox, "spnDialerRetryDelayMin", "rowCommsRetryDelay", "", kNoTag, {}, 0, 59},
    {K::Label, "", "rowCommsRetryDelay", "Mins "},
    {K::SpinBox, "spnDialerRetryDelaySec", "rowCommsRetryDelay", "", kNoTag, {}, 0, 59},
    {K::Label, "", "rowCommsRetryDelay", "Secs"},
    {K::Stretch, "", "rowCommsRetryDelay"},
    {K::Stretch, "", "colReportCommsLeft"},
    {K::Column, "colReportCommsRight", "rowReportComms"},
    {K::Group, "grpReportingOptions", "colReportCommsRight", "46: Reporting Options"},
    {K::Group, "grpReportingOptionsDialing", "grpReportingOptions", "1: "},
    {K::RadioButton, "rdbToneDialling", "grpReportingOptionsDialing", "Enable Tone Dialling", 0},
    {K::RadioButton, "rdbPulseDialling", "grpReportingOptionsDialing", "Enable Pulse Dialling", 1},
    {K::Group, "grpReportingOptionsTelNo", "grpReportingOptions", "2: "},
    {K::RadioButton, "rdbJoinTelNumbers", "grpReportingOptionsTelNo",
     "Join Tel No's (1+2) and (3+4) Together", 0},
    {K::RadioButton, "rdbKeepTelNumbersSeparate", "grpReportingOptionsTelNo",
     "Keep Tel No's Seperate", 1},
    {K::Group, "grpReportingOptionsDualReporting", "grpReportingOptions", "3: "},
    {K::RadioButton, "rdbDualReporting", "grpReportingOptionsDualReporting",
     "Enable Dual Reporting", 0},
    {K::RadioButton, "rdbSingleReporting", "grpReportingOptionsDualReporting",
     "Enable Single Reporting", 1},
    {K::Group, "grpReportingOptionsAlternateDial", "grpReportingOptions", "*4: "},
    {K::RadioButton, "rdbDisableAlternateDialling", "grpReportingOptionsAlternateDial",
     "Disable alternate dialling ", 0},
    {K::RadioButton, "rdbEnableAlternateDialling", "grpReportingOptionsAlternateDial",
     "Enable alternate dialling", 1},
    {K::Label, "lblAlternateDialingNote", "grpReportingOptions", kAlternateNote},
    {K::Stretch, "", "colReportCommsRight"},
    {K::Tab, "tabDownloadCommSettings", "pageCommunications", "Download Comms Settings"},
    {K::Heading, "pnlDownloadSettingsMain", "tabDownloadCommSettings", "Download Settings"},
    {K::CheckBox, "chkUpdateDownloadSettingsTab", "pnlDownloadSettingsMain"},
    {K::Group, "grpDownloadOptions", "tabDownloadCommSettings", "48: Download Options"},
    {K::CheckBox, "chkEnableFaxDefeat", "grpDownloadOptions", "1. Enable Fax Defeat", 0},
    {K::CheckBox, "chkEnableForcedAnswer", "grpDownloadOptions", "2. Enable Forced Answer", 1},
    {K::CheckBox, "chkEnableAutoPickUp", "grpDownloadOptions", "3. Enable Auto Pickup", 2},
    {K::CheckBox, "chkEnableCallBack", "grpDownloadOptions", "4. Enable Call-Back", 3},
    {K::Group, "grpRingsBeforeAnswer", "tabDownloadCommSettings", "49: Rings Before Answer"},
    {K::Row, "rowRingsBeforeAnswer", "grpRingsBeforeAnswer"},
    {K::Label, "", "rowRingsBeforeAnswer", "Range 1-15 Rings:"},
    {K::SpinBox, "spnRingsBeforeAnswer", "rowRingsBeforeAnswer", "", kNoTag, {}, 1, 15},
    {K::Stretch, "", "rowRingsBeforeAnswer"},
    {K::Stretch, "", "tabDownloadCommSettings"},
    {K::Tab, "tabReportTelNumbers", "pageCommunications", "Reporting Telephone Numbers"},
    {K::Heading, "pnlReportTelNumbersMain", "tabReportTelNumbers", "Telephone Numbers for Reporting"},
    {K::CheckBox, "chkUpdateReportingTelephoneTab", "pnlReportTelNumbersMain"},
    {K::Group, "grpPhoneNumber1", "tabReportTelNumbers", "51: Phone Number 1"},
    {K::Label, "", "grpPhoneNumber1", "Enter 0 - 24 Digits (Incl Delay Characters):"},
    {K::Row, "rowPhoneNumber1", "grpPhoneNumber1"},
    {K::Edit, "txtPhoneNumber1", "rowPhoneNumber1", "", kNoTag, {}, 0, 0, 24},
    {K::Button, "btnPhone1Add4Sec", "rowPhoneNumber1", " 4 Sec Delay '-'"},
    {K::Button, "btnPhone1Add8Sec", "rowPhoneNumber1", "8 Sec Delay '='"},
    {K::Button, "btnPhone1Add12Sec", "rowPhoneNumber1", "12 Sec Delay '+'"},
    {K::Group, "grpPhoneNumber2", "tabReportTelNumbers", "52: Phone Number 2"},
    {K::Label, "", "grpPhoneNumber2", "Enter 0 - 24 Digits (Incl Delay Characters):"},
    {K::Row, "rowPhoneNumber2", "grpPhoneNumber2"},
    {K::Edit, "txtPhoneNumber2", "rowPhoneNumber2", "", kNoTag, {}, 0, 0, 24},
    {K::Button, "btnPhone2Add4Sec", "rowPhoneNumber2", " 4 Sec Delay '-'"},
    {K::Button, "btnPhone2Add8Sec", "rowPhoneNumber2", "8 Sec Delay '='"},
    {K::Button, "btnPhone2Add12Sec", "rowPhoneNumber2", "12 Sec Delay '+'"},
    {K::Group, "grpPhoneNumber3", "tabReportTelNumbers", "53: Phone Number 3"},
    {K::Label, "", "grpPhoneNumber3", "Enter 0 - 24 Digits (Incl Delay Characters):"},
    {K::Row, "rowPhoneNumber3", "grpPhoneNumber3"},
    {K::Edit, "txtPhoneNumber3", "rowPhoneNumber3", "", kNoTag, {}, 0, 0, 24},
    {K::Button, "btnPhone3Add4Sec", "rowPhoneNumber3", " 4 Sec Delay '-'"},
    {K::Button, "btnPhone3Add8Sec", "rowPhoneNumber3", "8 Sec Delay '='"},
    {K::Button, "btnPhone3Add12Sec", "rowPhoneNumber3", "12 Sec Delay '+'"},
    {K::Group, "grpPhoneNumber4", "tabReportTelNumbers", "54: Phone Number 4"},
    {K::Label, "", "grpPhoneNumber4", "Enter 0 - 24 Digits (Incl Delay Characters):"},
    {K::Row, "rowPhoneNumber4", "grpPhoneNumber4"},
    {K::Edit, "txtPhoneNumber4", "rowPhoneNumber4", "", kNoTag, {}, 0, 0, 24},
    {K::Button, "btnPhone4Add4Sec", "rowPhoneNumber4", " 4 Sec Delay '-'"},
    {K::Button, "btnPhone4Add8Sec", "rowPhoneNumber4", "8 Sec Delay '='"},
    {K::Button, "btnPhone4Add12Sec", "rowPhoneNumber4", "12 Sec Delay '+'"},
    {K::Group, "grpSerialPhoneNumber", "tabReportTelNumbers", "55: Serial Reporting Phone Number"},
    {K::Label, "", "grpSerialPhoneNumber", "Enter 0 - 24 Digits (Incl Delay Characters):"},
    {K::Row, "rowSerialPhoneNumber", "grpSerialPhoneNumber"},
    {K::Edit, "txtSerialReportingPhoneNumber", "rowSerialPhoneNumber", "", kNoTag, {}, 0, 0, 24},
    {K::Button, "btnSerialReportingAdd4Sec", "rowSerialPhoneNumber", " 4 Sec Delay '-'"},
    {K::Button, "btnSerialReportingAdd8Sec", "rowSerialPhoneNumber", "8 Sec Delay '='"},
    {K::Button, "btnSerialReportingAdd12Sec", "rowSerialPhoneNumber", "12 Sec Delay '+'"},
    {K::Stretch, "", "tabReportTelNumbers"},
};
// clang-format on

constexpr PhoneNumberControls kPhoneNumbers[] = {
    {51, "txtPhoneNumber1", "btnPhone1"},
    {52, "txtPhoneNumber2", "btnPhone2"},
    {53, "txtPhoneNumber3", "btnPhone3"},
    {54, "txtPhoneNumber4", "btnPhone4"},
    {55, "txtSerialReportingPhoneNumber", "btnSerialReporting"},
};

}  // namespace

// Tags repeat across the page: the combo boxes use 0 to 4, the download check boxes 0 to 3 and
// each pair of radio buttons 0 and 1. A tag therefore identifies a control only together with its
// group. Each radio pair sits in a group of its own, which keeps the four choices apart. The
// delays are split over a minutes and a seconds box, both 0 to 59, so the longest is 59 * 60 + 59
// = 3599 seconds. Both boxes need their 0, for delays such as 0m30s and 5m00s.
std::span<const ControlDecl> CommunicationsControls() {
    // The array is a constant with static storage, so the view and the strings it points to stay
    // valid for the whole run.
    return kControls;
}

// Each entry holds the number that opens the group's caption, the name of the edit and the common
// start of its button names. Adding Add4Sec, Add8Sec or Add12Sec to that start gives the full
// name, so btnPhone1 leads to btnPhone1Add4Sec; a renamed button has to keep this pattern. The
// serial number, 55, has names of its own, which is why the names are listed and not built from a
// counter. The delay characters count towards the 24 that each edit allows: 11 digits with two
// delays take up 13.
std::span<const PhoneNumberControls> PhoneNumbers() {
    return kPhoneNumbers;
}

}  // namespace corvane::plugin::pages
