/*
 * Moves the communications settings between the page's controls and fixed locations of the working
 * image. Store and Load go through the same locations with the base class's helpers, so a change
 * to one side needs its counterpart in the other. The format list also acts on its own: when it
 * changes to Contact ID, every report code is reset at once, not at the next Store, and Load
 * blocks the list's signals to keep that from happening.
 */
#include "plugin/m355/m355communicationspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "plugin/m350/m35xcoderules.h"
#include "plugin/pages/mseries/keyfilter.h"

namespace corvane::plugin::m355 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// The group captions below repeat these numbers, so the two change together. The lengths set the
// bounds: six serial digits from 48 end at 53, just before the sync flag at 54.
constexpr int32_t kM355AccountLocation = 43;
constexpr int32_t kM355FormatLocation = 47;
constexpr int32_t kM355SerialLocation = 48;
constexpr int32_t kM355SerialLength = 6;
constexpr int32_t kM355SyncLocation = 54;
constexpr int32_t kM355TelephoneLocation = 64;
constexpr int32_t kM355DialOutLocation = 151;
constexpr int32_t kM355FormatCopyLocation = 156;
constexpr int32_t kM355DelayLocation = 157;
// A place in kM355FormatItems, not the digit stored: Store and Load translate between the two, and
// reordering the list means changing this.
constexpr int32_t kM355ContactIdItem = 1;

constexpr const char* kM355FormatItems[] = {"0 - Disabled (Default)", "6 - Contact ID"};

// Each control comes after the parent it names. The names are the keys by which the code below
// finds the controls.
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
     .columns = m350::kM35xAccountCodeLength},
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
     .columns = m350::kM35xTelephoneLength},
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
     .items = m350::kM35xCommsDelayItems},
    {ControlKind::Stretch, "", "tabReportingCommsSettings"},
};

}  // namespace

TfrmCommunications::TfrmCommunications(const PageArguments& arguments)
    : M35xCommsPage(arguments, kM355CommsControls) {
    setObjectName(QStringLiteral("frmCommunications"));
    pages::mseries::FilterKeys(Control<QLineEdit>("txtPrimaryCommAccountCode"),
                               pages::mseries::kHexKeys);
    // The serial filter also turns letters to upper case, while the account code keeps its letters
    // as typed.
    pages::mseries::FilterKeys(Control<QLineEdit>("txtSerialCode"), pages::mseries::kUpperHexKeys,
                               pages::mseries::KeyCase::Upper);
    pages::mseries::FilterKeys(Control<QLineEdit>("txtPrimaryTelephoneNumber"),
                               pages::mseries::kTelephoneKeys);
    BindPauseButton("btnPhoneNo24Sec", "txtPrimaryTelephoneNumber", '-');
    BindPauseButton("btnPhoneNo212Sec", "txtPrimaryTelephoneNumber", '+');
    BindDialOut();
    // The form shows no format or delay until the first load.
    Control<QComboBox>("cbxPrimaryCommFormat")->setCurrentIndex(-1);
    // A filled combo box starts on its first item; with -1 instead, a Store before the first Load
    // keeps the stored digits of 47, 156 and 157 rather than writing 0 over them.
    Control<QComboBox>("cbxCommunicationDelay")->setCurrentIndex(-1);
    // Connected after the lists are cleared. The signal comes only when the index changes, by the
    // user or by code, so choosing Contact ID while it is already shown resets nothing.
    connect(Control<QComboBox>("cbxPrimaryCommFormat"), &QComboBox::currentIndexChanged, this,
            [this](int item) {
                if (item == kM355ContactIdItem) {
                    ResetReportCodesForContactId();
                }
            });
}

void TfrmCommunications::Store() {
    const int32_t format = Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex();
    // Item 1 becomes the Contact ID code and item 0 stays 0. With no item shown the index is -1,
    // which StoreListDigit does not write.
    const int32_t code = format == kM355ContactIdItem ? m350::kM35xContactIdCode : format;
    StoreAccountCode("txtPrimaryCommAccountCode", kM355AccountLocation);
    StoreListDigit("cbxPrimaryCommFormat", kM355FormatLocation, code);
    StoreTelephone("txtPrimaryTelephoneNumber", kM355TelephoneLocation);
    StoreDialOut(kM355DialOutLocation);
    auto* serial = Control<QLineEdit>("txtSerialCode");
    std::string text = serial->text().toStdString();
    // A short serial code is filled up with zeros on the right and shown that way: "12A" becomes
    // "12A000" and an empty edit "000000".
    if (text.size() < size_t(kM355SerialLength)) {
        text.append(size_t(kM355SerialLength) - text.size(), '0');
        serial->setText(QString::fromStdString(text));
    }
    // The cut to six characters keeps a longer text from running into the sync flag at 54.
    PutChars(kM355SerialLocation, text.substr(0, kM355SerialLength));
    PutChars(kM355SyncLocation,
             Control<QCheckBox>("chkEnableSerialCodeSync")->isChecked() ? "1" : "0");
    // The format digit goes to 156 as well as 47, from the same list; Load reads only 47.
    StoreListDigit("cbxPrimaryCommFormat", kM355FormatCopyLocation, code);
    StoreListDigit("cbxCommunicationDelay", kM355DelayLocation,
                   Control<QComboBox>("cbxCommunicationDelay")->currentIndex());
}

void TfrmCommunications::Load() {
    // Loading the format runs no reset.
    const QSignalBlocker quiet(Control<QComboBox>("cbxPrimaryCommFormat"));
    LoadAccountCode("txtPrimaryCommAccountCode", kM355AccountLocation);
    const int32_t format = GetByte(kM355FormatLocation);
    // The Contact ID code is translated back to its item before the list is set. The blocker above
    // lasts to the end of Load, also when something throws, and the list's signals work again
    // afterwards.
    LoadListItem("cbxPrimaryCommFormat",
                 format == m350::kM35xContactIdCode ? kM355ContactIdItem : format);
    LoadTelephone("txtPrimaryTelephoneNumber", kM355TelephoneLocation);
    LoadDialOut(kM355DialOutLocation);
    Control<QLineEdit>("txtSerialCode")
        ->setText(QString::fromStdString(
            m350::TextUpToZero(GetChars(kM355SerialLocation, kM355SerialLength))));
    // Ticked only for a stored 1; other contents leave the box clear.
    Control<QCheckBox>("chkEnableSerialCodeSync")
        ->setChecked(m350::TextUpToZero(GetChars(kM355SyncLocation, 1)) == "1");
    LoadListItem("cbxCommunicationDelay", GetByte(kM355DelayLocation));
}

}  // namespace corvane::plugin::m355
