// Accounts and their stored image bytes.
#include "database/accounthandler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/security/basicencrypt.h"
#include "database/accountconfighandler.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

// Copies a text into a UTF-16 field of N units, where N comes from the array itself. The text must
// be shorter than N so that a terminator remains.
template <size_t N>
void Set(char16_t (&field)[N], std::u16string_view text) {
    // A failed ASSERT returns from Set alone: the field stays as it was and the calling test goes
    // on.
    ASSERT_LT(text.size(), N);
    // copy() writes no terminator, so the zeros put here end the text. They also give the rest of
    // the field a known content, which matters because ExpectSameAccount compares whole fields and
    // not just their texts.
    std::fill_n(field, N, u'\0');
    text.copy(field, text.size());
}

// Builds an account in plain text with Seq and IsScrambled still 0. Address2 to Address4 stay
// empty, so a round trip covers empty texts as well as filled ones.
Account SampleAccount() {
    Account account{};
    account.Panels_Seq = 6;
    Set(account.Code, u"ACC-001");
    Set(account.Name, u"Zoë Hartmann & Söhne");
    Set(account.Address1, u"12 Long Road");
    Set(account.Address5, u"Fifth line");
    Set(account.GPSCoords, u"51.5,-0.12");
    Set(account.Telephone, u"0123 456");
    Set(account.Facsimile, u"0123 457");
    Set(account.Mobile, u"07700 900");
    Set(account.EMail, u"site@example.org");
    account.PrimaryContact = 3;
    Set(account.Firmware, u"2.80");
    Set(account.Hardware, u"1.00");
    Set(account.Serial, u"SN-42");
    Set(account.InstallDate, u"01/02/2024");
    Set(account.InstallerCode, u"123456");
    Set(account.DownloadCode, u"9876");
    Set(account.PanelTelNo, u"0800 1");
    Set(account.IPAddress, u"192.168.1.20");
    account.DefaultConn = 2;
    Set(account.Comments, u"Side door sticks");
    Set(account.CreateDate, u"02/02/2024");
    Set(account.PanelVersion, u"2.80.12");
    Set(account.FirmwareDisplay, u"2.8x");
    account.isBackwardCompatible = 1;
    Set(account.IMEINumber, u"356938035643809");
    return account;
}

// Field by field: padding bytes carry no data.
void ExpectSameAccount(const Account& a, const Account& b) {
// Comparing the raw memory of a field works alike for numbers and character arrays. EXPECT lets
// the comparison go on after a difference, and #field names the field that differs.
#define SAME_FIELD(field) EXPECT_EQ(std::memcmp(&a.field, &b.field, sizeof(a.field)), 0) << #field
    SAME_FIELD(IsScrambled);
    SAME_FIELD(Seq);
    SAME_FIELD(Panels_Seq);
    SAME_FIELD(Code);
    SAME_FIELD(Name);
    SAME_FIELD(Address1);
    SAME_FIELD(Address2);
    SAME_FIELD(Address3);
    SAME_FIELD(Address4);
    SAME_FIELD(Address5);
    SAME_FIELD(GPSCoords);
    SAME_FIELD(Telephone);
    SAME_FIELD(Facsimile);
    SAME_FIELD(Mobile);
    SAME_FIELD(EMail);
    SAME_FIELD(PrimaryContact);
    SAME_FIELD(Firmware);
    SAME_FIELD(Hardware);
    SAME_FIELD(Serial);
    SAME_FIELD(InstallDate);
    SAME_FIELD(InstallerCode);
    SAME_FIELD(DownloadCode);
    SAME_FIELD(PanelTelNo);
    SAME_FIELD(IPAddress);
    SAME_FIELD(DefaultConn);
    SAME_FIELD(Comments);
    SAME_FIELD(CreateDate);
    SAME_FIELD(PanelVersion);
    SAME_FIELD(FirmwareDisplay);
    SAME_FIELD(isBackwardCompatible);
    SAME_FIELD(IMEINumber);
#undef SAME_FIELD
}

TEST(AccountHandler, RoundTripsEveryFieldAndMarksLoadedRecordsScrambled) {
    TestDatabase db;
    CAccountHandler accounts(db.Handle());
    Account account = SampleAccount();
    // The record is scrambled before it is stored, and the loaded one must match it, IsScrambled
    // included. The handler is thus expected to hand back the scrambled form and leave
    // unscrambling to its caller.
    security::ScrambleAccount(account);
    // Insert returns the new row key, or 0 on failure. The key goes back into the record because
    // the comparison covers Seq, and Update and Delete below are given this same record.
    account.Seq = accounts.Insert(account);
    ASSERT_GT(account.Seq, 0) << accounts.LastError;

    ASSERT_EQ(accounts.SelectAll(), 1);
    Account loaded = accounts.Records.front();
    EXPECT_EQ(loaded.IsScrambled, 1);
    ExpectSameAccount(loaded, account);
    // loaded is a copy, so unscrambling it leaves the handler's own record alone.
    security::UnscrambleAccount(loaded);
    EXPECT_EQ(std::u16string(loaded.Name), u"Zoë Hartmann & Söhne");

    Set(account.Address2, u"changed");
    account.isBackwardCompatible = 0;
    EXPECT_TRUE(accounts.Update(account));
    accounts.SelectAll();
    ExpectSameAccount(accounts.Records.front(), account);

    EXPECT_TRUE(accounts.Delete(account));
    EXPECT_EQ(accounts.SelectAll(), 0);
    // LastError keeps the text of an earlier failure, so this one check speaks for the whole
    // sequence above.
    EXPECT_STREQ(accounts.LastError, "No Error");
}

// Rows are written with plain SQL instead of Insert, because a record's fixed fields could not
// carry a NULL or an overlong text into the table.
TEST(AccountHandler, StoredTextsOutsideTheFieldRules) {
    // imei and firmware are pieces of SQL, so texts bring their own quotes and NULL is the
    // keyword. A null pointer asks for the long text built before the table of cases.
    struct Case {
        const char* imei;
        const char* firmware;
        std::u16string wantImei;
        std::u16string wantFirmware;
    };
    const std::string fifty(50, '7');
    const std::string long_firmware(60, 'F');
    const Case cases[] = {
        {"'356938035643809'", "NULL", u"356938035643809", u""},
        {"NULL", "'2.80'", u"", u"2.80"},
        {nullptr, "NULL", u"", u""},                           // 50-digit IMEI: cleared, never cut
        {"'ÄÖÜ'", nullptr, u"ÄÖÜ", std::u16string(50, u'F')},  // other texts are cut to fit
    };
    for (const Case& c : cases) {
        TestDatabase db;
        const std::string imei = c.imei != nullptr ? c.imei : "'" + fifty + "'";
        const std::string firmware = c.firmware != nullptr ? c.firmware : "'" + long_firmware + "'";
        // The first case becomes VALUES (1, '356938035643809', NULL).
        db.Exec("INSERT INTO Accounts (Panels_Seq, IMEINumber, Firmware) VALUES (1, " + imei +
                ", " + firmware + ")");
        CAccountHandler accounts(db.Handle());
        ASSERT_EQ(accounts.SelectAll(), 1);
        const Account& loaded = accounts.Records.front();
        EXPECT_EQ(std::u16string(loaded.IMEINumber), c.wantImei) << imei;
        EXPECT_EQ(std::u16string(loaded.Firmware), c.wantFirmware) << firmware;
        EXPECT_EQ(loaded.IsScrambled, 1);
        // The INSERT does not name Code, and a column left out this way must load as an empty
        // text.
        EXPECT_EQ(loaded.Code[0], u'\0');
    }
}

// The codes are scrambled before they are stored, so the order of the rows follows the scrambled
// texts and need not be A, B, C. The test therefore compares neighbours instead of expecting fixed
// codes.
TEST(AccountHandler, ListsAccountsInTheOrderOfTheirStoredCodes) {
    TestDatabase db;
    CAccountHandler accounts(db.Handle());
    for (std::u16string_view code : {u"B", u"C", u"A"}) {
        Account account{};
        Set(account.Code, code);
        security::ScrambleAccount(account);
        ASSERT_GT(accounts.Insert(account), 0);
    }
    ASSERT_EQ(accounts.SelectAll(), 3);
    // Starting at 1 gives the pairs (0, 1) and (1, 2). The strict comparison also requires the
    // three stored codes to differ.
    for (size_t i = 1; i < accounts.Records.size(); ++i) {
        EXPECT_LT(std::u16string(accounts.Records[i - 1].Code),
                  std::u16string(accounts.Records[i].Code));
    }
    // Deleting a key that no row has still counts as success: the result tells whether the
    // statement completed, not whether a row went away.
    EXPECT_TRUE(accounts.DeleteBySeq(999));
    EXPECT_EQ(accounts.SelectAll(), 3);
}

TEST(AccountConfigHandler, RoundTripsRowsInAddressOrderWithNullDataAsZero) {
    TestDatabase db;
    CAccountConfigHandler config(db.Handle());
    // The addresses are inserted out of order, so rows returned in insertion order would fail the
    // checks below.
    for (int32_t address : {2, 0, 1}) {
        AccountConfig row{};
        row.Accounts_Seq = 7;
        row.EEPROM_Address = address;
        // Data is derived from the address, which ties the two together: address 1 holds "11".
        std::snprintf(row.Data, sizeof(row.Data), "%d", 10 + address);
        std::strcpy(row.Type, "D");
        ASSERT_GT(config.Insert(row), 0) << config.LastError;
    }
    // Data is a character array in the record and cannot express NULL, so that row needs plain
    // SQL. The row of account 8 is there to show that the calls for account 7 leave it alone.
    db.Exec(
        "INSERT INTO AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) VALUES "
        "(7, 3, NULL, 'H'), (8, 0, '1', 'D')");
    ASSERT_EQ(config.SelectByAccount(7), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(config.Records[i].EEPROM_Address, i);
        EXPECT_EQ(config.Records[i].Accounts_Seq, 7);
    }
    EXPECT_STREQ(config.Records[1].Data, "11");
    EXPECT_STREQ(config.Records[3].Data, "0");
    EXPECT_STREQ(config.Records[3].Type, "H");

    // Update gets a copy, so Records still holds the four selected rows when Delete takes its last
    // one.
    AccountConfig changed = config.Records[0];
    std::strcpy(changed.Data, "255");
    EXPECT_TRUE(config.Update(changed));
    EXPECT_TRUE(config.Delete(config.Records[3]));
    EXPECT_EQ(config.LoadByAccount(7), 3);
    EXPECT_STREQ(config.Records[0].Data, "255");
    // This is SQLite's own message for a call without error. LoadByAccount puts it into LastError
    // even on success, whereas the other calls of this handler leave "No Error" standing.
    EXPECT_STREQ(config.LastError, "not an error");

    EXPECT_TRUE(config.DeleteByAccount(7));
    EXPECT_EQ(config.SelectByAccount(7), 0);
    EXPECT_EQ(config.SelectByAccount(8), 1);
}

TEST(AccountHandler, ATextFieldWithoutTerminatorIsNeverReadPastItsEnd) {
    TestDatabase db;
    CAccountHandler accounts(db.Handle());
    Account account{};
    std::fill_n(account.Code, 46, u'X');  // no terminator
    std::fill_n(account.Name, 101, u'Y');
    // The record is not scrambled, so the loaded code can be compared with plain X characters.
    ASSERT_GT(accounts.Insert(account), 0);
    ASSERT_EQ(accounts.SelectAll(), 1);
    // Of the 46 units filled, 45 come back, because the last unit of the loaded field is needed
    // for its terminator.
    EXPECT_EQ(std::u16string(accounts.Records.front().Code), std::u16string(45, u'X'));
}

}  // namespace
}  // namespace corvane::database
