// The users page of the older V90 and V40 builds through their named recipes, on each version's
// factory image: the round trip, the bytes one change writes, the output numbers each list offers
// and a stored output the list has no item for.
#include "plugin/pages/v90/usersvariants.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "database/qfieldtext.h"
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

// The page as the build row's recipe makes it, for an account of the image's firmware.
struct VariantPage {
    explicit VariantPage(const UsersVersion& v)
        : h(v.panel, v.firmware, [this, &v](const plugin::PageArguments& a) {
              record = Account{};
              database::SetFieldQString(record.Firmware, QString::fromLatin1(v.firmware));
              plugin::PageArguments withAccount = a;
              withAccount.account = &record;
              return dynamic_cast<plugin::pages::KitPage*>(v.recipe().constructor()(withAccount));
          }) {}
    QComboBox* Outputs() { return h.Find<QComboBox>("cbxUserOutput"); }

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

class UsersVariantRoundTrip : public ::testing::TestWithParam<UsersVersion> {};

TEST_P(UsersVariantRoundTrip, StoringEveryItemOfTheFactoryImageChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    VariantPage p(GetParam());
    p.h.page->LoadFromImage();
    p.h.VisitEveryItem(kVariantTrees);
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
                                           kV40230),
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

// Each item's number is the number its caption begins with; the V40 list is the gate's list
// (zone expander 1 too is gone before 2.70).
TEST(UsersVariants, OutputNumbersPerVersion) {
    const std::pair<UsersVersion, std::vector<int32_t>> cases[] = {
        {kV90260, OutputRun(0, 41)},
        {kV40260, OutputsJoined(OutputRun(0, 5), OutputRun(18, 41))},
        {kV90250, OutputRun(0, 43)},
        {kV40250, OutputsJoined(OutputsJoined(OutputRun(0, 5), OutputRun(18, 41)), {42, 43})},
        {kV90240, OutputsJoined(OutputRun(0, 17), OutputRun(34, 41))},
        {kV40230, OutputsJoined(OutputRun(0, 5), OutputRun(34, 41))},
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
        {kV40260, "18 - Output Expander 1, Output 1", -1, 18},
        {kV90250, nullptr, 43, 43},
        {kV40250, nullptr, 30, 42},
        {kV90240, "34 - Keypad 1 Output", -1, 34},
        {kV40230, "35 - Keypad 2 Output", -1, 35},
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
        {kV90260, 45, -1}, {kV90260, 42, -1}, {kV40260, 9, -1},  {kV90250, 43, 43},
        {kV90250, 57, -1}, {kV90240, 40, 24}, {kV90240, 20, -1}, {kV90240, 45, -1},
        {kV40230, 7, -1},  {kV40230, 40, 12},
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
    for (const UsersVersion& version : {kV90240, kV90230}) {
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

// The group captions of 2.40 and 2.30 take their words from the hidden labels, with the numbers
// of the user's block of sixteen; 2.30 words the defaulting box differently.
TEST(UsersVariants, CaptionsOf240And230) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "701: User Code", "342/741/751: Close (Away Arm) Event"},
        {16, "702: User Code", "343/742/752: Close (Away Arm) Event"},
        {112, "708: User Code", "349/748/758: Close (Away Arm) Event"},
        {127, "708: User Code", "349/748/758: Close (Away Arm) Event"},
    };
    for (const UsersVersion& version : {kV90240, kV90230}) {
        testkit::MessageBoxRecorder boxes;
        VariantPage p(version);
        p.h.page->LoadFromImage();
        for (const auto& [item, code, close] : cases) {
            p.h.Select("lstUserCodes", item);
            EXPECT_EQ(p.h.Find<QGroupBox>("grpUserCode")->title(), QLatin1String(code));
            EXPECT_EQ(p.h.Find<QGroupBox>("grpAwayArmEvent")->title(), QLatin1String(close));
        }
        EXPECT_EQ(p.h.Find<QCheckBox>("chkDisableDownloadCodeDefaulting")->text(),
                  version.firmware == std::string("2.30") ? "Enable Download Code Defaulting"
                                                          : "Enable Download code Defaulting");
    }
}

}  // namespace
}  // namespace corvane::testing
