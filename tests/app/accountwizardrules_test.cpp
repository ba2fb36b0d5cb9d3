// The account wizard's rules without widgets: checks, key filters, version entries, the
// connection list, the record it writes, and the identification's texts.
#include "app/accountwizardrules.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstring>

#include "app/panelidentification.h"
#include "database/qfieldtext.h"

namespace corvane::app {
namespace {

using database::FieldQString;

// Exercises the account wizard's rules as plain function calls, with no widget or database behind
// them. The form checks start from one form that passes; a case changes a field or two of a fresh
// copy and compares the first message that comes back, where an empty text means the form passed.
// The other tests feed key filters, version texts, connection lists, an account record and a link
// description straight to their functions and compare the results. No state is shared between the
// tests, so they can run in any order.
AccountForm PassingForm() {
    AccountForm form;
    form.code = QStringLiteral("C-1");
    form.name = QStringLiteral("Smith");
    // The asterisk, hash and comma are in the passing number on purpose: as long as the unchanged
    // form passes, the telephone check accepts them beside digits.
    form.telephone = QStringLiteral("0123*#,");
    // No panel library is set on this form, so the code lengths of a particular model do not apply
    // until a test names one.
    form.installerCode = QStringLiteral("123456");
    form.downloadCode = QStringLiteral("1234");
    // A direct connection needs neither a panel telephone nor an IMEI number, so both stay empty
    // here. Switching this form to the modem or the cloud connection is enough to fail a check.
    form.connection = QLatin1String(kDirectConnection);
    form.panelSelected = form.firmwareSelected = form.hardwareSelected = true;
    return form;
}

TEST(AccountWizardChecks, EachCheckStopsWithItsMessageInOrder) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; a change
        // that needed a value from the test would not fit in it.
        void (*change)(AccountForm&);
        const char* message;
    };
    // Each entry breaks the form in one respect, so the message names that check and no other. The
    // last two use U+9AD8 and U+FF13, characters above U+8000 that the scrambler cannot keep;
    // U+0141, below that limit, passes in the next test.
    const Case cases[] = {
        {"blank code", [](AccountForm& f) { f.code = QStringLiteral("   "); },
         "The Account Ref field cannot be empty."},
        {"existing code", [](AccountForm& f) { f.code = QStringLiteral("Taken"); },
         "The Account Ref field entered already exists."},
        {"blank name", [](AccountForm& f) { f.name = QStringLiteral(" "); },
         "The Client Name field cannot be empty."},
        {"telephone with a blank", [](AccountForm& f) { f.telephone = QStringLiteral("01 2"); },
         "The Client Telephone field is invalid. Please enter digits only."},
        {"fax with a plus", [](AccountForm& f) { f.fax = QStringLiteral("+44"); },
         "The Fax field is invalid. Please enter digits only."},
        {"modem without number",
         [](AccountForm& f) { f.connection = QLatin1String(kModemConnection); },
         "The Panel Telephone field cannot be empty."},
        {"modem with a dash",
         [](AccountForm& f) {
             // Both fields have to change: with the direct connection of the passing form a bad
             // panel telephone is not looked at, and the case would pass the checks.
             f.connection = QLatin1String(kModemConnection);
             f.panelTelephone = QStringLiteral("01-2");
         },
         "The Panel Telephone field is invalid. Please enter digits only."},
        {"no panel", [](AccountForm& f) { f.panelSelected = false; },
         "Please select a Panel Type."},
        {"no firmware", [](AccountForm& f) { f.firmwareSelected = false; },
         "Please select the Firmware Version."},
        {"no hardware", [](AccountForm& f) { f.hardwareSelected = false; },
         "Please select the Hardware Version."},
        {"no installer code", [](AccountForm& f) { f.installerCode.clear(); },
         "The Installer Code field cannot be empty."},
        {"no download code", [](AccountForm& f) { f.downloadCode.clear(); },
         "The Download Code field cannot be empty."},
        {"cloud without IMEI",
         [](AccountForm& f) { f.connection = QLatin1String(kNuboConnection); },
         "The NUBO IMEI number field cannot be empty."},
        {"no connection", [](AccountForm& f) { f.connection.clear(); },
         "Please select the Default Connection."},
        {"name beyond the scrambler",
         [](AccountForm& f) { f.name = QString::fromUtf16(u"\u9AD8\uC548"); },
         "The Client Name field holds a character that cannot be stored. Please use other "
         "characters."},
        {"download code beyond the scrambler",
         [](AccountForm& f) { f.downloadCode = QString::fromUtf16(u"12\uFF13"); },
         "The Download Code field holds a character that cannot be stored. Please use other "
         "characters."},
    };
    const QStringList existing{QStringLiteral("Taken")};
    // The unchanged form has to pass first. If it failed by itself, a message in the loop could
    // come from the form and not from the change under test.
    EXPECT_EQ(FirstFailedCheck(PassingForm(), existing), QString());
    for (const Case& c : cases) {
        // A fresh form for each case, since changes left over from an earlier one would be
        // reported before the check meant here.
        AccountForm form = PassingForm();
        c.change(form);
        EXPECT_EQ(FirstFailedCheck(form, existing), QLatin1String(c.message)) << c.what;
    }
}

TEST(AccountWizardChecks, WhatPassesThatMightSeemNotTo) {
    const QStringList existing{QStringLiteral("Taken")};
    // Returns true when the changed form gets no message. The lambda holds the list of existing
    // codes by reference, so it must not be used beyond this test.
    const auto passes = [&existing](void (*change)(AccountForm&)) {
        AccountForm form = PassingForm();
        change(form);
        return FirstFailedCheck(form, existing).isEmpty();
    };
    // Codes are compared exactly, untrimmed; an edit keeps its own code.
    EXPECT_TRUE(passes([](AccountForm& f) { f.code = QStringLiteral("taken"); }));
    EXPECT_TRUE(passes([](AccountForm& f) { f.code = QStringLiteral("Taken "); }));
    EXPECT_TRUE(passes([](AccountForm& f) {
        // Edit mode is what lets a listed code through: the same "Taken" without it is refused as
        // existing in the test above.
        f.editMode = true;
        f.code = QStringLiteral("Taken");
    }));
    // The panel telephone is only checked for a modem link; codes of blanks are codes.
    EXPECT_TRUE(passes([](AccountForm& f) { f.panelTelephone = QStringLiteral("not a number"); }));
    // Two blanks fail as a reference or a name but pass as a code, where just the empty text
    // counts as missing.
    EXPECT_TRUE(passes([](AccountForm& f) { f.installerCode = QStringLiteral("  "); }));
    // Characters below U+8000 outside Latin-1 are kept by the scrambler.
    EXPECT_TRUE(
        passes([](AccountForm& f) { f.name = QString::fromUtf16(u"\u0141\u00F3d\u017A"); }));
}

// Each model takes the code lengths its users page keeps; the check follows the others.
TEST(AccountWizardChecks, CodesFollowTheLengthsOfTheChosenModel) {
    struct Case {
        const char* library;
        const char* installer;
        const char* download;
        const char* message;  // empty: passes
    };
    // Five digits fail although four and six pass, so the V90 rule is a choice of two lengths and
    // not a range. The M350 and M355 take A to F in the installer code in upper case: 5A7F passes,
    // 5a7f does not. Their download code is digits alone, so 12A4 fails. A library name without a
    // rule, "Other", accepts codes of one digit.
    const Case cases[] = {
        {"V90", "123456", "1234", ""},
        {"V90", "1234", "1234", ""},
        {"V90", "12", "1234", "The V90 takes an Installer Code of 4 or 6 digits."},
        {"V90", "12345", "1234", "The V90 takes an Installer Code of 4 or 6 digits."},
        {"V90", "123456", "12", "The V90 takes a Download Code of 4 digits."},
        {"V90", "123456", "123456", "The V90 takes a Download Code of 4 digits."},
        {"V20", "12A456", "1234", "The V20 takes an Installer Code of 4 or 6 digits."},
        {"M360", "123456", "1234", "The M360 takes an Installer Code of 4 digits."},
        {"M360", "5678", "1234", ""},
        {"M350", "123456", "1234", "The M350 takes an Installer Code of 4 characters (0-9, A-F)."},
        {"M350", "5A7F", "1234", ""},
        {"M355", "5a7f", "1234", "The M355 takes an Installer Code of 4 characters (0-9, A-F)."},
        {"M355", "5A7F", "12A4", "The M355 takes a Download Code of 4 digits."},
        {"Other", "1", "2", ""},
    };
    for (const Case& c : cases) {
        // The rest of the form is valid, which leaves the two codes as the sole reason for a
        // message.
        AccountForm form = PassingForm();
        form.panelLibrary = QLatin1String(c.library);
        form.installerCode = QLatin1String(c.installer);
        form.downloadCode = QLatin1String(c.download);
        EXPECT_EQ(FirstFailedCheck(form, {}), QLatin1String(c.message))
            << c.library << " " << c.installer << "/" << c.download;
    }
    // A missing code is named as missing first.
    AccountForm form = PassingForm();
    form.panelLibrary = QStringLiteral("V90");
    // An empty code breaks the V90's length rule as well. The user should read that it is missing,
    // so the check for empty fields has to come before the check of lengths.
    form.installerCode.clear();
    EXPECT_EQ(FirstFailedCheck(form, {}),
              QStringLiteral("The Installer Code field cannot be empty."));
}

TEST(AccountWizardKeys, FiltersKeepWhatTheirFieldsHold) {
    // A filter answers with the character to enter, or with a result that tests false when the key
    // is to be dropped. A kept key must therefore be compared with itself and not merely tested
    // for true.
    for (const QChar kept : QStringLiteral("0189#*,")) {
        EXPECT_EQ(NumberOnlyKey(kept), kept);
    }
    // Control codes are not text for the field, yet both filters must hand them back unchanged;
    // dropping them would take away the keys that arrive as such codes.
    for (const char16_t control : {1, 3, 8, 22, 24, 26}) {
        EXPECT_EQ(NumberOnlyKey(QChar(control)), QChar(control));
        EXPECT_EQ(ImeiOnlyKey(QChar(control)), QChar(control));
    }
    for (const QChar dropped : QStringLiteral("a+- .")) {
        EXPECT_FALSE(NumberOnlyKey(dropped)) << int(dropped.unicode());
    }
    // Lower-case hexadecimal letters are turned into upper case on the way in: c is entered as C,
    // while F stays as it is.
    EXPECT_EQ(ImeiOnlyKey(QLatin1Char('c')), QLatin1Char('C'));
    EXPECT_EQ(ImeiOnlyKey(QLatin1Char('F')), QLatin1Char('F'));
    EXPECT_EQ(ImeiOnlyKey(QLatin1Char('*')), QLatin1Char('*'));
    // G lies just past the hexadecimal letters. The hash and the comma are kept by the number
    // filter but not here, so the two filters cannot stand in for each other.
    for (const QChar dropped : QStringLiteral("gG#,")) {
        EXPECT_FALSE(ImeiOnlyKey(dropped)) << int(dropped.unicode());
    }
    // The result is a position counted from 1, which leaves 0 free to mean that nothing is
    // invalid. In "12*3" the asterisk is the third character, hence 3. With true as the first
    // argument it is accepted, but a blank still is not.
    EXPECT_EQ(FindInvalidPhoneChar(true, QStringLiteral("12*#,3")), 0);
    EXPECT_EQ(FindInvalidPhoneChar(false, QStringLiteral("12*3")), 3);
    EXPECT_EQ(FindInvalidPhoneChar(true, QStringLiteral("12 3")), 3);
}

TEST(AccountWizardLists, PlaceholderEntriesAndModuleTags) {
    const QStringList shown{QStringLiteral("1.08"), QStringLiteral("2.7x"), QStringLiteral("2.80")};
    // The x of a listed version stands for a digit the list leaves open and is stored as 0, so
    // 2.7x becomes 2.70.
    EXPECT_EQ(StoredFirmwareText(QStringLiteral("2.7x")), QStringLiteral("2.70"));
    EXPECT_EQ(FirmwareEntryFor(shown, QStringLiteral("2.80")), 2);
    // No entry reads 2.70, so the search falls to the entry that is stored as 2.70, which is 2.7x
    // at position 1. 2.60 matches neither way and gives -1.
    EXPECT_EQ(FirmwareEntryFor(shown, QStringLiteral("2.70")), 1);
    EXPECT_EQ(FirmwareEntryFor(shown, QStringLiteral("2.60")), -1);
    EXPECT_EQ(FirmwareEntryFor(shown, QString()), -1);
    EXPECT_EQ(FirmwareModuleTag("V90", QStringLiteral("2.80")), QStringLiteral("V90280"));
    EXPECT_EQ(PanelListEntries("1.00,1.02"), (QStringList{"1.00", "1.02"}));
    // An empty text must give no entries at all; splitting it at commas in the ordinary Qt way
    // would give one empty entry.
    EXPECT_TRUE(PanelListEntries("").isEmpty());
}

TEST(AccountWizardLists, ConnectionPositionCarriesOver) {
    // The flags stand in the order of the entries they produce: modem, direct, cloud. A false flag
    // removes its entry and moves the later ones up.
    const ConnectionCapabilities all{true, true, true};
    const ConnectionCapabilities directAndCloud{false, true, true};
    const ConnectionCapabilities modemAndDirect{true, true, false};
    EXPECT_EQ(ConnectionEntries(all),
              (QStringList{kModemConnection, kDirectConnection, kNuboConnection}));
    EXPECT_EQ(ConnectionEntries(directAndCloud), (QStringList{kDirectConnection, kNuboConnection}));
    // "Direct Connection" at position 1 becomes "NUBO Connection": the position carries over.
    EXPECT_EQ(ReselectConnection(directAndCloud, 1, 2), 1);
    // Position 2 was the third entry. A list of two has positions 0 and 1 only, so the selection
    // goes back to the first.
    EXPECT_EQ(ReselectConnection(directAndCloud, 2, 2), 0);
    // Without a selection, -1, the outcome depends on the list: modem and direct leave it
    // unselected, while direct and cloud take the first entry.
    EXPECT_EQ(ReselectConnection(modemAndDirect, -1, 2), -1);
    EXPECT_EQ(ReselectConnection(directAndCloud, -1, 2), 0);
    EXPECT_EQ(ReselectConnection({}, -1, 0), -1);
}

TEST(AccountWizardRecord, ValuesGoToTheirColumnsAndComeBack) {
    AccountValues values;
    values.code = QStringLiteral("C-9");
    values.name = QStringLiteral("Jones");
    values.address[4] = QStringLiteral("AB1 2CD");
    values.panelSeq = 5;
    // One entry fills two columns: Firmware gets the storable 2.80 and FirmwareDisplay keeps 2.8x
    // as it was listed.
    values.firmwareEntry = QStringLiteral("2.8x");
    values.hardware = QStringLiteral("1.00");
    values.installDate = QStringLiteral("03/04/2025");
    // With the backward compatible flag set the code is stored reversed, 1234 as 4321, and reading
    // the record has to reverse it again. Handling the flag on one side alone would show the user
    // a wrong code.
    values.downloadCode = QStringLiteral("1234");
    values.backwardCompatible = true;
    values.defaultConnection = 1;

    Account created{};
    // The true marks a new account, for which the date passed in goes to CreateDate.
    WriteAccountValues(values, QStringLiteral("17/12/2026"), true, created);
    EXPECT_EQ(FieldQString(created.Firmware), QStringLiteral("2.80"));
    EXPECT_EQ(FieldQString(created.FirmwareDisplay), QStringLiteral("2.8x"));
    EXPECT_EQ(FieldQString(created.DownloadCode), QStringLiteral("4321"));
    EXPECT_EQ(FieldQString(created.Address5), QStringLiteral("AB1 2CD"));
    EXPECT_EQ(FieldQString(created.CreateDate), QStringLiteral("17/12/2026"));
    EXPECT_EQ(created.isBackwardCompatible, 1);
    EXPECT_EQ(created.DefaultConn, 1);
    EXPECT_EQ(created.Panels_Seq, 5);

    const AccountValues back = ReadAccountValues(created);
    EXPECT_EQ(back.downloadCode, QStringLiteral("1234"));
    EXPECT_EQ(back.firmwareEntry, QStringLiteral("2.8x"));
    EXPECT_EQ(back.installDate, values.installDate);

    // An edited record keeps the columns the wizard does not show.
    Account edited{};
    database::SetFieldQString(edited.Comments, QStringLiteral("keep me"));
    database::SetFieldQString(edited.CreateDate, QStringLiteral("01/01/2020"));
    edited.PrimaryContact = 7;
    // The same date is passed, but false marks an edit: CreateDate keeps 01/01/2020, and columns
    // without a wizard field are not cleared.
    WriteAccountValues(values, QStringLiteral("17/12/2026"), false, edited);
    EXPECT_EQ(FieldQString(edited.Comments), QStringLiteral("keep me"));
    EXPECT_EQ(FieldQString(edited.CreateDate), QStringLiteral("01/01/2020"));
    EXPECT_EQ(edited.PrimaryContact, 7);
}

TEST(PanelIdentificationTexts, ModelAndListedVersion) {
    // The whole text has to match. "1000" is a V90, but the same digits with a trailing blank give
    // an empty model name, as does a number that is not known.
    const std::pair<const char*, const char*> models[] = {
        {"1000", "V90"},  {"3000", "V90"}, {"2000", "V40"}, {"4000", "V40"},
        {"5000", "V20s"}, {"6000", ""},    {"1000 ", ""},   {"", ""}};
    for (const auto& [hardware, model] : models) {
        EXPECT_EQ(ModelForHardware(hardware), model) << hardware;
    }
    // The fourth character of 2.80 is 0 and becomes x, the opposite of what storing a listed
    // version does. The 8 at the end of 1.08 stays.
    EXPECT_EQ(ListedFirmwareText("2.80"), "2.8x");
    EXPECT_EQ(ListedFirmwareText("1.08"), "1.08");
    // Too short to hold a fourth character: left as read.
    EXPECT_EQ(ListedFirmwareText("2.8"), "2.8");
    EXPECT_EQ(ListedFirmwareText(""), "");
}

TEST(PanelIdentificationLink, DevicePathsAreKeptWholeAndAModemNeedsANumber) {
    IdentificationLink link;
    link.kind = QStringLiteral("Direct Connection");
    // This path has 53 characters. It must fit the fixed port field whole, since a shortened path
    // would name no device or a different one.
    link.port = QStringLiteral("/dev/serial/by-id/usb-Panel_Interface_0001-if00-port0");
    link.installerCode = QStringLiteral("123456");
    link.downloadCode = QStringLiteral("4321");
    PanelIdentificationRequest request;
    ASSERT_TRUE(PrepareIdentification(link, request));
    EXPECT_STREQ(request.params.port, link.port.toUtf8().constData());
    EXPECT_EQ(request.params.directLink, 1);
    EXPECT_EQ(request.params.slowLink, 0);
    EXPECT_EQ(request.params.baudRate, 19200);
    EXPECT_STREQ(request.installerCode, "123456");
    // The download code goes out as given; the reversal of a backward compatible record has no
    // part here.
    EXPECT_STREQ(request.downloadCode, "4321");

    // The same request is filled again with just the kind changed, so slowLink has to be written
    // anew and not left at the 0 of the direct link.
    link.kind = QStringLiteral("NUBO Connection");
    ASSERT_TRUE(PrepareIdentification(link, request));
    EXPECT_EQ(request.params.slowLink, 1);

    link.kind = QStringLiteral("KVR Modem");
    PanelIdentificationRequest modem;
    // A modem link without a telephone number has nothing to dial, so preparing it reports false.
    // Callers have to look at the result before they use the request.
    EXPECT_FALSE(PrepareIdentification(link, modem));
    link.telephone = QStringLiteral("0123456");
    link.doubleDialRings = 3;
    ASSERT_TRUE(PrepareIdentification(link, modem));
    EXPECT_EQ(modem.params.directLink, 0);
    EXPECT_EQ(modem.params.baudRate, 1200);
    EXPECT_STREQ(modem.params.telephone, "0123456");
    // The length counts the seven digits of 0123456 without the terminating zero.
    EXPECT_EQ(modem.params.telephoneLength, 7);
    EXPECT_EQ(modem.params.doubleDialRings, 3);
}

}  // namespace
}  // namespace corvane::app
