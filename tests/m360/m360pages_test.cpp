// The six M360 pages on the offscreen platform over the shipped factory image: a store and load
// change nothing, one change through a control lands exactly at the bytes it names, and each
// page's rules by small tables.
#include "plugin/m360/m360pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QValidator>
#include <functional>
#include <map>
#include <memory>

#include "abi/records.h"
#include "plugin/m360/m360sections.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/mseries/userspage.h"
#include "plugin/pages/mseries/zonespage.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin::m360 {
namespace {

using Changes = std::map<int32_t, int32_t>;  // address -> new byte
using TfrmUsers = pages::mseries::UsersPage;

// Pages work on `image_`, while `factory_` is the baseline that Diff compares it with. A test that
// prepares bytes either copies `image_` back to `factory_`, so that just later changes show, or
// expects the prepared bytes in the difference.
class M360PagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        factory_ = corvane::testing::LoadLayoutImage("M360", "1.00").image;
        // ASSERT, because the pages are told that the image has kImageLength bytes and would
        // otherwise reach past the vector.
        ASSERT_GE(factory_.size(), size_t(kImageLength));
        image_ = factory_;
    }

    std::unique_ptr<pages::MSeriesPage> Make(PageKind kind) {
        PageArguments arguments;
        // The page stores through this pointer, so `image_` must outlive the page and must not be
        // reallocated while the page is in use.
        arguments.image = image_.data();
        arguments.imageLength = uint32_t(kImageLength);
        arguments.account = &account_;
        return std::unique_ptr<pages::MSeriesPage>(
            static_cast<pages::MSeriesPage*>(Pages().at(kind)(arguments)));
    }

    // The page as the main window starts it: loaded, then the first items selected.
    std::unique_ptr<pages::MSeriesPage> Started(PageKind kind) {
        auto page = Make(kind);
        page->LoadFromImage();
        page->SelectFirstItems();
        return page;
    }

    // Lists each byte that differs from the baseline, with its new value. A byte stored with the
    // value it already had does not appear, which is why some expected lists below have gaps.
    Changes Diff() const {
        Changes changes;
        for (size_t i = 0; i < image_.size(); ++i) {
            if (image_[i] != factory_[i]) {
                changes[int32_t(i)] = image_[i];
            }
        }
        return changes;
    }

    // Items count from 0, so zone 6 is item 5. Moving the selection also makes the page store the
    // item it leaves.
    static void Select(pages::MSeriesPage& page, const char* tree, int32_t item) {
        auto* list = page.Control<QTreeWidget>(tree);
        list->setCurrentItem(list->topLevelItem(item));
    }

    testkit::MessageBoxRecorder boxes_;
    Account account_{};
    std::vector<uint8_t> factory_;
    std::vector<uint8_t> image_;
};

// The round-trip test loops over this list, so a page kind missing here is not covered by it.
constexpr PageKind kM360PageKinds[] = {
    PageKind::SystemConfiguration, PageKind::Zones,         PageKind::Outputs, PageKind::Users,
    PageKind::ReportCodes,         PageKind::Communications};

TEST_F(M360PagesTest, StoreAndLoadOnTheFactoryImageChangeNothingOnEveryItem) {
    for (PageKind kind : kM360PageKinds) {
        auto page = Started(kind);
        for (const mseries::Section* section : mseries::SectionsOf(Sections(), kind)) {
            // Ties the section table to the page: each key must have a check box named after it,
            // for example chkUpdateSystemTimersTab for SystemTimers.
            const QString box =
                QStringLiteral("chkUpdate%1Tab").arg(QString::fromUtf16(section->key));
            EXPECT_NE(page->FindComponent(box), nullptr) << box.toStdString();
        }
        page->StoreToImage();
        // Loading between two stores also catches a value that survives one store but is read back
        // differently.
        page->LoadFromImage();
        page->StoreToImage();
        // Walking every item of every tree stores each one it leaves.
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            EXPECT_EQ(page->Shown(tree), 0) << tree->objectName().toStdString();
            for (int32_t i = 1; i < tree->topLevelItemCount(); ++i) {
                pages::SelectNextItem(tree);
            }
            EXPECT_EQ(page->Shown(tree), tree->topLevelItemCount() - 1);
        }
        page->StoreToImage();
        // The image is not reset between pages, since each page must leave it equal to the factory
        // image for the next.
        EXPECT_EQ(Diff(), Changes{}) << page->objectName().toStdString();
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// Each case makes one edit on a freshly started page and names the complete set of bytes that may
// differ afterwards, so a stray write elsewhere fails as well as a wrong value.
TEST_F(M360PagesTest, OneChangeThroughAControlLandsAtItsBytes) {
    struct Case {
        const char* what;
        PageKind kind;
        std::function<void(pages::MSeriesPage&)> change;
        Changes expected;
    } cases[] = {
        {"account code a1b2",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             // One hex digit per byte in reading order, with lower case accepted: a is 10 at 43, 1
             // is at 44, b is 11 at 45 and 2 is at 46.
             page.Control<QLineEdit>("txtPrimaryCommAccountCode")->setText("a1b2");
         },
         {{43, 10}, {44, 1}, {45, 11}, {46, 2}}},
        {"report zone 3",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             page.Control<QCheckBox>("chkEnableZone3Reporting")->setChecked(true);
         },
         {{90, 1}}},
        {"report Open",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             Select(page, "lvwGlobalEvents", 7);
             page.Control<QCheckBox>("chkEnableGlobalReporting")->setChecked(true);
         },
         {{109, 1}}},
        {"Output 3 Port High on AC Fail",
         PageKind::Outputs,
         [](pages::MSeriesPage& page) {
             // The output and the action share one byte: indexes 2 and 1 are stored as 8. In the
             // next case indexes 4 and 2 give 15, and the first entry of both lists gives 1, not
             // 0.
             Select(page, "lvwGlobalEvents", 5);
             page.Control<QCheckBox>("chkEnableGlobalEvent")->setChecked(true);
             page.Control<QComboBox>("cbxOutputEvent")->setCurrentIndex(2);
             page.Control<QComboBox>("cbxGlobalEventAction")->setCurrentIndex(1);
         },
         {{27, 8}}},
        {"Low Battery Restoral and zone 8",
         PageKind::Outputs,
         [](pages::MSeriesPage& page) {
             // The address cannot be counted on from the previous case: item 5 is at 27, so one
             // byte per item would put item 17 at 39, but it is at 166.
             Select(page, "lvwGlobalEvents", 17);
             page.Control<QCheckBox>("chkEnableGlobalEvent")->setChecked(true);
             page.Control<QComboBox>("cbxOutputEvent")->setCurrentIndex(4);
             page.Control<QComboBox>("cbxGlobalEventAction")->setCurrentIndex(2);
             // This second tree is on the same page, so one store has to write the edits of both.
             Select(page, "lvwZoneOutputs", 7);
             page.Control<QCheckBox>("chkEnableZoneEvent")->setChecked(true);
             page.Control<QComboBox>("cbxZoneEvent")->setCurrentIndex(0);
             page.Control<QComboBox>("cbxZoneEventAction")->setCurrentIndex(0);
         },
         {{166, 15}, {165, 1}}},
        {"zone 6 Buzz in profile 1",
         PageKind::Zones,
         [](pages::MSeriesPage& page) {
             // The 2 is a bit within a group of four zones: zone 6 is the second of zones 5 to 8.
             // With eight zones to a byte it would be 32.
             Select(page, "lvwZones", 5);
             page.Control<QRadioButton>("rdoHomeProfile1_1")->setChecked(true);
         },
         {{177, 2}}},
        {"zone 2 fire zone with chime",
         PageKind::Zones,
         [](pages::MSeriesPage& page) {
             Select(page, "lvwZones", 1);
             page.Control<QCheckBox>("chkEnableZone")->setChecked(true);
             // The list index is not the stored number: index 8 is stored as 10. The type is set
             // before the chime because some types do not allow a chime and clear its bit.
             page.Control<QComboBox>("cbxZoneType")->setCurrentIndex(8);
             page.Control<QCheckBox>("chkChimeZone")->setChecked(true);
         },
         {{2, 10}, {180, 2}}},
        {"zone 1 serial 123",
         PageKind::Zones,
         [](pages::MSeriesPage& page) {
             // Zone 1 is already selected by Started. Serial digits are stored with each pair
             // swapped, so 1 goes to 261, 2 to 260 and 3 to 263. The padding zeros match the
             // factory bytes and do not show.
             page.Control<QCheckBox>("chkEnableWireless")->setChecked(true);
             page.Control<QLineEdit>("txtSerialNumber")->setText("123");
         },
         {{260, 2}, {261, 1}, {263, 3}}},
        {"user 9 code 12",
         PageKind::Users,
         [](pages::MSeriesPage& page) {
             // User codes take four bytes each in reading order: user 3 is at 204, so user 9, six
             // users on, is at 204 + 24 = 228.
             Select(page, "lvwUsers", 8);
             page.Control<QLineEdit>("txtUserCode")->setText("12");
         },
         {{228, 1}, {229, 2}}},
        {"download code 1234",
         PageKind::Users,
         [](pages::MSeriesPage& page) {
             // Uses the same swapped pairs that PanelCodes reads: 605, 604, 607, 606.
             page.Control<QLineEdit>("txtDownloadCode")->setText("1234");
         },
         {{605, 1}, {604, 2}, {607, 3}, {606, 4}}},
        {"button 2 panic",
         PageKind::Users,
         [](pages::MSeriesPage& page) {
             // One choice writes two places: the action's index 4 at 448 and a 0 at 460.
             page.Control<QComboBox>("cbxButton2Action")->setCurrentIndex(4);
         },
         {{448, 4}, {460, 0}}},
        {"quick arm",
         PageKind::SystemConfiguration,
         [](pages::MSeriesPage& page) { page.Control<QCheckBox>("chkQuickArm")->setChecked(true); },
         {{12, 1}}},
        {"auto test at 07:45",
         PageKind::SystemConfiguration,
         [](pages::MSeriesPage& page) {
             // The time is stored as four digits, 0745, with each pair swapped: 7 at 600, 0 at
             // 601, 5 at 602 and 4 at 603. The 0 was there already, so 601 is not listed.
             page.Control<QTimeEdit>("timeAutoTestTime")->setTime(QTime(7, 45));
         },
         {{600, 7}, {602, 5}, {603, 4}}},
        {"follower zones only",
         PageKind::SystemConfiguration,
         [](pages::MSeriesPage& page) {
             // click() also emits clicked(), as a user's press does, while setChecked() emits just
             // toggled().
             page.Control<QCheckBox>("chkEntryExitDelayEnabled")->click();
             page.Control<QCheckBox>("chkEntryExitZoneClear")->setChecked(false);
         },
         {{9, 10}}},
    };
    for (const Case& c : cases) {
        // Undoes the previous case before the new page loads, since the page reads its controls
        // from the image when it starts.
        image_ = factory_;
        auto page = Started(c.kind);
        c.change(*page);
        page->StoreToImage();
        EXPECT_EQ(Diff(), c.expected) << c.what;
        // What was stored loads back and stores again unchanged.
        auto again = Started(c.kind);
        again->StoreToImage();
        EXPECT_EQ(Diff(), c.expected) << c.what << " (reloaded)";
    }
}

TEST_F(M360PagesTest, ShortAccountCodeIsPaddedNeverHalfWritten) {
    // The old digits are 5 and not 0, so a short code that left the remaining bytes alone would
    // show up as A555 instead of A000.
    for (int32_t address = 43; address <= 46; ++address) {
        image_[size_t(address)] = 5;
    }
    factory_ = image_;
    auto page = Started(PageKind::Communications);
    EXPECT_EQ(page->Control<QLineEdit>("txtPrimaryCommAccountCode")->text(), "5555");
    page->Control<QLineEdit>("txtPrimaryCommAccountCode")->setText("A");
    page->StoreToImage();
    EXPECT_EQ(Diff(), (Changes{{43, 10}, {44, 0}, {45, 0}, {46, 0}}));
}

TEST_F(M360PagesTest, CodeEditsTakeOnlyTheirDigits) {
    struct Case {
        PageKind kind;
        const char* edit;
        const char* typed;
        bool taken;
    } cases[] = {
        {PageKind::Communications, "txtPrimaryCommAccountCode", "a1B2", true},
        {PageKind::Communications, "txtPrimaryCommAccountCode", "a1g", false},
        {PageKind::Communications, "txtPrimaryCommAccountCode", "12345", false},
        {PageKind::Users, "txtUserCode", "0912", true},
        {PageKind::Users, "txtUserCode", "12a", false},
        {PageKind::Users, "txtDownloadCode", "12 4", false},
        {PageKind::Zones, "txtSerialNumber", "12345678", true},
        {PageKind::Zones, "txtSerialNumber", "1234-678", false},
    };
    for (const Case& c : cases) {
        // Make is enough here: the validators are in place once the page is built, with no load
        // needed.
        auto page = Make(c.kind);
        const QValidator* validator = page->Control<QLineEdit>(c.edit)->validator();
        ASSERT_NE(validator, nullptr) << c.edit;
        QString text = QString::fromLatin1(c.typed);
        int position = 0;
        // Just Acceptable counts as taken. QValidator can also answer Intermediate, which counts
        // as refused here.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.taken)
            << c.edit << " " << c.typed;
    }
}

TEST_F(M360PagesTest, AnOutputOrActionMissingKeepsTheStoredByte) {
    // The baseline is left as it was, so the expected difference is this prepared byte itself,
    // still 8.
    image_[27] = 8;
    // An index of -1 means that nothing is selected. The other list keeps the index that belongs
    // to 8, output 2 or action 1, so just the missing half could change the byte.
    for (const auto& [output, action] : {std::pair{-1, 1}, std::pair{2, -1}}) {
        auto page = Started(PageKind::Outputs);
        Select(*page, "lvwGlobalEvents", 5);
        page->Control<QComboBox>("cbxOutputEvent")->setCurrentIndex(output);
        page->Control<QComboBox>("cbxGlobalEventAction")->setCurrentIndex(action);
        page->StoreToImage();
        EXPECT_EQ(Diff(), (Changes{{27, 8}}));
    }
}

TEST_F(M360PagesTest, ListsWithoutASelectionKeepTheirBytes) {
    // The bytes behind the three lists below, in the same order: siren timeout, loop response and
    // button 3. `before` records them, and each store must leave all three in place.
    image_[17] = 3;
    image_[141] = 7;
    image_[450] = 2;
    const Changes before = Diff();
    const std::pair<PageKind, const char*> lists[] = {
        {PageKind::SystemConfiguration, "cbxSirenTimeoutPeriod"},
        {PageKind::Zones, "cbxZoneLoopResponseTime"},
        {PageKind::Users, "cbxButton3Action"},
    };
    for (const auto& [kind, list] : lists) {
        auto page = Started(kind);
        page->Control<QComboBox>(list)->setCurrentIndex(-1);
        page->StoreToImage();
        EXPECT_EQ(Diff(), before) << list;
    }
}

// A QSpinBox clamps what it is given, so 7 would show as 2 and 20 as 15. Storing the shown number
// would change the panel's settings without an edit, so the original byte has to be written back
// until the user changes the value.
TEST_F(M360PagesTest, BytesASpinBoxCannotShowAreStoredBackUntilChanged) {
    image_[13] = 7;    // stay-arm options 0-2
    image_[142] = 20;  // trip count 1-15
    factory_ = image_;
    auto system = Started(PageKind::SystemConfiguration);
    // Both pages are open on the same image, so each store must write its own bytes without
    // undoing the other's.
    auto zones = Started(PageKind::Zones);
    system->StoreToImage();
    zones->StoreToImage();
    EXPECT_EQ(Diff(), Changes{});
    // The new values, 1 and 3, differ from the clamped 2 and 15, so the boxes register a change.
    system->Control<QSpinBox>("spnStayArmOptions")->setValue(1);
    zones->Control<QSpinBox>("spnZoneTripCount")->setValue(3);
    system->StoreToImage();
    zones->StoreToImage();
    EXPECT_EQ(Diff(), (Changes{{13, 1}, {142, 3}}));
}

TEST_F(M360PagesTest, DuplicateSerialsAreStoredAsZerosAfterOneMessage) {
    // Zone 2's serial 12345678, stored with its pairs swapped.
    const uint8_t stored[] = {2, 1, 4, 3, 6, 5, 8, 7};
    // A serial takes eight bytes and zone 1 starts at 260, so zone 2 starts at 268.
    std::copy(std::begin(stored), std::end(stored), image_.begin() + 268);
    factory_ = image_;
    auto zones = Started(PageKind::Zones);
    // The argument is the zone number, counted from 1, unlike the item index that Select takes.
    EXPECT_EQ(static_cast<pages::mseries::TfrmZones*>(zones.get())->WirelessSerialText(2),
              "12345678");
    Select(*zones, "lvwZones", 4);
    zones->Control<QCheckBox>("chkEnableWireless")->setChecked(true);
    zones->Control<QLineEdit>("txtSerialNumber")->setText("12345678");
    // Leaving zone 5 is what checks and stores its serial, with no StoreToImage call. The
    // duplicate is replaced by zeros, which are what the factory image holds there, so the
    // difference stays empty.
    Select(*zones, "lvwZones", 5);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Serial Number Already Exists");
    EXPECT_EQ(Diff(), Changes{});
}

// A typed code is filled up with zeros before it is compared, so "12" clashes with the stored 1200
// while "1201" does not. An empty code and "0000" mean no code and clash with nobody.
TEST_F(M360PagesTest, UserCodeClashesCompareThePaddedCode) {
    // User 3 holds 1200, the installer code is 5678.
    const std::pair<int32_t, int32_t> bytes[] = {{204, 1}, {205, 2}, {136, 5},
                                                 {137, 6}, {138, 7}, {139, 8}};
    for (const auto& [address, value] : bytes) {
        image_[size_t(address)] = uint8_t(value);
    }
    factory_ = image_;
    struct Case {
        const char* typed;
        TfrmUsers::Clash clash;
        const char* warning;
    } cases[] = {
        {"12", TfrmUsers::UserClash, "User code already exists. Enter a unique user code."},
        {"1200", TfrmUsers::UserClash, "User code already exists. Enter a unique user code."},
        {"5678", TfrmUsers::InstallerClash,
         "User code is the same as installer code. Enter a unique user code."},
        {"", TfrmUsers::NoClash, ""},
        {"0000", TfrmUsers::NoClash, ""},
        {"1201", TfrmUsers::NoClash, ""},
    };
    for (const Case& c : cases) {
        image_ = factory_;
        auto page = Started(PageKind::Users);
        auto* users = static_cast<TfrmUsers*>(page.get());
        Select(*page, "lvwUsers", 8);
        page->Control<QLineEdit>("txtUserCode")->setText(c.typed);
        EXPECT_EQ(users->CheckUserCodeClash(), c.clash) << c.typed;
        auto* warning = page->Control<QLabel>("lblUserCodeWarning");
        if (c.clash != TfrmUsers::NoClash) {
            EXPECT_EQ(warning->text(), c.warning) << c.typed;
        }
        // isVisibleTo asks whether the label would show if the page did. The page is not shown in
        // this test, so isVisible would be false in each case.
        EXPECT_EQ(warning->isVisibleTo(page.get()), c.clash != TfrmUsers::NoClash);
        // The user list is locked during a clash, so the user cannot move to another item and
        // leave the clashing code behind.
        EXPECT_EQ(page->Control<QWidget>("lvwUsers")->isEnabled(), c.clash == TfrmUsers::NoClash);
        page->StoreToImage();
        // A clashing code must not reach the image. The other cases are not compared, because
        // "1201" is a valid code and does change bytes.
        if (c.clash != TfrmUsers::NoClash) {
            EXPECT_EQ(Diff(), Changes{}) << c.typed;
        }
    }
}

TEST_F(M360PagesTest, InstallerCodeOfAUserIsRefusedWithTheErrorBox) {
    const uint8_t user15[] = {4, 3, 2, 1};
    // User 15 is twelve users after user 3, so its code is at 204 + 48 = 252.
    std::copy(std::begin(user15), std::end(user15), image_.begin() + 252);
    factory_ = image_;
    auto page = Started(PageKind::Users);
    page->Control<QLineEdit>("txtInstallerCode")->setText("4321");
    page->StoreToImage();
    // The refused code leaves the old installer digits at 136 to 139 as they were.
    EXPECT_EQ(Diff(), Changes{});
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "User Code already Exists.");
}

TEST_F(M360PagesTest, BackwardCompatibleAccountsKeepTheDownloadCodeReversed) {
    // Set before the page starts, because loading depends on this flag as well as storing.
    account_.isBackwardCompatible = 1;
    auto page = Started(PageKind::Users);
    page->Control<QLineEdit>("txtDownloadCode")->setText("1234");
    page->StoreToImage();
    // The whole code is reversed, 607 down to 604, where other accounts swap within each pair.
    EXPECT_EQ(Diff(), (Changes{{607, 1}, {606, 2}, {605, 3}, {604, 4}}));
    auto again = Started(PageKind::Users);
    // Proves that loading uses the reversed order too: reading these bytes as swapped pairs would
    // give 3412.
    EXPECT_EQ(again->Control<QLineEdit>("txtDownloadCode")->text(), "1234");
}

// The digits are stored with each pair swapped. 4200 reads as 24:00 and 0006 as 00:60, neither of
// which is a time, and 9999 is the stored form of off. 0203 reads as 20:30 and is the one case
// that loads ticked.
TEST_F(M360PagesTest, AutoArmOffAndImpossibleTimesLoadUnticked) {
    struct Case {
        uint8_t digits[4];
        bool on;
    } cases[] = {
        {{9, 9, 9, 9}, false}, {{4, 2, 0, 0}, false}, {{0, 0, 0, 6}, false}, {{0, 2, 0, 3}, true}};
    for (const Case& c : cases) {
        // Each case overwrites all four digits, so the image needs no reset in between.
        std::copy(std::begin(c.digits), std::end(c.digits), image_.begin() + 538);
        auto page = Started(PageKind::SystemConfiguration);
        EXPECT_EQ(page->Control<QCheckBox>("chkEnableAutoArm")->isChecked(), c.on);
        EXPECT_EQ(page->Control<QWidget>("timeAutoArmTime")->isEnabledTo(page.get()), c.on);
        // For the first three cases the box is already clear, so the store also has to replace
        // impossible digits such as 4200 with 9999.
        page->Control<QCheckBox>("chkEnableAutoArm")->setChecked(false);
        page->StoreToImage();
        EXPECT_EQ(std::vector<uint8_t>(image_.begin() + 538, image_.begin() + 542),
                  (std::vector<uint8_t>{9, 9, 9, 9}));
    }
}

TEST_F(M360PagesTest, TypesWithoutProfilesClearTheZonesBits) {
    image_[3] = 3;       // zone 3 is Audible Priority/Panic
    // Zone 3 is bit 2, value 4, in both bytes. The high nibble is set to show that the store
    // clears one bit and does not write the whole byte: 0xF4 must become 0xF0.
    image_[172] = 0xF4;  // its stay bit, with the high nibble set
    image_[180] = 0x04;  // its chime bit
    auto page = Started(PageKind::Zones);
    Select(*page, "lvwZones", 2);
    // The chime box loads unticked although its bit is set, because the zone's type decides first.
    EXPECT_FALSE(page->Control<QCheckBox>("chkChimeZone")->isChecked());
    EXPECT_FALSE(page->Control<QWidget>("grpHomeProfile1")->isEnabled());
    page->StoreToImage();
    EXPECT_EQ(image_[172], 0xF0);
    EXPECT_EQ(image_[180], 0x00);
}

}  // namespace
}  // namespace corvane::plugin::m360
