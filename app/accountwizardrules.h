// The rules of the new-and-edit account wizard without its widgets: the panel's version lists and
// the placeholder digit, the connection list a plug-in's capabilities give, the key filters, the
// checks that guard Create, and the record the wizard's values make.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "abi/records.h"

namespace corvane::app {

// A shown firmware entry may carry this letter in place of a digit; the account stores '0'.
inline constexpr QChar kFirmwarePlaceholder = QChar(120);

inline constexpr char kModemConnection[] = "KVR Modem";
inline constexpr char kDirectConnection[] = "Direct Connection";
inline constexpr char kNuboConnection[] = "NUBO Connection";

// What an edit says when typed or pasted text goes beyond the room its field has.
QString FieldFullText(int32_t limit);

// The file of a panel plug-in module on this platform ("GUIV90280.so" for the tag "V90280").
std::string PanelModuleFileName(const std::string& tag);
// What the wizard says when a chosen panel and firmware have no module in this build.
QString ModuleNotBuiltText(const QString& panel, const QString& firmware, const QString& file);

// The entries of a comma-separated panel list ("2.70,2.80"); an empty text gives none.
QStringList PanelListEntries(const char* list);
// The version an account stores for a shown entry: every placeholder replaced by '0'.
QString StoredFirmwareText(const QString& shownEntry);
// The position of the shown entry that a stored version selects: the entry equal to it, else
// the entry equal to it with its last character replaced by the placeholder; -1 when neither.
int32_t FirmwareEntryFor(const QStringList& shownEntries, const QString& stored);
// The plug-in module tag of a panel's firmware entry: Library plus the version without dots.
QString FirmwareModuleTag(const char* library, const QString& firmwareEntry);

struct ConnectionCapabilities {
    bool modem = false;
    bool direct = false;
    bool nubo = false;  // the cloud link or its direct form
};
// The link kinds offered, in order.
QStringList ConnectionEntries(const ConnectionCapabilities& capabilities);
// The entry selected after the list was rebuilt: the earlier position when it still exists; with
// modem and direct links both offered nothing else, otherwise the first entry (-1: none).
int32_t ReselectConnection(const ConnectionCapabilities& capabilities, int32_t previous,
                           int32_t count);

// Key filters: the character kept for a typed one, or none when the key is discarded.
std::optional<QChar> NumberOnlyKey(QChar key);
std::optional<QChar> ImeiOnlyKey(QChar key);
// The 1-based position of the first character that is not a digit (nor '*', '#' or ',' when
// symbols are allowed); 0 when there is none.
int32_t FindInvalidPhoneChar(bool allowSymbols, const QString& text);

// What the first page holds when Next or OK is pressed.
struct AccountForm {
    bool editMode = false;
    QString code;
    QString name;
    QString telephone;
    QString fax;
    QString panelTelephone;
    QString imei;
    QString installerCode;
    QString downloadCode;
    QString connection;    // the selected link kind's text, empty when none
    QString panelLibrary;  // the selected panel's Library ("V90"), empty when none
    bool panelSelected = false;
    bool firmwareSelected = false;
    bool hardwareSelected = false;
};

// The codes a panel model takes, as its users page keeps them in the panel.
struct PanelCodeRule {
    const char* library;
    int32_t installerShort;  // the installer code has this many characters ...
    int32_t installerLong;   // ... or this many
    bool installerHex;       // the installer code may hold A-F
};
// The rule of a panel's Library; null for a model without one (its codes are not checked).
const PanelCodeRule* CodeRuleOf(const QString& library);
// The message naming a code of a length or character the panel does not take (the download code
// always has 4 digits), or an empty text.
QString PanelCodeCheck(const QString& library, const QString& installer, const QString& download);

// The message of the first check that fails, or an empty text when all pass. `existingCodes`
// are the stored accounts' codes in plain text; they are compared exactly, untrimmed.
QString FirstFailedCheck(const AccountForm& form, const QStringList& existingCodes);

// The protected fields are kept through a 15-bit scrambler: a character at or above U+8000 would
// come back changed. The message naming the first such field, or an empty text.
QString UnstorableCharacterCheck(const AccountForm& form);

// The wizard's values as the Account record holds them (plain texts).
struct AccountValues {
    QString code, name;
    QString address[5];
    QString telephone, email, fax, gps;
    int64_t panelSeq = 0;
    QString firmwareEntry;  // as shown
    QString hardware;
    QString serial;
    QString installDate;  // "dd/MM/yyyy", or empty when no date was picked
    QString installerCode;
    QString downloadCode;  // as typed
    QString panelTelephone;
    QString imei;
    int32_t defaultConnection = -1;
    bool backwardCompatible = false;
};

// Writes the values into `account`. A new account (`newAccount`) also gets today's date as
// CreateDate and empty Mobile, IPAddress and Comments; an edited one keeps its other columns.
// The download code is stored reversed when the backward-compatible box is ticked.
void WriteAccountValues(const AccountValues& values, const QString& today, bool newAccount,
                        Account& account);
// The values of a stored account (plain texts), the download code back in typed order.
AccountValues ReadAccountValues(const Account& account);

// The text reversed, for the backward-compatible download code.
QString Reversed(const QString& text);

}  // namespace corvane::app
