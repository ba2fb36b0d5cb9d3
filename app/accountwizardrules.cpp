/*
 * Turns the wizard's texts into decisions and records without touching a widget or the database.
 * Panel lists and firmware entries become list positions, stored versions and module tags, and key
 * filters and phone checks judge single characters. FirstFailedCheck runs the form through its own
 * table, then the panel's code rule, then the storable-character check, and an empty text means
 * success throughout. WriteAccountValues and ReadAccountValues mirror each other, so a field added
 * to one needs its counterpart in the other.
 */
#include "app/accountwizardrules.h"

#include <algorithm>
#include <cstring>

#include "app/clientexchangerules.h"
#include "database/qfieldtext.h"

namespace corvane::app {
namespace {

using database::FieldQString;
using database::SetFieldQString;

// Ctrl+A, Ctrl+C, backspace, Ctrl+V, Ctrl+X, Ctrl+Z reach the edit as these characters.
bool IsEditingControl(QChar key) {
    switch (key.unicode()) {
        case 1:
        case 3:
        case 8:
        case 22:
        case 24:
        case 26:
            return true;
        default:
            return false;
    }
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Two equal lengths mean a single allowed length. The lengths are alternatives and not a range: a
// V90 installer code has 4 or 6 digits, and 5 are refused.
constexpr PanelCodeRule kPanelCodeRules[] = {
    {"V90", 4, 6, false},  {"V40", 4, 6, false}, {"V20", 4, 6, false},
    {"M360", 4, 4, false}, {"M350", 4, 4, true}, {"M355", 4, 4, true},
};
constexpr int32_t kDownloadCodeLength = 4;

bool IsHexDigit(QChar c) {
    // Upper case only: the panel holds and compares the letters as its users page writes them.
    return IsDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid and the caller does not own it.
const PanelCodeRule* CodeRuleOf(const QString& library) {
    for (const PanelCodeRule& rule : kPanelCodeRules) {
        if (library == QLatin1String(rule.library)) {
            return &rule;
        }
    }
    return nullptr;
}

// The installer code is judged first, so when both codes are wrong the message names that one. For
// an M350, installer "12AF" with download "1234" passes, while "12af" fails on its lower-case
// letters and "12AF5" on its length.
QString PanelCodeCheck(const QString& library, const QString& installer, const QString& download) {
    const PanelCodeRule* rule = CodeRuleOf(library);
    if (rule == nullptr) {
        // A model without a rule, or no chosen panel, gives the same empty text as codes that
        // pass.
        return {};
    }
    const bool installerLength =
        installer.size() == rule->installerShort || installer.size() == rule->installerLong;
    // This is true for an empty code as well; the length test is what refuses that.
    const bool installerCharacters =
        std::all_of(installer.begin(), installer.end(),
                    [rule](QChar c) { return rule->installerHex ? IsHexDigit(c) : IsDigit(c); });
    if (!installerLength || !installerCharacters) {
        // Reads "4" for the M models and "4 or 6" for the V models.
        const QString lengths =
            rule->installerShort == rule->installerLong
                ? QString::number(rule->installerShort)
                : QStringLiteral("%1 or %2").arg(rule->installerShort).arg(rule->installerLong);
        return QStringLiteral("The %1 takes an Installer Code of %2 %3.")
            .arg(library, lengths,
                 rule->installerHex ? QStringLiteral("characters (0-9, A-F)")
                                    : QStringLiteral("digits"));
    }
    if (download.size() != kDownloadCodeLength ||
        !std::all_of(download.begin(), download.end(), IsDigit)) {
        return QStringLiteral("The %1 takes a Download Code of %2 digits.")
            .arg(library)
            .arg(kDownloadCodeLength);
    }
    return {};
}

QString FieldFullText(int32_t limit) {
    return QStringLiteral("This field holds at most %1 characters; the rest was not taken.")
        .arg(limit);
}

std::string PanelModuleFileName(const std::string& tag) {
    return "GUI" + tag + ".so";
}

QString ModuleNotBuiltText(const QString& panel, const QString& firmware, const QString& file) {
    return QStringLiteral(
               "This build of Corvane2 has no panel module for the %1 with firmware %2 (%3), so "
               "accounts of it cannot be programmed yet. Please choose another panel type or "
               "firmware version.")
        .arg(panel, firmware, file);
}

QStringList PanelListEntries(const char* list) {
    // Reads up to the first null and at most 4096 bytes, so a list without a terminator cannot run
    // on. Entries are not trimmed: a space after a comma stays part of the next entry.
    const QString text = QString::fromUtf8(list, qsizetype(strnlen(list, 4096)));
    // Splitting an empty text would give one empty entry instead of none.
    if (text.isEmpty()) {
        return {};
    }
    return text.split(QLatin1Char(','));
}

QString StoredFirmwareText(const QString& shownEntry) {
    QString stored = shownEntry;
    stored.replace(kFirmwarePlaceholder, QLatin1Char('0'));
    return stored;
}

// The exact entry wins. Otherwise the last character gives way to the placeholder whatever it was,
// so both "2.80" and "2.83" select an entry made of "2.8" and the placeholder. A placeholder
// elsewhere in an entry is not tried.
int32_t FirmwareEntryFor(const QStringList& shownEntries, const QString& stored) {
    int32_t position = int32_t(shownEntries.indexOf(stored));
    // The empty text is kept out because it has no last character to replace.
    if (position < 0 && !stored.isEmpty()) {
        QString placeheld = stored;
        placeheld[placeheld.size() - 1] = kFirmwarePlaceholder;
        position = int32_t(shownEntries.indexOf(placeheld));
    }
    return position;
}

// Library "V90" and entry "2.80" give "V90280". Only dots are removed, so a placeholder in the
// entry stays in the tag. At most 45 bytes of the library text are read, terminated or not.
QString FirmwareModuleTag(const char* library, const QString& firmwareEntry) {
    QString tag = QString::fromUtf8(library, qsizetype(strnlen(library, 45))) + firmwareEntry;
    tag.remove(QLatin1Char('.'));
    return tag;
}

// The position of an entry depends on which kinds come before it: the NUBO link is at 2 when all
// three are offered, but at 0 when it is alone. A position therefore means something only together
// with the capabilities that built the list.
QStringList ConnectionEntries(const ConnectionCapabilities& capabilities) {
    QStringList entries;
    if (capabilities.modem) {
        entries << QLatin1String(kModemConnection);
    }
    if (capabilities.direct) {
        entries << QLatin1String(kDirectConnection);
    }
    if (capabilities.nubo) {
        entries << QLatin1String(kNuboConnection);
    }
    return entries;
}

int32_t ReselectConnection(const ConnectionCapabilities& capabilities, int32_t previous,
                           int32_t count) {
    // Only the position is compared, not the link kind that now stands there.
    if (previous >= 0 && previous < count) {
        return previous;
    }
    // Two wired choices leave the decision to the user: an earlier position 2 in a list now
    // holding 2 entries gives -1 here, and the form check then asks for a connection.
    if (capabilities.modem && capabilities.direct) {
        return -1;
    }
    return count > 0 ? 0 : -1;
}

std::optional<QChar> NumberOnlyKey(QChar key) {
    if (IsDigit(key) || key == QLatin1Char('#') || key == QLatin1Char('*') ||
        key == QLatin1Char(',') || IsEditingControl(key)) {
        return key;
    }
    return std::nullopt;
}

// Lower-case a to f arrive as capitals, so the field holds one form of each letter. The editing
// controls must pass too, or backspace and the clipboard keys would be discarded with the other
// characters.
std::optional<QChar> ImeiOnlyKey(QChar key) {
    if (key >= QLatin1Char('a') && key <= QLatin1Char('f')) {
        return key.toUpper();
    }
    if (IsDigit(key) || (key >= QLatin1Char('A') && key <= QLatin1Char('F')) ||
        key == QLatin1Char('*') || IsEditingControl(key)) {
        return key;
    }
    return std::nullopt;
}

// Counting from 1 leaves 0 free to mean that nothing is wrong: "12a4" gives 3. An empty text also
// gives 0, so a required number needs its own emptiness check. Spaces and a plus sign count as
// invalid.
int32_t FindInvalidPhoneChar(bool allowSymbols, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool symbol = c == QLatin1Char('*') || c == QLatin1Char('#') || c == QLatin1Char(',');
        if (!IsDigit(c) && !(allowSymbols && symbol)) {
            return int32_t(i + 1);
        }
    }
    return 0;
}

QString FirstFailedCheck(const AccountForm& form, const QStringList& existingCodes) {
    // The chosen link decides what is required: the panel telephone for a modem, the IMEI for
    // NUBO.
    const bool modem = form.connection == QLatin1String(kModemConnection);
    const bool nubo = form.connection == QLatin1String(kNuboConnection);
    struct Check {
        bool fails;
        const char* message;
    };
    // The order of the rows is the order in which the user meets the messages. All conditions are
    // worked out before the first is looked at, so each one must cope with an empty or half-filled
    // form. The duplicate check is left out in edit mode, where the account's own stored code
    // would match. Telephone and fax may stay empty, as only their characters are checked.
    const Check checks[] = {
        {form.code.trimmed().isEmpty(), "The Account Ref field cannot be empty."},
        {!form.editMode && existingCodes.contains(form.code),
         "The Account Ref field entered already exists."},
        {form.name.trimmed().isEmpty(), "The Client Name field cannot be empty."},
        {FindInvalidPhoneChar(true, form.telephone) > 0,
         "The Client Telephone field is invalid. Please enter digits only."},
        {FindInvalidPhoneChar(true, form.fax) > 0,
         "The Fax field is invalid. Please enter digits only."},
        {modem && form.panelTelephone.trimmed().isEmpty(),
         "The Panel Telephone field cannot be empty."},
        {modem && FindInvalidPhoneChar(true, form.panelTelephone) > 0,
         "The Panel Telephone field is invalid. Please enter digits only."},
        {!form.panelSelected, "Please select a Panel Type."},
        {!form.firmwareSelected, "Please select the Firmware Version."},
        {!form.hardwareSelected, "Please select the Hardware Version."},
        {form.installerCode.isEmpty(), "The Installer Code field cannot be empty."},
        {form.downloadCode.isEmpty(), "The Download Code field cannot be empty."},
        {nubo && form.imei.trimmed().isEmpty(), "The NUBO IMEI number field cannot be empty."},
        {form.connection.isEmpty(), "Please select the Default Connection."},
    };
    for (const Check& check : checks) {
        if (check.fails) {
            return QLatin1String(check.message);
        }
    }
    // Comes after the table, so a panel has been selected and neither code is empty by now.
    const QString codes = PanelCodeCheck(form.panelLibrary, form.installerCode, form.downloadCode);
    if (!codes.isEmpty()) {
        return codes;
    }
    return UnstorableCharacterCheck(form);
}

QString UnstorableCharacterCheck(const AccountForm& form) {
    // Holds pointers into the form, not copies, and is used only while the form is alive. The
    // order decides which field is named when several fail.
    const std::pair<const QString*, const char*> fields[] = {
        {&form.code, "Account Ref"},
        {&form.name, "Client Name"},
        {&form.installerCode, "Installer Code"},
        {&form.downloadCode, "Download Code"},
        {&form.imei, "NUBO IMEI"},
    };
    for (const auto& [text, label] : fields) {
        if (HoldsUnscramblableCharacter(*text)) {
            return QStringLiteral(
                       "The %1 field holds a character that cannot be stored. Please "
                       "use other characters.")
                .arg(QLatin1String(label));
        }
    }
    return {};
}

// Applying it twice gives the text back: "1234" becomes "4321" and then "1234" again. That is why
// writing and reading the download code can share it.
QString Reversed(const QString& text) {
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// Seq and IsScrambled are left alone, so an existing record keeps its identity when edited values
// are written over it.
void WriteAccountValues(const AccountValues& values, const QString& today, bool newAccount,
                        Account& account) {
    SetFieldQString(account.Code, values.code);
    SetFieldQString(account.Name, values.name);
    char16_t* const addresses[] = {account.Address1, account.Address2, account.Address3,
                                   account.Address4, account.Address5};
    // The array holds bare pointers, which have lost their lengths. The size of Address1 stands
    // for all five, so the address fields must stay equally long.
    for (std::size_t i = 0; i < std::size(addresses); ++i) {
        SetFieldQString(addresses[i], std::size(account.Address1), values.address[i]);
    }
    SetFieldQString(account.Telephone, values.telephone);
    SetFieldQString(account.Facsimile, values.fax);
    SetFieldQString(account.EMail, values.email);
    SetFieldQString(account.GPSCoords, values.gps);
    // The version is kept twice: with zeros for the placeholders here, and as shown in the next
    // field, from which the wizard's entry is read back.
    SetFieldQString(account.Firmware, StoredFirmwareText(values.firmwareEntry));
    SetFieldQString(account.FirmwareDisplay, values.firmwareEntry);
    SetFieldQString(account.Hardware, values.hardware);
    SetFieldQString(account.Serial, values.serial);
    SetFieldQString(account.InstallDate, values.installDate);
    SetFieldQString(account.InstallerCode, values.installerCode);
    SetFieldQString(account.DownloadCode, values.backwardCompatible ? Reversed(values.downloadCode)
                                                                    : values.downloadCode);
    SetFieldQString(account.PanelTelNo, values.panelTelephone);
    SetFieldQString(account.IMEINumber, values.imei);
    account.Panels_Seq = values.panelSeq;
    account.DefaultConn = values.defaultConnection;
    account.isBackwardCompatible = values.backwardCompatible ? 1 : 0;
    if (newAccount) {
        SetFieldQString(account.Mobile, QString());
        SetFieldQString(account.IPAddress, QString());
        SetFieldQString(account.Comments, QString());
        SetFieldQString(account.CreateDate, today);
    }
}

AccountValues ReadAccountValues(const Account& account) {
    AccountValues values;
    values.code = FieldQString(account.Code);
    values.name = FieldQString(account.Name);
    const char16_t* const addresses[] = {account.Address1, account.Address2, account.Address3,
                                         account.Address4, account.Address5};
    for (std::size_t i = 0; i < std::size(addresses); ++i) {
        values.address[i] = FieldQString(addresses[i], std::size(account.Address1));
    }
    values.telephone = FieldQString(account.Telephone);
    values.fax = FieldQString(account.Facsimile);
    values.email = FieldQString(account.EMail);
    values.gps = FieldQString(account.GPSCoords);
    values.panelSeq = account.Panels_Seq;
    values.firmwareEntry = FieldQString(account.FirmwareDisplay);
    values.hardware = FieldQString(account.Hardware);
    values.serial = FieldQString(account.Serial);
    values.installDate = FieldQString(account.InstallDate);
    values.installerCode = FieldQString(account.InstallerCode);
    // Must be set before the download code is read below, which depends on it to undo the
    // reversal.
    values.backwardCompatible = account.isBackwardCompatible != 0;
    values.downloadCode = values.backwardCompatible ? Reversed(FieldQString(account.DownloadCode))
                                                    : FieldQString(account.DownloadCode);
    values.panelTelephone = FieldQString(account.PanelTelNo);
    values.imei = FieldQString(account.IMEINumber);
    values.defaultConnection = account.DefaultConn;
    return values;
}

}  // namespace corvane::app
