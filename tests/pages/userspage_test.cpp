// The users page over the shipped V90 and V40 layouts: store and load leave the factory image as
// it is, each control lands at exactly its bytes, the code clash messages, the code-length switch
// (question, image, the account's installer code written through the account handler), the
// user's remote from the wireless-remote block, the V40's output numbers and the event groups'
// controls lined up.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "abi/accountblocks.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/qfieldtext.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/core/windows/outputlistgate.h"
#include "plugin/pages/v90/formusersv90.h"
#include "tests/database/testdatabase.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/groupcolumns.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::TfrmUsersV90;
using plugin::pages::UserCodeDefaults;
using Changes = std::map<std::pair<int32_t, int32_t>, uint8_t>;

// The lists that VisitEveryItem walks. A list missing here would have its items neither shown nor
// stored by the round trip.
const std::vector<const char*> kTrees = {"lstUserCodes", "lstUserReporting", "lstPartitionTelNo"};

// The defaults give a V90 without account, remotes or handler, and a test sets just what it needs.
// The pointers are borrowed: the test owns what they point to and has to keep it alive as long as
// the page may use it.
struct UsersSetup {
    const char* panel = "V90";
    const char* firmware = "2.80";
    Account* account = nullptr;
    uint8_t* remotes = nullptr;
    database::CAccountHandler* handler = nullptr;
    UserCodeDefaults defaults = {};
    // Locations the image is built without. Reading or writing one of them gives the result -1.
    std::set<int32_t> withoutRows = {};
};

// Both lambdas hold s by reference, and callers pass temporaries such as MakeUsers({}). They may
// therefore run only while the harness is being constructed; a later call would read a setup that
// is gone.
V90PageHarness MakeUsers(const UsersSetup& s) {
    return V90PageHarness(
        s.panel, s.firmware,
        [&s](const plugin::PageArguments& a) { return new TfrmUsersV90(a, s.defaults); },
        s.withoutRows,
        [&s](plugin::PageArguments& a) {
            a.account = s.account;
            a.hostSkyra2Block = s.remotes;
            a.accountHandler = s.handler;
        });
}

TfrmUsersV90& Page(V90PageHarness& h) {
    // The cast is unchecked. It holds because MakeUsers creates no other page type.
    return static_cast<TfrmUsersV90&>(*h.page);
}

class UsersRoundTrip : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(UsersRoundTrip, StoringEveryItemOfTheFactoryImageChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    UsersSetup s;
    s.panel = GetParam().first;
    s.firmware = GetParam().second;
    V90PageHarness h = MakeUsers(s);
    h.page->LoadFromImage();
    // Selecting another item stores the one being left, so walking the lists runs the store for
    // the items and not just for the last one selected.
    h.VisitEveryItem(kTrees);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), Changes{});
    EXPECT_TRUE(boxes.Boxes().empty());
    // Each call is a pair of location and result, and a negative result means that the location
    // could not be reached.
    for (const auto& [location, result] : h.results.calls) {
        EXPECT_GE(result, 0) << "location " << location;
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, UsersRoundTrip,
                         ::testing::Values(std::pair{"V90", "2.80"}, std::pair{"V40", "2.70"},
                                           std::pair{"V90", "2.70"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.first) + "_" +
                                                std::string(info.param.second);
                             // A test name may hold only letters, digits and underscores, so the
                             // dot of the firmware has to go: V90 with 2.80 becomes V90_280.
                             std::erase(name, '.');
                             return name;
                         });

// One user change on user 18 (the second group of sixteen) or partition 3, and the bytes it must
// change.
struct ControlCase {
    const char* name;
    const char* tree;
    // Zero-based row of the tree. Row 17 is user 18, while in lstPartitionTelNo row 0 is the
    // master number and row 3 is partition 3.
    int item;
    std::function<void(V90PageHarness&)> change;
    // Maps location and byte offset to the new value. The comparison is exact, so a byte changed
    // beside the expected ones fails the case as well.
    Changes expected;
};

template <typename T>
T* F(V90PageHarness& h, const char* name) {
    return h.Find<T>(name);
}

// Two bit orders meet here. Partitions and user options count from the lowest bit, so bit 0 is
// 0x01 and bit 7 is 0x80. Reporting flags are characters counted from 0 at the highest bit:
// character 2 is 0x20, character 4 is 0x08, character 7 is 0x01, and character 15 is 0x01 of the
// second byte.
std::vector<ControlCase> ControlCases() {
    const auto tick = [](const char* box) {
        // The pointer is captured by value. It points to a string literal, so the function stays
        // valid after ControlCases has returned.
        return [box](V90PageHarness& h) { F<QCheckBox>(h, box)->setChecked(true); };
    };
    // The offsets follow from row 17 and the size of a user's entry. One byte per user gives 17
    // (711, 721, 751, 761), two bytes give 34 and 35 (731, 741), and three bytes give 51 to 53
    // (701). At 359 the second group of sixteen starts again at 0, so the offset is 17 - 16 = 1.
    // In phone numbers a 0 is stored as 10, * as 11, # as 12 and the pause - as 15.
    return {
        {"Partition1IsBit0", "lstUserCodes", 17, tick("chkPartition1"), {{{721, 17}, 0x01}}},
        {"UserCanBypassIsBit7", "lstUserCodes", 17, tick("chkUserCanBypass"), {{{711, 17}, 0x80}}},
        {"CloseReportingIsCharacter7",
         "lstUserCodes",
         17,
         tick("chkEnableAwayArmReporting"),
         {{{741, 34}, 0x01}}},
        {"SirenCancelReportingIsCharacter4",
         "lstUserCodes",
         17,
         tick("chkEnableSirenCancelReporting"),
         {{{741, 34}, 0x08}}},
        {"StayReportingPair",
         "lstUserCodes",
         17,
         [](auto& h) { F<QComboBox>(h, "cbxStayArmReporting")->setCurrentIndex(1); },
         {{{751, 17}, 0x02}}},
        {"VoiceLogin", "lstUserCodes", 17, tick("chkEnableVoiceLogin"), {{{761, 17}, 0x01}}},
        {"AShortReportCodeIsPadded",
         "lstUserCodes",
         17,
         [](auto& h) { F<QLineEdit>(h, "txtDisarmReportCode")->setText(QStringLiteral("5")); },
         {{{359, 1}, 0x05}}},
        {"OutputAndAction",
         "lstUserCodes",
         17,
         [](auto& h) {
             // The list is not cut here, so item 42 is also output number 42, the value expected
             // in the first of the user's two bytes.
             F<QComboBox>(h, "cbxUserOutput")->setCurrentIndex(42);
             F<QComboBox>(h, "cbxUserAction")->setCurrentIndex(2);
         },
         {{{731, 34}, 42}, {{731, 35}, 2}}},
        {"UserCode",
         "lstUserCodes",
         17,
         [](auto& h) {
             // The user starts with the unset code. With the box off, the store would write the
             // unset code again instead of the typed one.
             F<QCheckBox>(h, "chkEnableUserCode")->setChecked(true);
             F<QLineEdit>(h, "txtUserCode")->setText(QStringLiteral("2468"));
         },
         {{{701, 51}, 0x24}, {{701, 52}, 0x68}}},
        {"PersonalAcFailIsCharacter2",
         "lstUserReporting",
         17,
         tick("chkEnableACFailReporting"),
         {{{741, 34}, 0x20}}},
        {"PersonalAutoTestIsCharacter15",
         "lstUserReporting",
         17,
         tick("chkEnableAutoTestReporting"),
         {{{741, 35}, 0x01}}},
        {"SecondVoiceNumberOfPartition3",
         "lstPartitionTelNo",
         3,
         [](auto& h) { F<QLineEdit>(h, "txtPhoneNumber2")->setText(QStringLiteral("0*#")); },
         {{{606, 0}, 10}, {{606, 1}, 11}, {{606, 2}, 12}}},
        {"MasterNumber",
         "lstPartitionTelNo",
         0,
         [](auto& h) { F<QLineEdit>(h, "txtPhoneNumber1")->setText(QStringLiteral("9-1")); },
         {{{600, 0}, 9}, {{600, 1}, 15}, {{600, 2}, 1}}},
        {"DownloadCodeAndDefaulting",
         "lstUserCodes",
         17,
         [](auto& h) {
             // Two digits share a byte, so 1234 becomes 12 34. Ticking the box writes 0 over the
             // 10 that stands for defaulting allowed.
             F<QLineEdit>(h, "txtDownloadCode")->setText(QStringLiteral("1234"));
             F<QCheckBox>(h, "chkDisableDownloadCodeDefaulting")->setChecked(true);
         },
         {{{198, 0}, 0x12}, {{198, 1}, 0x34}, {{34, 0}, 0}}},
    };
}

class UsersControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(UsersControls, LandAtTheirBytes) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = MakeUsers({});
    // Bytes set this way belong to the starting image, and Changes reports only what differs from
    // it afterwards. The values are chosen so that the expected bytes really change, and they have
    // to be in place before the page loads.
    h.SetByte(23, 0, 4);
    h.SetByte(34, 0, 10);
    h.SetByte(198, 0, 0);
    h.SetByte(198, 1, 0);
    for (int32_t location : {711, 721, 751, 761}) {
        h.SetByte(location, 17, 0);
    }
    h.SetByte(741, 34, 0);
    h.SetByte(741, 35, 0);
    h.SetByte(731, 34, 0);
    h.SetByte(731, 35, 0);
    // The case expects 05 here, so the start must be another value.
    h.SetByte(359, 1, 0xFF);
    for (int32_t i = 0; i < 3; ++i) {
        // FF FF 00 is the unset code of user 18. The two phone numbers start empty, with zeros.
        h.SetByte(701, 51 + i, i < 2 ? 0xFF : 0x00);
        h.SetByte(600, i, 0);
        h.SetByte(606, i, 0);
    }
    h.page->LoadFromImage();
    h.Select(GetParam().tree, GetParam().item);
    GetParam().change(h);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), GetParam().expected);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, UsersControls, ::testing::ValuesIn(ControlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Users 1 and 2 with codes, the installer code 4719, four-digit codes.
void ProgramCodes(V90PageHarness& h) {
    // Call this before the page loads or an item is selected, or the controls still show the
    // factory codes.
    h.SetByte(23, 0, 4);
    // Three bytes per user, two digits to a byte: 123400, 567800 and the unset FFFF00. With
    // four-digit codes the third byte carries no digits in use.
    const uint8_t codes[] = {0x12, 0x34, 0x00, 0x56, 0x78, 0x00, 0xFF, 0xFF, 0x00};
    for (int32_t i = 0; i < 9; ++i) {
        h.SetByte(701, i, codes[i]);
    }
    // The third installer byte keeps whatever the image has. A test that needs digits five and six
    // sets it itself.
    h.SetByte(197, 0, 0x47);
    h.SetByte(197, 1, 0x19);
}

TEST(UsersPage, AClashingCodeIsReportedAndNotStored) {
    struct Case {
        const char* typed;
        const char* message;  // empty: stored
    };
    const Case cases[] = {
        {"5678", "The User Code entered already exists. The User Code was not saved."},
        {"4719",
         "The Installer Code entered is the same as another User Code. The Installer Code was "
         "not saved."},
        {"2468", ""},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the count of boxes starts at zero again.
        testkit::MessageBoxRecorder boxes;
        V90PageHarness h = MakeUsers({});
        ProgramCodes(h);
        h.page->LoadFromImage();
        // Row 2 is user 3, whose code is unset, so the clash can come only from user 2's 5678 or
        // from the installer's 4719.
        h.Select("lstUserCodes", 2);
        F<QCheckBox>(h, "chkEnableUserCode")->setChecked(true);
        F<QLineEdit>(h, "txtUserCode")->setText(QString::fromLatin1(c.typed));
        F<QCheckBox>(h, "chkPartition8")->setChecked(true);
        h.page->StoreToImage();
        const bool stored = c.message[0] == '\0';
        // User 3's code begins at byte 2 * 3 = 6. It turns from FF to 24 only when the code was
        // accepted.
        EXPECT_EQ(h.Byte(701, 6), stored ? 0x24 : 0xFF) << c.typed;
        // Flag counts from the highest bit, so position 8 * 2 + 0 is bit 0x80 of byte 2, which is
        // partition 8 of user 3. It shows that a refused code does not stop the store.
        EXPECT_TRUE(h.Flag(721, 8 * 2 + 0)) << "the rest of the user is stored";
        if (stored) {
            EXPECT_TRUE(boxes.Boxes().empty());
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1u) << c.typed;
            EXPECT_EQ(boxes.Last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.Last().caption, QStringLiteral("User Code already Exists"));
            EXPECT_EQ(boxes.Last().flags, MB_ICONERROR);
        }
    }
}

TEST(UsersPage, SwitchingOffAUserCodeStoresTheUnsetCodeOrForUser1TheMasterCode) {
    UsersSetup s;
    // Differs from the 1234 that user 1 already has, so the bytes 98 76 prove that the code was
    // written.
    s.defaults.masterCode = "987600";
    V90PageHarness h = MakeUsers(s);
    ProgramCodes(h);
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 1);
    F<QCheckBox>(h, "chkEnableUserCode")->setChecked(false);
    // Leaving user 2 stores that user. The two checks below therefore read the image before
    // StoreToImage has run.
    h.Select("lstUserCodes", 0);
    EXPECT_EQ(h.Byte(701, 3), 0xFF);
    EXPECT_EQ(h.Byte(701, 5), 0x00);
    // Same step for user 1, who gets the master code and not FFFF00.
    F<QCheckBox>(h, "chkEnableUserCode")->setChecked(false);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(701, 0), 0x98);
    EXPECT_EQ(h.Byte(701, 1), 0x76);
    // Coming back shows user 2 from the image: an unset code leaves the edit empty and disabled.
    h.Select("lstUserCodes", 1);
    EXPECT_FALSE(F<QLineEdit>(h, "txtUserCode")->isEnabled());
    EXPECT_TRUE(F<QLineEdit>(h, "txtUserCode")->text().isEmpty());
}

void ShortSecurityCodeIsRefused(const UsersSetup& s) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = MakeUsers(s);
    ProgramCodes(h);
    // Starts at 10, so the 0 checked below can only come from the store of the ticked box.
    h.SetByte(34, 0, 10);
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 0);
    // Two digits where four are needed. The bytes 47 19 have to stay, not become 47 followed by
    // something else.
    F<QLineEdit>(h, "txtInstallerCode")->setText(QStringLiteral("47"));
    F<QCheckBox>(h, "chkDisableDownloadCodeDefaulting")->setChecked(true);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(197, 0), 0x47);
    EXPECT_EQ(h.Byte(197, 1), 0x19);
    // Location 34 is written after the installer code, so its new value shows that the store did
    // not end at the refusal.
    EXPECT_EQ(h.Byte(34, 0), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(
        boxes.Last().text,
        QStringLiteral("The Installer Code must have 4 digits. The Installer Code was not saved."));
}

// A security code of the wrong length is refused with a warning and the panel's code stays;
// the store goes on to what follows. The 2.70 build runs the same page.
TEST(UsersPage, AShortSecurityCodeIsRefusedAndTheStoreGoesOn) {
    for (const char* firmware : {"2.80", "2.70"}) {
        SCOPED_TRACE(firmware);
        UsersSetup s;
        s.firmware = firmware;
        ShortSecurityCodeIsRefused(s);
    }
}

TEST(UsersPage, TheSerialCodeStopsAtTheFirstValueAbove9) {
    V90PageHarness h = MakeUsers({});
    // The four digits are 1, 2, A and 3. The A ends the text, and the valid 3 behind it is dropped
    // too.
    h.SetByte(196, 0, 0x12);
    h.SetByte(196, 1, 0xA3);
    // Selecting an item fills the controls by itself, so no LoadFromImage is needed here.
    h.Select("lstUserCodes", 0);
    EXPECT_EQ(F<QLineEdit>(h, "txtSerialDeviceNumber")->text(), QStringLiteral("12"));
    // isHidden asks for the label's own state, while isVisible would also depend on its parents
    // being shown.
    EXPECT_FALSE(F<QLabel>(h, "lblDefaultSerialNoWarning")->isHidden());
}

// The account row the switch writes, read back through the account handler.
class CodeLengthSwitch : public ::testing::Test {
protected:
    CodeLengthSwitch() : handler(db.Handle()) {
        Account record{};
        record.Panels_Seq = 1;
        database::SetFieldQString(record.Code, QStringLiteral("ACC-28"));
        database::SetFieldQString(record.Firmware, QStringLiteral("2.80"));
        database::SetFieldQString(record.InstallerCode, QStringLiteral("123456"));
        // The row is kept scrambled, so this has to come before Insert. The account handed to the
        // page is scrambled in the same way.
        security::ScrambleAccount(record);
        // Insert returns the key of the new row. StoredInstallerCode finds the row by it, so it
        // must be in the record before the copy to account.
        record.Seq = handler.Insert(record);
        account = record;
        // These point into the fixture itself, which outlives the harness that a test body
        // creates.
        setup.account = &account;
        setup.handler = &handler;
        // Three different suffixes, so one appended to the wrong code shows up at once.
        setup.defaults.masterSuffix = "42";
        setup.defaults.installerSuffix = "11";
        setup.defaults.maintenanceSuffix = "22";
    }
    QString StoredInstallerCode() {
        // Reads the rows again, so the answer is what the database holds and not what an earlier
        // call left in Records.
        handler.SelectAll();
        // Each record is a copy, so unscrambling it leaves the handler's list as it was.
        for (Account record : handler.Records) {
            if (record.Seq == account.Seq) {
                security::UnscrambleAccount(record);
                return database::FieldQString(record.InstallerCode);
            }
        }
        // No code can equal this text, so a missing row fails the comparison instead of passing
        // for an empty code.
        return QStringLiteral("<none>");
    }

    // Members are built in this order and destroyed in reverse. The handler takes its handle from
    // db, so db has to come first.
    database::testing::TestDatabase db;
    database::CAccountHandler handler;
    Account account{};
    UsersSetup setup;
};

TEST_F(CodeLengthSwitch, ToFourDigitsAsksThenDefaultsTheCodesAndTheAccount) {
    testkit::MessageBoxRecorder boxes;
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    boxes.QueueAnswer(IDYES);
    V90PageHarness h = MakeUsers(setup);
    ProgramCodes(h);
    // Replaces the 4 that ProgramCodes has set, so that the page starts with six digits and the
    // click is a real change.
    h.SetByte(23, 0, 6);
    // Makes the installer code 471935, which gives the switch a fifth and sixth digit to leave
    // alone.
    h.SetByte(197, 2, 0x35);
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 0);
    // Drops the calls of the load and the selection, so the first entry afterwards belongs to the
    // switch.
    h.results.calls.clear();
    F<QRadioButton>(h, "rdb4DigitCodes")->click();
    // The switch writes the user codes, the length and the two codes, then loads the page.
    std::vector<int32_t> written;
    // Only the first eight calls are taken, as those behind them belong to the reload. The size
    // check makes a shorter list fail the comparison below rather than be read past its end.
    for (size_t i = 0; i < 8 && i < h.results.calls.size(); ++i) {
        written.push_back(h.results.calls[i].first);
    }
    // Each location appears twice, for its read and its write. The user codes come before the
    // length, and the installer code before the maintenance code.
    EXPECT_EQ(written, (std::vector<int32_t>{701, 701, 23, 23, 197, 197, 199, 199}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().caption, QStringLiteral("Question"));
    EXPECT_EQ(boxes.Last().flags, MB_YESNO | MB_ICONWARNING);
    EXPECT_TRUE(boxes.Last().text.startsWith(QStringLiteral(
        "Changing the User/Installer/Maintenance Code Length will default the following:\r\n")));
    // User 1 gets the master code, the others the unset code; the installer code keeps its
    // fifth and sixth digits.
    const Changes expected = {
        {{23, 0}, 4},     {{197, 0}, 0x47}, {{197, 1}, 0x19}, {{199, 0}, 0x83},
        {{199, 1}, 0x52}, {{701, 0}, 0x12}, {{701, 1}, 0x34}, {{701, 2}, 0x00},
        {{701, 3}, 0xFF}, {{701, 4}, 0xFF}, {{701, 5}, 0x00},
    };
    Changes changes = h.Changes();
    for (auto it = changes.begin(); it != changes.end();) {
        // Users 3 to 128 were unset already; what the factory image held for 199 may differ.
        it =
            expected.count(it->first) || it->first.first != 701 ? std::next(it) : changes.erase(it);
    }
    // The bytes are read directly, because one that already had its value is not a change: 197
    // began with 47 before the switch as well. The maintenance default 8352 appears as 83 52.
    for (const auto& [at, value] : expected) {
        EXPECT_EQ(h.Byte(at.first, at.second), value) << at.first << ":" << at.second;
    }
    // The installer's last two digits stay in the image, although the account row gets just the
    // four in use.
    EXPECT_EQ(h.Byte(197, 2), 0x35);
    EXPECT_EQ(StoredInstallerCode(), QStringLiteral("4719"));
    // The host's open record follows the row, so the host's next save keeps the new code.
    Account open = account;
    // Works on a copy, as the host's record itself has to remain scrambled, which the check of
    // IsScrambled confirms.
    security::UnscrambleAccount(open);
    EXPECT_EQ(database::FieldQString(open.InstallerCode), QStringLiteral("4719"));
    EXPECT_NE(account.IsScrambled, 0);
    EXPECT_EQ(F<QLineEdit>(h, "txtInstallerCode")->text(), QStringLiteral("4719"));
    EXPECT_EQ(F<QLabel>(h, "lblUserCodeLength")->text(),
              QStringLiteral("* User Code length is set to 4 digits."));
}

TEST_F(CodeLengthSwitch, ToSixDigitsAppendsTheSuffixes) {
    testkit::MessageBoxRecorder boxes;
    boxes.QueueAnswer(IDYES);
    V90PageHarness h = MakeUsers(setup);
    ProgramCodes(h);
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 0);
    F<QRadioButton>(h, "rdb6DigitCodes")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The question names the suffixes it is going to append, so they must come from the defaults
    // given to the page.
    EXPECT_TRUE(boxes.Last().text.contains(QStringLiteral("  - 11 to the Installer Code\r\n")));
    EXPECT_TRUE(boxes.Last().text.contains(QStringLiteral("  - 42 to the Master User Code 1")));
    EXPECT_EQ(h.Byte(23, 0), 6);
    // User 1 goes from 12 34 00 to 12 34 42.
    EXPECT_EQ(h.Byte(701, 2), 0x42);  // user 1 ends with the master suffix
    EXPECT_EQ(h.Byte(701, 5), 0x00);  // the others with 0, 0
    EXPECT_EQ(h.Byte(701, 8), 0x00);
    EXPECT_EQ(h.Byte(197, 2), 0x11);
    // The installer's four digits from the image plus the suffix 11. The 123456 that the account
    // had before is replaced.
    EXPECT_EQ(StoredInstallerCode(), QStringLiteral("471911"));
    h.Select("lstUserCodes", 2);
    // The third byte of an unset code becomes 00, not FF, so the page has to take FFFF00 as unset
    // at six digits too.
    EXPECT_FALSE(F<QCheckBox>(h, "chkEnableUserCode")->isChecked()) << "FFFF00 stays unset";
}

TEST_F(CodeLengthSwitch, NoRestoresTheButtonAndChangesNothing) {
    testkit::MessageBoxRecorder boxes;
    boxes.QueueAnswer(IDNO);
    V90PageHarness h = MakeUsers(setup);
    ProgramCodes(h);
    h.page->LoadFromImage();
    F<QRadioButton>(h, "rdb6DigitCodes")->click();
    // The click itself has already moved the selection to six digits, so after a No the page must
    // set the four-digit button again.
    EXPECT_TRUE(F<QRadioButton>(h, "rdb4DigitCodes")->isChecked());
    EXPECT_EQ(h.Changes(), Changes{});
    // The row still has the code the fixture inserted, so neither the image nor the account was
    // touched.
    EXPECT_EQ(StoredInstallerCode(), QStringLiteral("123456"));
}

TEST_F(CodeLengthSwitch, AnAccountThatCannotBeSavedIsReported) {
    testkit::MessageBoxRecorder boxes;
    boxes.QueueAnswer(IDYES);
    V90PageHarness h = MakeUsers(setup);
    ProgramCodes(h);
    h.page->LoadFromImage();
    // Takes the place of the save through the account handler and fails, so no broken database is
    // needed. It must be set before the click, which runs the save.
    Page(h).SetInstallerCodeSaver([](const QString&) { return false; });
    F<QRadioButton>(h, "rdb6DigitCodes")->click();
    // The question comes first and the error second, so Last is the error.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Last().caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes.Last().flags, MB_ICONERROR);
    EXPECT_EQ(h.Byte(23, 0), 6) << "the panel image is switched all the same";
}

// The remote whose user code is the user's code, from a block with remotes of several hubs.
TEST(UsersPage, ShowsTheRemoteOfTheSelectedUser) {
    std::vector<uint8_t> block(size_t(kRemoteBlockLength), 0);
    const auto place = [&block](int32_t record, std::vector<uint8_t> serial,
                                std::vector<uint8_t> code, uint8_t command, uint8_t parameter) {
        // A record is 26 bytes long: the serial number at 0, the user code at 7 and the first
        // button's command and parameter at 12 and 13.
        uint8_t* r = block.data() + size_t(record) * 26;
        std::copy(serial.begin(), serial.end(), r);
        std::copy(code.begin(), code.end(), r + 7);
        r[12] = command;
        r[13] = parameter;
    };
    // The code length is 4, so only 56 78 counts and the EE behind it must not keep user 2 from
    // matching.
    place(5, {0xA1, 0xB2, 0xC3, 0xD4}, {0x56, 0x78, 0xEE}, 0x09, 7);
    // Matches user 1, with a command the table does not know. Such a command is shown as "Not Set"
    // and its parameter 0 as an empty text.
    place(30, {0x01, 0x02, 0x03, 0x04}, {0x12, 0x34, 0x00}, 0x05, 0);
    UsersSetup s;
    s.remotes = block.data();
    V90PageHarness h = MakeUsers(s);
    ProgramCodes(h);
    h.Select("lstUserCodes", 1);
    EXPECT_EQ(F<QLineEdit>(h, "RemoteSerialNoTxt")->text(), QStringLiteral("A1B2C3D4"));
    // The controls numbered 2 show the first pair of button bytes. Those numbered 3 show the next
    // pair, which is zero here.
    EXPECT_EQ(F<QComboBox>(h, "cboBtn2Cmd")->currentText(), QStringLiteral("Arm Only"));
    EXPECT_EQ(F<QLineEdit>(h, "cboBtn2Param")->text(), QStringLiteral(" 7"));
    EXPECT_EQ(F<QComboBox>(h, "cboBtn3Cmd")->currentText(), QStringLiteral("Not Set"));
    h.Select("lstUserCodes", 0);
    EXPECT_EQ(F<QLineEdit>(h, "RemoteSerialNoTxt")->text(), QStringLiteral("01020304"));
    EXPECT_EQ(F<QComboBox>(h, "cboBtn2Cmd")->currentText(), QStringLiteral("Not Set"));
    EXPECT_TRUE(F<QLineEdit>(h, "cboBtn2Param")->text().isEmpty());
    h.Select("lstUserCodes", 2);
    EXPECT_TRUE(F<QLineEdit>(h, "RemoteSerialNoTxt")->text().isEmpty());
    // Without a remote the list has no item selected. This differs from "Not Set", which is item 0
    // of a remote that was found.
    EXPECT_EQ(F<QComboBox>(h, "cboBtn2Cmd")->currentIndex(), -1);
    h.page->StoreToImage();
    // Checks the records behind the last one placed, from record 31 to the end.
    EXPECT_TRUE(std::all_of(block.begin() + 26 * 31, block.end(), [](uint8_t b) { return b == 0; }))
        << "the block is never written";
}

// The V40 factory cuts the page's list after building it; the page stores the output number, not
// the item.
TEST(UsersPage, TheV40StoresOutputNumbersOfItsShortList) {
    UsersSetup s;
    s.panel = "V40";
    s.firmware = "2.70";
    V90PageHarness h = MakeUsers(s);
    auto* outputs = F<QComboBox>(h, "cbxUserOutput");
    ASSERT_EQ(outputs->count(), 58);
    // Runs after the page has filled its list, so the page cannot rely on an item's position from
    // then on.
    plugin::VersionGateOutputList(outputs, QStringLiteral("2.70"));
    // 36 items are left. An item behind a removed one now has a position lower than its output
    // number.
    EXPECT_EQ(outputs->count(), 58 - 10 - 12);
    // Two bytes per user: offset 4 is the output of user 3, offset 6 that of user 4.
    h.SetByte(731, 4, 18);
    h.SetByte(731, 6, 9);
    h.Select("lstUserCodes", 2);
    EXPECT_EQ(outputs->currentText(), QStringLiteral("18 - Output Expander 1, Output 1"));
    outputs->setCurrentIndex(outputs->findText(QStringLiteral("34 - Keypad 1 Output")));
    // Moving on stores user 3 and shows user 4. The byte must be 34, the number in the text, and
    // not the item's position.
    h.Select("lstUserCodes", 3);
    EXPECT_EQ(h.Byte(731, 4), 34);
    EXPECT_EQ(outputs->currentIndex(), -1) << "zone expander 2 is not on this V40's list";
    // Stores user 4 with nothing selected in the list. Writing -1 or 0 here would destroy the 9.
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(731, 6), 9) << "a number without an item stays as it was";
}

// The data handler sees the locations in the panel's order: the selected user's steps, the
// security codes, the personal options, then the numbers; the load reads the user's voice login
// before the reporting pairs and the code length twice. Every tab is changed, so all are stored.
TEST(UsersPage, StoreAndLoadReachTheLocationsInThePanelsOrder) {
    V90PageHarness h = MakeUsers({});
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 17);
    h.Select("lstUserReporting", 2);
    // Row n of the partitions has its two numbers at 600 + 2n - 1 and 600 + 2n, so row 3 leads to
    // 605 and 606, the last two locations expected below.
    h.Select("lstPartitionTelNo", 3);
    // Toggled rather than set, so that there is a change whatever the factory image holds.
    F<QCheckBox>(h, "chkPartition2")->toggle();
    F<QCheckBox>(h, "chkDisableDownloadCodeDefaulting")->toggle();
    F<QCheckBox>(h, "chkEnableACFailReporting")->toggle();
    F<QLineEdit>(h, "txtPhoneNumber1")->setText(QStringLiteral("7"));
    // Returns the locations seen since the last call and empties the record, so each call covers
    // one operation only.
    const auto locations = [&h] {
        std::vector<int32_t> seen;
        for (const auto& [location, result] : h.results.calls) {
            seen.push_back(location);
        }
        h.results.calls.clear();
        return seen;
    };
    // Discards what the load and the selections above have recorded.
    locations();
    h.page->StoreToImage();
    EXPECT_EQ(locations(),
              (std::vector<int32_t>{701, 701, 197, 701, 721, 721, 711, 711, 343, 343, 351, 351, 359,
                                    359, 367, 367, 731, 731, 741, 741, 751, 751, 761, 761, 23,  23,
                                    197, 197, 199, 199, 198, 198, 34,  34,  741, 741, 605, 606}));
    h.page->LoadFromImage();
    // 196 appears here but not in the store's list, because the serial number is read and never
    // written by the page.
    EXPECT_EQ(locations(),
              (std::vector<int32_t>{23,  701, 196, 721, 711, 343, 351, 359, 367, 731, 741,
                                    761, 751, 23,  197, 199, 198, 34,  741, 605, 606}));
}

// Every store writes the length shown at 23 and the defaulting box at 34 (an odd length byte
// becomes the length shown, a defaulting byte other than 0 or 10 the box's value); a number the
// edit cannot show (one with gaps) stays as the panel has it until its edit changes.
TEST(UsersPage, AStoreRewritesTheCodeBytesAndKeepsANumberItsEditCannotShow) {
    V90PageHarness h = MakeUsers({});
    // Neither 4 nor 6. The page shows it as six digits, so the store writes 6.
    h.SetByte(23, 0, 5);
    // Neither 0 nor 10. The box is shown unticked, so the store writes 10.
    h.SetByte(34, 0, 7);
    // The number starts with an empty digit before a 3, which the edit cannot show.
    h.SetByte(600, 0, 0);
    h.SetByte(600, 1, 3);
    h.SetByte(600, 2, 0x40);
    h.page->LoadFromImage();
    h.VisitEveryItem(kTrees);
    h.page->StoreToImage();
    // Nothing at 600 may be listed, even though every item was visited and stored.
    EXPECT_EQ(h.Changes(), (Changes{{{23, 0}, 6}, {{34, 0}, 10}}));
    // The box now allows no defaulting, which is stored as 0.
    F<QCheckBox>(h, "chkDisableDownloadCodeDefaulting")->setChecked(true);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(34, 0), 0);
    h.Select("lstPartitionTelNo", 0);
    F<QLineEdit>(h, "txtPhoneNumber1")->setText(QStringLiteral("12"));
    h.page->StoreToImage();
    // The expected bytes come from the page's own encoder. Byte 2 lies behind the two typed digits
    // and held 40, so it shows that the rest of the old number is replaced as well.
    const std::vector<uint8_t> typed = plugin::pagekit::EncodePhone("12");
    EXPECT_EQ(h.Byte(600, 0), typed[0]);
    EXPECT_EQ(h.Byte(600, 2), typed[2]);
}

TEST(UsersPage, VoiceNumberListSetsCaptionsAndPauses) {
    V90PageHarness h = MakeUsers({});
    h.Select("lstPartitionTelNo", 1);
    EXPECT_EQ(F<QGroupBox>(h, "grpPhoneNumber1")->title(), QStringLiteral("601 - Phone Number1"));
    EXPECT_EQ(F<QGroupBox>(h, "grpPhoneNumber2")->title(), QStringLiteral("602 - Phone Number2"));
    h.Select("lstPartitionTelNo", 0);
    EXPECT_TRUE(F<QGroupBox>(h, "grpPhoneNumber2")->isHidden());
    EXPECT_EQ(F<QGroupBox>(h, "grpPhoneNumber1")->title(),
              QStringLiteral("600 - Master Phone Number"));
    auto* phone = F<QLineEdit>(h, "txtPhoneNumber1");
    // One character short of the 24 that the number can take.
    phone->setText(QString(23, QLatin1Char('1')));
    // The four-second pause is a single -, which just fits.
    F<QAbstractButton>(h, "btnPhone1Add4Sec")->click();
    EXPECT_EQ(phone->text().size(), 24);
    // The twelve-second pause needs room the number no longer has, so the text stays as it was,
    // without even a part of the pause.
    F<QAbstractButton>(h, "btnPhone1Add12Sec")->click();
    EXPECT_EQ(phone->text(), QString(23, QLatin1Char('1')) + QLatin1Char('-'));
}

// The four event groups and the remote's group stacked beside the user's code start their lists
// and code edits at one x.
TEST(UsersPage, TheEventGroupsLineUpTheirListsAndCodes) {
    for (const auto& [panel, firmware] : {std::pair{"V90", "2.80"}, std::pair{"V40", "2.70"}}) {
        SCOPED_TRACE(panel);
        UsersSetup s;
        s.panel = panel;
        s.firmware = firmware;
        V90PageHarness h = MakeUsers(s);
        ExpectLinedUp(h.page.get(), "tabUserCodes", {"colUserCodeRight"});
    }
}

// Every read and write reaches the result check, the personal reporting and voice numbers
// included; a missing location is reported and the rest is stored.
TEST(UsersPage, EveryLocationResultIsChecked) {
    UsersSetup s;
    // One location in the middle of the store and one at its end, so a store that gave up at the
    // first failure would be noticed.
    s.withoutRows = {741, 606};
    V90PageHarness h = MakeUsers(s);
    h.page->LoadFromImage();
    h.Select("lstUserReporting", 0);
    h.Select("lstPartitionTelNo", 3);
    // Changes the first number of partition 3, at 605. The second, at 606, is stored along with
    // it.
    F<QLineEdit>(h, "txtPhoneNumber1")->setText(QStringLiteral("5"));
    F<QCheckBox>(h, "chkEnableAutoTestReporting")->toggle();
    // The load has met the missing locations too. Its results have to go, so that the counts below
    // are those of the store alone.
    h.results.calls.clear();
    h.page->StoreToImage();
    // Counts the calls with exactly this location and result.
    const auto count = [&h](int32_t location, int32_t result) {
        return std::count(h.results.calls.begin(), h.results.calls.end(),
                          std::pair{location, result});
    };
    // A lower bound, since the selected user's own reporting flags are at 741 as well and add
    // further failures.
    EXPECT_GE(count(741, -1), 2) << "read and write of the personal reporting";
    EXPECT_EQ(count(606, -1), 1) << "the second number of partition 3";
    // 605 is written after 741 has failed, and the failure at 606 does not undo it.
    EXPECT_EQ(h.Byte(605, 0), 5);
}

}  // namespace
}  // namespace corvane::testing
