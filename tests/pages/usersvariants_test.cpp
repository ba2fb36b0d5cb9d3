// The users page of the older V90 and V40 builds through their named recipes, on each version's
// factory image: the round trip, the bytes one change writes, the output numbers each list offers
// and a stored output the list has no item for.
#include "plugin/pages/v90/usersvariants.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <set>

#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/qfieldtext.h"
#include "tests/database/testdatabase.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::PageRecipe;
using Changes = std::map<std::pair<int32_t, int32_t>, uint8_t>;

const std::vector<const char*> kVariantTrees = {"lstUserCodes", "lstUserReporting",
                                                "lstPartitionTelNo"};

struct UsersVersion {
    const char* panel;
    const char* firmware;
    const PageRecipe& (*recipe)();
};

std::string VersionName(const UsersVersion& v) {
    std::string name = std::string(v.panel) + "_" + v.firmware;
    std::erase(name, '.');
    return name;
}

// The page as the build row's recipe makes it, for an account of the image's firmware (or the
// given account, saved through `handler`).
struct VariantPage {
    explicit VariantPage(const UsersVersion& v, database::CAccountHandler* handler = nullptr,
                         Account* account = nullptr)
        : h(v.panel, v.firmware, [this, &v, handler, account](const plugin::PageArguments& a) {
              record = Account{};
              database::SetFieldQString(record.Firmware, QString::fromLatin1(v.firmware));
              plugin::PageArguments withAccount = a;
              withAccount.account = account != nullptr ? account : &record;
              withAccount.accountHandler = handler;
              return dynamic_cast<plugin::pages::KitPage*>(v.recipe().constructor()(withAccount));
          }) {}
    QComboBox* Outputs() { return h.Find<QComboBox>("cbxUserOutput"); }
    // Every item of each list the version's form has.
    void VisitEveryItem() const {
        for (const char* tree : kVariantTrees) {
            if (h.page->findChild<QTreeWidget*>(QLatin1String(tree)) != nullptr) {
                h.VisitEveryItem({tree});
            }
        }
    }

    Account record{};
    V90PageHarness h;
};

const UsersVersion kV90260{"V90", "2.60", &plugin::pages::UsersV90260Page};
const UsersVersion kV40260{"V40", "2.60", &plugin::pages::UsersV90260Page};
const UsersVersion kV90250{"V90", "2.50", &plugin::pages::UsersV90250Page};
const UsersVersion kV40250{"V40", "2.50", &plugin::pages::UsersV90250Page};
const UsersVersion kV90240{"V90", "2.40", &plugin::pages::UsersV90240Page};
const UsersVersion kV90230{"V90", "2.30", &plugin::pages::UsersV90230Page};
const UsersVersion kV40230{"V40", "2.30", &plugin::pages::UsersV90230Page};
const UsersVersion kV90210{"V90", "2.10", &plugin::pages::UsersV90210Page};
const UsersVersion kV40210{"V40", "2.10", &plugin::pages::UsersV90210Page};
const UsersVersion kV90200{"V90", "2.00", &plugin::pages::UsersV90200Page};
const UsersVersion kV40200{"V40", "2.00", &plugin::pages::UsersV90200Page};
const UsersVersion kV90108{"V90", "1.08", &plugin::pages::UsersV90200Page};
const UsersVersion kV40108{"V40", "1.08", &plugin::pages::UsersV90200Page};
const UsersVersion kV90106{"V90", "1.06", &plugin::pages::UsersV90106Page};
const UsersVersion kV90105{"V90", "1.05", &plugin::pages::UsersV90106Page};

class UsersVariantRoundTrip : public ::testing::TestWithParam<UsersVersion> {};

TEST_P(UsersVariantRoundTrip, StoringEveryItemOfTheFactoryImageChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    VariantPage p(GetParam());
    p.h.page->LoadFromImage();
    p.VisitEveryItem();
    p.h.page->StoreToImage();
    EXPECT_EQ(p.h.Changes(), Changes{});
    EXPECT_TRUE(boxes.Boxes().empty());
    for (const auto& [location, result] : p.h.results.calls) {
        EXPECT_GE(result, 0) << "location " << location;
    }
    EXPECT_EQ(p.h.page->findChild<QWidget*>(QStringLiteral("grpBiDiRemote")), nullptr)
        << "these builds show no user remote";
}

INSTANTIATE_TEST_SUITE_P(Versions, UsersVariantRoundTrip,
                         ::testing::Values(kV90260, kV40260, kV90250, kV40250, kV90240, kV90230,
                                           kV40230, kV90210, kV40210, kV90200, kV40200, kV90108,
                                           kV40108, kV90106, kV90105),
                         [](const auto& info) { return VersionName(info.param); });

std::vector<int32_t> OutputRun(int32_t first, int32_t last) {
    std::vector<int32_t> numbers;
    for (int32_t n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

std::vector<int32_t> OutputsJoined(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each item's number is the number its caption begins with. The page lists its build's outputs
// whatever the panel; the V40 factory cuts the V40's list (the plug-in tests of the outputs lists).
TEST(UsersVariants, OutputNumbersPerVersion) {
    const std::pair<UsersVersion, std::vector<int32_t>> cases[] = {
        {kV90260, OutputRun(0, 41)},
        {kV40260, OutputRun(0, 41)},
        {kV90250, OutputRun(0, 43)},
        {kV90240, OutputsJoined(OutputRun(0, 17), OutputRun(34, 41))},
        {kV40230, OutputsJoined(OutputRun(0, 17), OutputRun(34, 41))},
        {kV90210, OutputsJoined(OutputRun(0, 17), OutputRun(34, 41))},
        {kV90105, OutputsJoined(OutputRun(0, 17), OutputRun(34, 41))},
    };
    for (const auto& [version, expected] : cases) {
        VariantPage p(version);
        auto& page = static_cast<plugin::pages::UsersPage&>(*p.h.page);
        EXPECT_EQ(page.OutputNumbers(), expected) << VersionName(version);
        QComboBox* outputs = p.Outputs();
        ASSERT_EQ(outputs->count(), int(expected.size()));
        for (int i = 0; i < outputs->count(); ++i) {
            const QString text = outputs->itemText(i);
            if (expected[size_t(i)] > 41) {
                EXPECT_TRUE(text.isEmpty()) << VersionName(version) << " item " << i;
            } else {
                EXPECT_EQ(text.section(QLatin1Char(' '), 0, 0).toInt(), expected[size_t(i)])
                    << VersionName(version) << " item " << i;
            }
        }
    }
}

// User 18's output item, then its byte in 731; the store writes the item's number.
TEST(UsersVariants, AnOutputItemStoresItsNumber) {
    const std::tuple<UsersVersion, const char*, int, uint8_t> cases[] = {
        {kV90260, "41 - Keypad 8 Output", -1, 41},
        {kV90250, nullptr, 43, 43},
        {kV90240, "34 - Keypad 1 Output", -1, 34},
        {kV90200, "34 - Keypad 1 Output", -1, 34},
        {kV90106, "17 - Zone Expander 6, Output 2", -1, 17},
    };
    for (const auto& [version, text, index, byte] : cases) {
        testkit::MessageBoxRecorder boxes;
        VariantPage p(version);
        p.h.SetByte(731, 34, 0);
        p.h.page->LoadFromImage();
        p.h.Select("lstUserCodes", 17);
        QComboBox* outputs = p.Outputs();
        outputs->setCurrentIndex(text != nullptr ? outputs->findText(QLatin1String(text)) : index);
        p.h.page->StoreToImage();
        EXPECT_EQ(p.h.Changes(), (Changes{{{731, 34}, byte}})) << VersionName(version);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A stored output selects its item; one the list lacks (a hub output of a later firmware, an
// output expander on 2.40) shows as unknown and is stored back as it was. 2.50's 43 is its second
// blank item, 2.40's 40 its entry 24.
TEST(UsersVariants, AStoredOutputShowsItsItemOrUnknownAndIsKept) {
    const std::tuple<UsersVersion, uint8_t, int> cases[] = {
        {kV90260, 45, -1}, {kV90260, 42, -1}, {kV90250, 43, 43}, {kV90250, 57, -1},
        {kV90240, 40, 24}, {kV90240, 20, -1}, {kV90240, 45, -1}, {kV90210, 41, 25},
        {kV90108, 5, 5},   {kV90106, 41, 25}, {kV90105, 30, -1},
    };
    for (const auto& [version, stored, shown] : cases) {
        VariantPage p(version);
        p.h.SetByte(731, 34, stored);
        p.h.SetByte(731, 35, 0);
        p.h.page->LoadFromImage();
        p.h.Select("lstUserCodes", 17);
        QComboBox* outputs = p.Outputs();
        EXPECT_EQ(outputs->currentIndex(), shown) << VersionName(version) << " " << int(stored);
        if (shown < 0) {
            EXPECT_EQ(outputs->placeholderText(), QStringLiteral("Unknown output"));
        }
        p.h.Find<QComboBox>("cbxUserAction")->setCurrentIndex(1);
        p.h.page->StoreToImage();
        EXPECT_EQ(p.h.Changes(), (Changes{{{731, 35}, 1}}))
            << VersionName(version) << " " << int(stored);
    }
}

// Personal reporting of item "User 128" is characters 2032-2047 of 741; leaving the user code
// edit shows nothing and writes nothing.
TEST(UsersVariants, LastUsersPersonalOptionsAndNoRemoteLookup) {
    for (const UsersVersion& version : {kV90260, kV90250}) {
        testkit::MessageBoxRecorder boxes;
        VariantPage p(version);
        p.h.SetByte(741, 255, 0);
        p.h.page->LoadFromImage();
        p.h.Select("lstUserReporting", 127);
        p.h.Find<QCheckBox>("chkEnableAutoTestReporting")->setChecked(true);
        p.h.Select("lstUserCodes", 3);
        emit p.h.Find<QLineEdit>("txtUserCode")->editingFinished();
        p.h.page->StoreToImage();
        EXPECT_EQ(p.h.Changes(), (Changes{{{741, 255}, 0x01}})) << VersionName(version);
    }
}

// 2.40 lists "User 1 (Primary Master)", then users 10 to 89: item j >= 1 is the record of user
// j + 9. The personal tab never reaches the records of users 2-9 and 90-128, nor 761 at all.
TEST(UsersVariants, TheReportingItemMapOf240) {
    const std::tuple<int, const char*, int32_t> cases[] = {
        {0, "User 1 (Primary Master)", 1},  // characters 0-15
        {1, "User 10", 19},                 // characters 144-159
        {80, "User 89", 177},               // characters 1408-1423
    };
    for (const UsersVersion& version : {kV90240, kV90230, kV90210, kV90200, kV90108}) {
        for (const auto& [item, text, byte] : cases) {
            testkit::MessageBoxRecorder boxes;
            VariantPage p(version);
            auto* list = p.h.Find<QTreeWidget>("lstUserReporting");
            ASSERT_EQ(list->topLevelItemCount(), 81);
            EXPECT_EQ(list->topLevelItem(item)->text(0), QLatin1String(text));
            p.h.SetByte(741, byte, 0);
            p.h.page->LoadFromImage();
            p.h.Select("lstUserReporting", item);
            p.h.Find<QCheckBox>("chkEnableAutoTestReporting")->setChecked(true);
            p.h.page->StoreToImage();
            EXPECT_EQ(p.h.Changes(), (Changes{{{741, byte}, 0x01}}))
                << VersionName(version) << text;
            for (const auto& [location, result] : p.h.results.calls) {
                EXPECT_NE(location, 761);
            }
        }
    }
}

// The group captions of 2.40 and older take their words from the hidden labels, with the numbers
// of the user's block of sixteen; 2.30, 2.00 and 1.08 word the defaulting box differently.
TEST(UsersVariants, CaptionsOf240AndOlder) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "701: User Code", "342/741/751: Close (Away Arm) Event"},
        {16, "702: User Code", "343/742/752: Close (Away Arm) Event"},
        {112, "708: User Code", "349/748/758: Close (Away Arm) Event"},
        {127, "708: User Code", "349/748/758: Close (Away Arm) Event"},
    };
    for (const UsersVersion& version : {kV90240, kV90230, kV90210, kV90200, kV90108, kV90106}) {
        testkit::MessageBoxRecorder boxes;
        VariantPage p(version);
        p.h.page->LoadFromImage();
        for (const auto& [item, code, close] : cases) {
            p.h.Select("lstUserCodes", item);
            EXPECT_EQ(p.h.Find<QGroupBox>("grpUserCode")->title(), QLatin1String(code));
            EXPECT_EQ(p.h.Find<QGroupBox>("grpAwayArmEvent")->title(), QLatin1String(close));
        }
        const std::set<std::string> capitalCode = {"2.30", "2.00", "1.08"};
        EXPECT_EQ(p.h.Find<QCheckBox>("chkDisableDownloadCodeDefaulting")->text(),
                  capitalCode.contains(version.firmware) ? "Enable Download Code Defaulting"
                                                         : "Enable Download code Defaulting")
            << VersionName(version);
    }
}

// User 18's code type: 2.10 has the bypass box for bit 7; 2.00, 1.08, 1.06 and 1.05 keep bit 7
// as the image has it.
TEST(UsersVariants, TheBypassBitOnlyWhereTheBoxIs) {
    const std::tuple<UsersVersion, bool, uint8_t> cases[] = {
        {kV90210, true, 0x81},  {kV90200, false, 0x81}, {kV90108, false, 0x81},
        {kV40108, false, 0x81}, {kV90106, false, 0x81}, {kV90105, false, 0x81},
        {kV90240, true, 0x81},
    };
    for (const auto& [version, bypassBox, byte] : cases) {
        testkit::MessageBoxRecorder boxes;
        VariantPage p(version);
        p.h.SetByte(711, 17, 0x80);
        p.h.page->LoadFromImage();
        p.h.Select("lstUserCodes", 17);
        EXPECT_EQ(p.h.page->findChild<QCheckBox*>(QStringLiteral("chkUserCanBypass")) != nullptr,
                  bypassBox)
            << VersionName(version);
        p.h.Find<QCheckBox>("chkMasterUserCode")->setChecked(true);
        p.h.page->StoreToImage();
        EXPECT_EQ(p.h.Changes(), (Changes{{{711, 17}, byte}})) << VersionName(version);
    }
}

// 2.10 and older neither show nor read the serial code of 196; 1.06 and 1.05 have no personal
// reporting or voice numbers, so 600-616 are never reached.
TEST(UsersVariants, LocationsTheOlderPagesNeverReach) {
    const std::tuple<UsersVersion, bool, bool> cases[] = {
        {kV90240, true, true},  {kV90210, false, true},  {kV90200, false, true},
        {kV90108, false, true}, {kV90106, false, false}, {kV90105, false, false},
    };
    for (const auto& [version, serial, numbers] : cases) {
        testkit::MessageBoxRecorder boxes;
        VariantPage p(version);
        p.h.page->LoadFromImage();
        p.VisitEveryItem();
        p.h.Find<QLineEdit>("txtDownloadCode")->setText(QStringLiteral("1234"));
        p.h.page->StoreToImage();
        std::set<int32_t> reached;
        for (const auto& [location, result] : p.h.results.calls) {
            reached.insert(location);
        }
        EXPECT_EQ(reached.contains(196), serial) << VersionName(version);
        EXPECT_EQ(reached.contains(600) || reached.contains(616), numbers) << VersionName(version);
        EXPECT_FALSE(reached.contains(761)) << VersionName(version);
        EXPECT_EQ(p.h.Changes(), (Changes{{{198, 0}, 0x12}, {{198, 1}, 0x34}}))
            << VersionName(version);
    }
}

// 1.06 and 1.05 keep one byte of reporting flags a user: the close event is character 8u + 7,
// and characters 0-3 stay as the image has them. 2.10 has two bytes a user.
TEST(UsersVariants, ReportingFlagsPerUserByVersion) {
    const std::tuple<UsersVersion, int32_t, uint8_t> cases[] = {
        {kV90106, 17, 0xF1},
        {kV90105, 17, 0xF1},
        {kV90210, 34, 0xF1},
    };
    for (const auto& [version, byte, value] : cases) {
        testkit::MessageBoxRecorder boxes;
        VariantPage p(version);
        p.h.SetByte(741, byte, 0xF0);
        p.h.page->LoadFromImage();
        p.h.Select("lstUserCodes", 17);
        p.h.Find<QCheckBox>("chkEnableAwayArmReporting")->setChecked(true);
        p.h.page->StoreToImage();
        EXPECT_EQ(p.h.Changes(), (Changes{{{741, byte}, value}})) << VersionName(version);
    }
}

// A security code that is not exactly the code length in decimal digits is refused with a
// warning before its location is written; the rest of the store goes on.
TEST(UsersVariants, MalformedSecurityCodesAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"txtInstallerCode", "12"},     {"txtInstallerCode", "12a4"}, {"txtMaintenanceCode", ""},
        {"txtMaintenanceCode", "83 2"}, {"txtDownloadCode", "123"},   {"txtDownloadCode", "12F4"},
    };
    for (const UsersVersion& version : {kV90210, kV90106}) {
        for (const auto& [edit, text] : cases) {
            testkit::MessageBoxRecorder boxes;
            VariantPage p(version);
            p.h.SetByte(23, 0, 4);
            p.h.SetByte(34, 0, 10);
            p.h.page->LoadFromImage();
            p.h.Select("lstUserCodes", 0);
            p.h.Find<QLineEdit>(edit)->setText(QLatin1String(text));
            p.h.Find<QCheckBox>("chkDisableDownloadCodeDefaulting")->setChecked(true);
            p.h.page->StoreToImage();
            EXPECT_EQ(p.h.Changes(), (Changes{{{34, 0}, 0}})) << VersionName(version) << edit;
            EXPECT_EQ(boxes.Boxes().size(), 1u) << VersionName(version) << edit << text;
        }
    }
}

// The code-length switch of the older pages acts at once: the image and the account's installer
// code, saved through the host's account handler.
TEST(UsersVariants, TheCodeLengthSwitchUpdatesTheAccount) {
    for (const UsersVersion& version : {kV90210, kV90106}) {
        testkit::MessageBoxRecorder boxes;
        boxes.QueueAnswer(IDYES);
        database::testing::TestDatabase db;
        database::CAccountHandler handler(db.Handle());
        Account account{};
        account.Panels_Seq = 1;
        database::SetFieldQString(account.Code, QStringLiteral("ACC-OLD"));
        database::SetFieldQString(account.Firmware, QString::fromLatin1(version.firmware));
        database::SetFieldQString(account.InstallerCode, QStringLiteral("123456"));
        security::ScrambleAccount(account);
        account.Seq = handler.Insert(account);
        VariantPage p(version, &handler, &account);
        p.h.SetByte(23, 0, 6);
        p.h.page->LoadFromImage();
        p.h.Find<QRadioButton>("rdb4DigitCodes")->click();
        // The installer code is the program's factory default, whatever the settings make it.
        const QString code = p.h.Find<QLineEdit>("txtInstallerCode")->text();
        ASSERT_EQ(code.size(), 4);
        EXPECT_EQ(p.h.Byte(23, 0), 4) << VersionName(version);
        EXPECT_EQ(p.h.Byte(197, 0), code.left(2).toInt(nullptr, 16));
        EXPECT_EQ(p.h.Byte(197, 1), code.mid(2).toInt(nullptr, 16));
        handler.SelectAll();
        QString stored = QStringLiteral("<none>");
        for (Account row : handler.Records) {
            if (row.Seq == account.Seq) {
                security::UnscrambleAccount(row);
                stored = database::FieldQString(row.InstallerCode);
            }
        }
        EXPECT_EQ(stored, code) << VersionName(version);
    }
}

// The partial-transfer sections a build's table gets from each recipe, without building the page:
// the tabs the form has, 196 only where the serial code is shown, 761 only with voice login.
TEST(UsersVariants, SectionsPerRecipe) {
    struct SectionCase {
        const PageRecipe& (*recipe)();
        std::vector<std::string> keys;
        bool serialCode;
        bool voiceLogin;
    };
    const std::vector<std::string> all = {"UserCodeConfig", "SystemSecurityCodes",
                                          "PersonalReporting", "VoiceReporting"};
    const SectionCase cases[] = {
        {&plugin::pages::UsersV90260Page, all, true, true},
        {&plugin::pages::UsersV90250Page, all, true, true},
        {&plugin::pages::UsersV90240Page, all, true, false},
        {&plugin::pages::UsersV90230Page, all, true, false},
        {&plugin::pages::UsersV90210Page, all, false, false},
        {&plugin::pages::UsersV90200Page, all, false, false},
        {&plugin::pages::UsersV90106Page, {"UserCodeConfig", "SystemSecurityCodes"}, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SectionCase& c = cases[i];
        SCOPED_TRACE(i);
        std::vector<std::string> keys;
        bool serialCode = false;
        bool voiceLogin = false;
        for (const auto& section : c.recipe().sections()) {
            keys.push_back(section.key);
            for (const auto& span : section.locations) {
                serialCode = serialCode || (span.first <= 196 && span.last >= 196);
                voiceLogin = voiceLogin || (span.first <= 761 && span.last >= 761);
            }
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(serialCode, c.serialCode);
        EXPECT_EQ(voiceLogin, c.voiceLogin);
    }
}

}  // namespace
}  // namespace corvane::testing
