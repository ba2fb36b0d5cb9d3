/*
 * Builds the reporting tab from a table of controls and carries its values between those controls
 * and the panel image. Load fills the code box from four digit bytes and Store writes four digit
 * bytes back. Both find their controls by the names in the table, so renaming an entry means
 * changing the constructor, Store and Load with it. The format is fixed, and neither method reads
 * it.
 */
#include "plugin/m360/m360communicationspage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::m360 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

constexpr int32_t kAccountCodeLocation = 43;
constexpr int32_t kAccountCodeDigits = 4;
constexpr int32_t kFormatLocation = 47;
constexpr int32_t kContactIdFormat = 6;

// The item's index is 0 while the byte it stands for is 6, so the list index cannot serve as the
// stored value.
constexpr const char* kCommsFormatItems[] = {"6 - Contact ID"};

constexpr ControlDecl kCommsControls[] = {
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
     .columns = kAccountCodeDigits},
    {ControlKind::Group, "grpPrimaryCommFormat", "tabReportingCommsSettings",
     "47: Primary Communicator Format"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxPrimaryCommFormat",
     .parent = "grpPrimaryCommFormat",
     .items = kCommsFormatItems},
    {ControlKind::Stretch, "", "tabReportingCommsSettings"},
};

}  // namespace

TfrmCommunications::TfrmCommunications(const PageArguments& arguments)
    : M360Page(arguments, PageKind::Communications, kCommsControls) {
    setObjectName(QStringLiteral("frmCommunications"));
    // Hexadecimal digits only, either case, as typed.
    auto* code = Control<QLineEdit>("txtPrimaryCommAccountCode");
    code->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), code));
}

void TfrmCommunications::Store() {
    // A short code is padded with '0' so the four bytes are always written together.
    const auto digits = pagekit::HexDigitsOf(
        Control<QLineEdit>("txtPrimaryCommAccountCode")->text().toStdString(), kAccountCodeDigits);
    // Without digits nothing is put and the code's locations keep what they held; the format byte
    // below is written either way.
    if (digits) {
        Put(kAccountCodeLocation, *digits);
    }
    PutByte(kFormatLocation, kContactIdFormat);
}

void TfrmCommunications::Load() {
    const std::vector<int32_t> digits = Get(kAccountCodeLocation, kAccountCodeDigits);
    // QLineEdit does not apply its validator to setText, so the code appears just as HexCodeText
    // returns it.
    Control<QLineEdit>("txtPrimaryCommAccountCode")
        ->setText(QString::fromStdString(pagekit::HexCodeText(digits)));
    // The byte at 47 is not consulted: another format in the image still shows as Contact ID, and
    // the next Store replaces it with 6.
    Control<QComboBox>("cbxPrimaryCommFormat")->setCurrentIndex(0);
}

}  // namespace corvane::plugin::m360
