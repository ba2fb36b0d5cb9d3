// The M350 users, report codes and communications pages on the offscreen platform over the
// shipped factory image: store and load change nothing, one change through a control lands
// exactly at the locations it names, the rules by small tables, and the Contact ID reset through
// the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "abi/records.h"
#include "common/gui/messageboxflags.h"
#include "plugin/m350/m350mainwindow.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m350/m350transfers.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/mseries/commsrules.h"
#include "plugin/pages/mseries/communicationspage.h"
#include "plugin/pages/mseries/reportcodespage.h"
#include "plugin/pages/mseries/reportevents.h"
#include "plugin/pages/mseries/usercodes.h"
#include "plugin/pages/mseries/usersdesigns.h"
#include "plugin/pages/mseries/userspage.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin::m350 {
namespace {

using Changes = std::map<int32_t, char>;  // location -> new character
using TfrmUsers = pages::mseries::UsersPage;
using TfrmReportCodes = pages::mseries::ReportCodesPage;
using TfrmCommunications = pages::mseries::CommunicationsPage;
using pages::mseries::CodeClash;
using pages::mseries::DecodeTelephone;
using pages::mseries::EncodeTelephone;
using pages::mseries::FormatCodeOfItem;
using pages::mseries::FormatItemOfCode;
using pages::mseries::PadAccountCode;
using pages::mseries::ReportCodeOff;

// Locations run from 0 to 259. The highest ones the tests touch are the download code's at
// 256-259, so a smaller length would cut that code off.
constexpr int32_t kM350TestImageLength = 260;

// --- rules ---

TEST(M35xCodeRulesTest, TelephoneNumbersAreCodedBothWays) {
    // Each row is checked in both directions. The rows show the substitutions: '0' is stored as
    // 'A', '*' as 'B', '#' as 'C', '-' as 'F' and '+' as 'E', while the other digits stand for
    // themselves. So "0*#12" becomes "ABC12" followed by eleven '0' characters, sixteen in total.
    // A dialled zero needs its own letter because a stored '0' marks the end of the number.
    struct Case {
        std::string number;
        std::string stored;
    } cases[] = {
        {"0*#12",
         "ABC120000000000"
         "0"},
        {"0*#9-+", "ABC9FE0000000000"},
        {"", "0000000000000000"},
        // Sixteen characters fill every location: no end marker.
        {"1234567890*#1234", "123456789ABC1234"},
    };
    for (const Case& c : cases) {
        const auto stored = EncodeTelephone(c.number);
        EXPECT_EQ(std::string(stored.begin(), stored.end()), c.stored) << c.number;
        EXPECT_EQ(DecodeTelephone(c.stored), c.number) << c.number;
    }
    // A first '0' ends the number whatever follows; a character outside the table stands for
    // itself.
    EXPECT_EQ(DecodeTelephone(std::string("0123456789ABCDEF")), "");
    // 'D' has no dialling character in the table, so it comes back unchanged, and the '0' after it
    // ends the number. The input here is four characters long, so decoding must not rely on
    // sixteen being present.
    EXPECT_EQ(DecodeTelephone(std::string("1D20")), "1D2");
}

// A format has two numbers: the code stored in the image and the position in the combo box. The
// two directions are tested apart because they are not exact inverses.
TEST(M35xCodeRulesTest, FormatCodesAndTheirItems) {
    // Pairs of stored code and expected item. Codes 5 and 6 both load as item 5, and 12 is item 7.
    // Codes with no item, -1 included, must give nullopt, which the page shows as an empty
    // selection.
    const std::pair<int32_t, std::optional<int32_t>> loads[] = {{0, 0},
                                                                {4, 4},
                                                                {5, 5},
                                                                {6, 5},
                                                                {7, 6},
                                                                {12, 7},
                                                                {8, std::nullopt},
                                                                {11, std::nullopt},
                                                                {13, std::nullopt},
                                                                {15, std::nullopt},
                                                                {-1, std::nullopt}};
    for (const auto& [code, item] : loads) {
        EXPECT_EQ(FormatItemOfCode(code), item) << code;
    }
    // Indexed by item. Item 5 is written as 6, so a stored 5 turns into 6 after one load and
    // store; items 6 and 7 are written as 7 and 12.
    const int32_t stores[] = {0, 1, 2, 3, 4, 6, 7, 12};
    for (int32_t item = 0; item < 8; ++item) {
        EXPECT_EQ(FormatCodeOfItem(item), stores[item]) << item;
    }
}

// The order of the two checks matters when one code breaks both rules: with "1234" as installer
// code and as user 5's code, the answer is OtherUser, and that decides which warning the page
// shows.
TEST(M35xCodeRulesTest, UserCodeClashesWithOtherUsersBeforeTheInstallerCode) {
    // Fifteen slots indexed from 0, so index 4 is user 5 and index 14 is the last slot. The other
    // thirteen hold "FFFF", which lets the table check that equal free slots do not count as a
    // clash.
    std::vector<std::string> users(15, "FFFF");
    users[4] = "1234";
    users[14] = "9999";
    struct Case {
        int32_t selected;
        std::string installer;
        std::string typed;
        CodeClash clash;
    } cases[] = {
        {0, "5678", "1234", CodeClash::OtherUser},
        {0, "5678", "9999", CodeClash::OtherUser},  // the duress code too
        {4, "5678", "1234", CodeClash::None},       // its own code
        {0, "5678", "FFFF", CodeClash::None},       // two free users never clash
        {0, "5678", "5678", CodeClash::Installer},
        {0, "1234", "1234", CodeClash::OtherUser},
        {-1, "5678", "1234", CodeClash::None},  // no user selected
        {0, "5678", "12", CodeClash::None},     // compared as it stands
    };
    // The value that marks a slot without a code comes from the panel's design and is handed to
    // both rules, so neither treats matching free slots as duplicates.
    const std::string noCode = pages::mseries::kM350UsersDesign.noCode;
    for (const Case& c : cases) {
        EXPECT_EQ(pages::mseries::UserCodeClash(users, c.selected, c.installer, c.typed, noCode),
                  c.clash)
            << c.selected << " " << c.typed;
    }
    // "9999" is taken by the last slot. "FFFF" sits in thirteen slots and still counts as free,
    // and "0000" is held by nobody.
    EXPECT_FALSE(pages::mseries::InstallerCodeFree(users, "9999", noCode));
    EXPECT_TRUE(pages::mseries::InstallerCodeFree(users, "FFFF", noCode));
    EXPECT_TRUE(pages::mseries::InstallerCodeFree(users, "0000", noCode));
}

TEST(M35xCodeRulesTest, CodesArePaddedToTheirWidth) {
    // Padding adds '0' on the right up to four characters and leaves the letter case alone, so the
    // typed digits keep their positions.
    EXPECT_EQ(PadAccountCode("1a"), "1a00");
    EXPECT_EQ(PadAccountCode(""), "0000");
    // A report code is off when it is empty or made up of zeros, at either width. One other digit
    // switches it on, which is why "0A" is not off.
    EXPECT_TRUE(ReportCodeOff(""));
    EXPECT_TRUE(ReportCodeOff("0"));
    EXPECT_TRUE(ReportCodeOff("00"));
    EXPECT_FALSE(ReportCodeOff("0A"));
}

// The expected locations are computed here by formula, so a slip in the event table shows up as a
// mismatch. Events 0-2 take 80-85; the eight zones lie at 86-101, two locations each; the
// remaining events fill 102-133 without a gap.
TEST(M35xCodeRulesTest, GlobalEventsFollowTheirLocationRules) {
    const auto events = pages::mseries::M35xReportEvents();
    ASSERT_EQ(events.size(), 23u);
    for (int32_t c = 0; c < 23; ++c) {
        int32_t location = 0;
        int32_t digits = 2;
        if (c <= 2) {
            location = 80 + 2 * c;
        } else if (c <= 5) {
            // Events 3 to 5 start at 102, 104 and 106, just after the zones' last location, 101.
            location = 96 + 2 * c;
        } else if (c <= 8) {
            // One location per event from here: 6, 7 and 8 lie at 108, 109 and 110. Event 7, Open,
            // is the one-digit example in the page tests below.
            location = 102 + c;
            digits = 1;
        } else if (c <= 11) {
            // Back to two digits: events 9, 10 and 11 start at 111, 113 and 115.
            location = 93 + 2 * c;
        } else if (c <= 16) {
            // Events 12 to 16 take one location each, 117 to 121.
            location = 105 + c;
            digits = 1;
        } else {
            // Events 17 to 22 start at 122 and go up in twos. The last starts at 132 and ends at
            // 133, the upper end of the range that the Contact ID reset fills.
            location = 88 + 2 * c;
        }
        EXPECT_EQ(events[size_t(c)].location, location) << c;
        EXPECT_EQ(events[size_t(c)].digits, digits) << c;
        // The caption text names a single location for a one-digit code and a range for a
        // two-digit one, for example "109" and "80-81".
        const std::string where =
            digits == 1 ? std::to_string(location)
                        : std::to_string(location) + "-" + std::to_string(location + 1);
        EXPECT_EQ(events[size_t(c)].where, where) << c;
    }
}

// --- pages ---

class M350CodePagesTest : public ::testing::Test {
protected:
    // Two copies of the factory image are kept: the pages write into image_, and factory_ stays as
    // the baseline that Diff compares with. Tests that poke starting values and want them left out
    // of the diff copy image_ back to factory_ first.
    void SetUp() override {
        factory_ = corvane::testing::LoadLayoutImage("M350", "1.04").image;
        // The buffers hold one byte more than the length given to the pages. Diff stops at that
        // length, so the extra byte is not compared.
        factory_.resize(kM350TestImageLength + 1, 0);
        image_ = factory_;
    }

    // Builds a page through the plug-in's own page table, so the tests get the same page class as
    // the program. Page must be the class registered for the kind, or the cast gives null.
    template <typename Page>
    std::unique_ptr<Page> Make(PageKind kind) {
        PageArguments arguments;
        // The page works directly on image_'s storage, so image_ must not grow while a page is
        // alive. Assigning factory_ to it is fine because both have the same length.
        arguments.image = image_.data();
        arguments.imageLength = uint32_t(kM350TestImageLength);
        // The page gets the address of the fixture's account, so a test sets the account's fields
        // before it makes the page that should follow them.
        arguments.account = &account_;
        return std::unique_ptr<Page>(dynamic_cast<Page*>(M350Pages().at(kind)(arguments)));
    }
    // The lists' pages as the main window starts them: loaded, then the first items selected.
    std::unique_ptr<TfrmUsers> Users() {
        auto page = Make<TfrmUsers>(PageKind::Users);
        page->LoadFromImage();
        page->SelectFirstItems();
        return page;
    }
    std::unique_ptr<TfrmReportCodes> ReportCodes() {
        auto page = Make<TfrmReportCodes>(PageKind::ReportCodes);
        page->LoadFromImage();
        page->SelectFirstItems();
        return page;
    }
    // With a report codes page given, choosing Contact ID on the primary can reset and reload that
    // page. Tests create it before the communications page, so it is also destroyed after it.
    // Without one, the page is tested alone.
    std::unique_ptr<TfrmCommunications> Comms(TfrmReportCodes* reportCodes = nullptr) {
        auto page = Make<TfrmCommunications>(PageKind::Communications);
        page->SetReportCodesPage(reportCodes);
        page->LoadFromImage();
        return page;
    }

    // Maps each changed location to its new character. The comparison is by byte, so a zero byte
    // and the character '0' count as different.
    Changes Diff() const {
        Changes changes;
        for (size_t i = 0; i < size_t(kM350TestImageLength); ++i) {
            if (image_[i] != factory_[i]) {
                changes[int32_t(i)] = char(image_[i]);
            }
        }
        return changes;
    }
    // Writes straight into the image behind the pages' backs: a page shows the new text only after
    // its next load. The text must fit before the end of the image.
    void Poke(int32_t location, const std::string& text) {
        std::copy(text.begin(), text.end(), image_.begin() + location);
    }

    // Item numbers start at 0, so item 2 is user 3. Changing the current item is more than
    // navigation: the page stores the item being left and loads the new one, and several tests
    // rely on that write.
    static void Select(pages::MSeriesPage& page, const char* tree, int32_t item) {
        auto* list = page.Control<QTreeWidget>(tree);
        list->setCurrentItem(list->topLevelItem(item));
    }
    // Sends a real key press, because setText bypasses the key filters. The key code is 0 and just
    // the text is filled in, so the character is what a filter has to go by.
    static void Type(QLineEdit* edit, char key) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(edit, &press);
    }

    // Records the message boxes the pages raise, so a test can check their text and flags, or that
    // none appeared.
    testkit::MessageBoxRecorder boxes_;
    Account account_{};
    std::vector<uint8_t> factory_;
    std::vector<uint8_t> image_;
};

TEST_F(M350CodePagesTest, StoreAndLoadOnTheFactoryImageChangeNothingOnEveryItem) {
    // The three pages share one image, so Diff at the end of each round also covers what the
    // earlier pages wrote.
    std::vector<std::unique_ptr<pages::MSeriesPage>> pages;
    pages.push_back(Users());
    pages.push_back(ReportCodes());
    pages.push_back(Comms());
    for (auto& page : pages) {
        // The page carries the boxes of its partial-transfer sections.
        for (const pagekit::SectionDecl& section : page->Sections()) {
            // Each section's key must have a matching check box, named for example
            // chkUpdate<key>Tab.
            const QString box =
                QStringLiteral("chkUpdate%1Tab").arg(QString::fromStdString(section.key));
            EXPECT_NE(page->findChild<QCheckBox*>(box), nullptr) << box.toStdString();
        }
        // Without this check, a page that declares no sections would pass the loop above without
        // testing anything.
        EXPECT_FALSE(page->Sections().empty());
        page->StoreToImage();
        page->LoadFromImage();
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            // The first load put every tree on its first item.
            EXPECT_EQ(page->Shown(tree), 0) << tree->objectName().toStdString();
            // Item 0 is already shown, so the walk needs one step fewer than there are items. Each
            // step stores the item being left, which sends every item through a load and a store.
            for (int32_t i = 1; i < tree->topLevelItemCount(); ++i) {
                pages::SelectNextItem(tree);
            }
            EXPECT_EQ(page->Shown(tree), tree->topLevelItemCount() - 1);
        }
        // The last item has not been left by the walk, so it takes an explicit store to be
        // written.
        page->StoreToImage();
        EXPECT_EQ(Diff(), Changes{}) << page->objectName().toStdString();
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// Each case makes its change through the controls and lists every location that should then differ
// from the factory image. A digit that equals the factory's '0' is therefore missing from the
// expected map.
TEST_F(M350CodePagesTest, OneChangeThroughAControlLandsAtItsLocations) {
    struct Case {
        const char* what;
        PageKind kind;
        std::function<void(pages::MSeriesPage&)> change;
        Changes expected;
    } cases[] = {
        {"user 3 typed as 12",
         PageKind::Users,
         [](pages::MSeriesPage& page) {
             // User 3 is item 2, and its code starts at 196 + 4 * 2 = 204. "12" is reversed to
             // "21" and then filled with zeros on the right, giving "2100" and not "0021".
             Select(page, "lvwUsers", 2);
             page.Control<QLineEdit>("txtUserCode")->setText("12");
             // Moving on to user 4 makes the page store user 3's code on the way out, so the case
             // covers the write on leaving and not just the final store.
             Select(page, "lvwUsers", 3);
         },
         {{204, '2'}, {205, '1'}, {206, '0'}, {207, '0'}}},
        {"installer code 12AB",
         PageKind::Users,
         [](pages::MSeriesPage& page) {
             // Unlike user codes, the installer code is stored in typed order, and hexadecimal
             // letters are accepted.
             page.Control<QLineEdit>("txtInstallerCode")->setText("12AB");
         },
         {{136, '1'}, {137, '2'}, {138, 'A'}, {139, 'B'}}},
        {"download code 5678 in typed order",
         PageKind::Users,
         [](pages::MSeriesPage& page) {
             page.Control<QLineEdit>("txtDownloadCode")->setText("5678");
         },
         {{256, '5'}, {257, '6'}, {258, '7'}, {259, '8'}}},
        {"an emptied download code",
         PageKind::Users,
         [](pages::MSeriesPage& page) { page.Control<QLineEdit>("txtDownloadCode")->clear(); },
         {}},
        {"zone 1 ticked with 5",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             page.Control<QCheckBox>("chkEnableZoneReporting")->setChecked(true);
             page.Control<QLineEdit>("txtZoneReportCode")->setText("5");
         },
         {{87, '5'}}},  // '0' at 86, as the factory image has it
        {"zone 8 ticked with 1C",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             // Zone 8 is item 7, at 86 + 2 * 7 = 100. Both digits differ from '0', so both
             // locations appear.
             Select(page, "lvwReportZones", 7);
             page.Control<QCheckBox>("chkEnableZoneReporting")->setChecked(true);
             page.Control<QLineEdit>("txtZoneReportCode")->setText("1C");
         },
         {{100, '1'}, {101, 'C'}}},
        {"Open ticked with 7",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             // Item 7 is a one-digit event at 102 + 7 = 109, so the digit is stored without a
             // leading zero.
             Select(page, "lvwGlobalEvents", 7);
             page.Control<QCheckBox>("chkEnableGlobalReporting")->setChecked(true);
             page.Control<QLineEdit>("txtGlobalEventReportCode")->setText("7");
         },
         {{109, '7'}}},
        {"Box Tamper ticked with 3",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             // Item 22 starts at 88 + 2 * 22 = 132 and has two digits. "3" is completed to "03",
             // and as 132 already holds '0', 133 alone changes.
             Select(page, "lvwGlobalEvents", 22);
             page.Control<QCheckBox>("chkEnableGlobalReporting")->setChecked(true);
             page.Control<QLineEdit>("txtGlobalEventReportCode")->setText("3");
         },
         {{133, '3'}}},
        {"primary number 0*#12",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             // The primary number occupies 48-63. Five characters are coded as "ABC12", and the
             // rest stays at the factory's '0', which also ends the number.
             page.Control<QLineEdit>("txtPrimaryTelephoneNumber")->setText("0*#12");
         },
         {{48, 'A'}, {49, 'B'}, {50, 'C'}, {51, '1'}, {52, '2'}}},
        {"secondary number of 16 characters",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             // A full-length number uses 64-79 to the last location, so a terminator written after
             // it would spill into 80, the first report code.
             page.Control<QLineEdit>("txtSecondaryTelephoneNumber")->setText("1111111111111119");
         },
         {{64, '1'},
          {65, '1'},
          {66, '1'},
          {67, '1'},
          {68, '1'},
          {69, '1'},
          {70, '1'},
          {71, '1'},
          {72, '1'},
          {73, '1'},
          {74, '1'},
          {75, '1'},
          {76, '1'},
          {77, '1'},
          {78, '1'},
          {79, '9'}}},
        {"account codes as typed, the short one completed",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             // The primary code lies at 43-46 and the secondary one starts at 152. "C" is
             // completed to "C000", of which the first character alone differs, and the lower case
             // of "ab" is kept.
             page.Control<QLineEdit>("txtPrimaryCommAccountCode")->setText("12ab");
             page.Control<QLineEdit>("txtSecondaryCommAccountCode")->setText("C");
         },
         {{43, '1'}, {44, '2'}, {45, 'a'}, {46, 'b'}, {152, 'C'}}},
        {"12 dial attempts, Silent Knight and 75 seconds",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             // Values above 9 are stored as lower-case hexadecimal digits: 12 attempts as 'c' at
             // 151, and delay item 15 as 'f' at 157. Format item 7 goes through the format table
             // to code 12, so 156 also gets 'c'. The box is ticked because an unticked one stores
             // '0' in place of the attempts.
             page.Control<QCheckBox>("chkEnableDialOut")->setChecked(true);
             page.Control<QSpinBox>("spnDialAttempts")->setValue(12);
             page.Control<QComboBox>("cbxSecondaryCommFormat")->setCurrentIndex(7);
             page.Control<QComboBox>("cbxCommunicationDelay")->setCurrentIndex(15);
             page.Control<QComboBox>("cbxDialingOptions")->setCurrentIndex(5);
         },
         {{151, 'c'}, {156, 'c'}, {157, 'f'}, {42, '5'}}},
    };
    for (const Case& c : cases) {
        // The reset comes before the page is made, since the page loads from this image; otherwise
        // the previous case's changes would show up in the diff.
        image_ = factory_;
        std::unique_ptr<pages::MSeriesPage> page;
        if (c.kind == PageKind::Users) {
            page = Users();
        } else if (c.kind == PageKind::ReportCodes) {
            page = ReportCodes();
        } else {
            page = Comms();
        }
        c.change(*page);
        page->StoreToImage();
        EXPECT_EQ(Diff(), c.expected) << c.what;
        // What was stored loads back as it was stored.
        const std::vector<uint8_t> stored = image_;
        // A load followed by a store must reproduce the bytes. This catches a value that is
        // written correctly but read back differently.
        page->LoadFromImage();
        page->StoreToImage();
        EXPECT_EQ(image_, stored) << c.what;
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// User 2's code starts at 200, so "4321" there must show as "1234". The download code shows in
// location order for an ordinary account.
TEST_F(M350CodePagesTest, UserCodesLoadReversedAndTheDownloadCodeFollowsTheAccount) {
    Poke(200, "4321");
    Poke(256, "8765");
    auto users = Users();
    EXPECT_FALSE(users->ReversesDownloadCode());
    Select(*users, "lvwUsers", 1);
    EXPECT_EQ(users->Control<QLineEdit>("txtUserCode")->text(), "1234");
    EXPECT_EQ(users->Control<QLineEdit>("txtDownloadCode")->text(), "8765");
    EXPECT_EQ(pages::Caption(users->Control<QWidget>("grpUserCodeGroupbox")),
              "200-203: User Code - User 2");

    // The flag is set before a second page is made, and that page is the one examined. The same
    // bytes "8765" now show as "5678", and a typed "1357" is stored as "7531".
    account_.isBackwardCompatible = 1;
    auto reversed = Users();
    ASSERT_TRUE(reversed->ReversesDownloadCode());
    EXPECT_EQ(reversed->Control<QLineEdit>("txtDownloadCode")->text(), "5678");
    reversed->Control<QLineEdit>("txtDownloadCode")->setText("1357");
    reversed->StoreToImage();
    EXPECT_EQ(std::string(image_.begin() + 256, image_.begin() + 260), "7531");
}

// The download code the page stores is the one GetPanelCodes hands the host: in typed order for
// an ordinary account; for a backward-compatible account the page stores it reversed and
// GetPanelCodes reads the locations in their order, so the host gets the reversed text.
TEST_F(M350CodePagesTest, GetPanelCodesReadsTheCodesInLocationOrder) {
    // Both kinds of account start from the factory image, so the second round cannot pass on codes
    // left by the first.
    for (const bool backward : {false, true}) {
        image_ = factory_;
        account_.isBackwardCompatible = backward ? 1 : 0;
        auto users = Users();
        users->Control<QLineEdit>("txtInstallerCode")->setText("12AB");
        users->Control<QLineEdit>("txtDownloadCode")->setText("5678");
        users->StoreToImage();
        // GetPanelCodes fills four characters with no terminator, so the strings below are built
        // with an explicit length.
        char installer[4] = {};
        char download[4] = {};
        GetPanelCodes(installer, download, image_.data());
        EXPECT_EQ(std::string(installer, 4), "12AB");
        EXPECT_EQ(std::string(download, 4), backward ? "8765" : "5678") << backward;
    }
}

TEST_F(M350CodePagesTest, AClashingUserCodeLocksTheListAndIsNeverWritten) {
    // The installer code is poked in typed order, while user 5's is poked reversed, at 196 + 4 * 4
    // = 212.
    Poke(136, "1234");
    Poke(212, "8765");  // user 5 holds 5678
    auto users = Users();
    auto* code = users->Control<QLineEdit>("txtUserCode");
    auto* warning = users->Control<QLabel>("lblUserCodeWarning");
    const struct {
        const char* typed;
        const char* warning;
    } cases[] = {
        {"1234", "User code is the same as installer code. Enter a unique user code."},
        {"5678", "User code already exists. Enter a unique user code."},
    };
    for (const auto& c : cases) {
        code->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(warning->text(), c.warning);
        EXPECT_FALSE(warning->isHidden());
        // Leaving a user stores the code, so the list and both buttons are disabled while the code
        // clashes. That keeps the person on the user until the code is changed.
        for (const char* name : {"lvwUsers", "btnNextUser", "btnPreviousUser"}) {
            EXPECT_FALSE(users->Control<QWidget>(name)->isEnabled()) << name;
        }
        users->StoreToImage();
        // The eight differences are the two pokes from the start of the test. Nothing appears at
        // 196-199, so an explicit store skips user 1's clashing code too.
        EXPECT_EQ(Diff(), (Changes{{136, '1'},
                                   {137, '2'},
                                   {138, '3'},
                                   {139, '4'},
                                   {212, '8'},
                                   {213, '7'},
                                   {214, '6'},
                                   {215, '5'}}));
    }
    // A code that clashes with nobody lifts the lock at once, without a store or a reload.
    code->setText("4444");
    EXPECT_TRUE(warning->isHidden());
    EXPECT_TRUE(users->Control<QWidget>("lvwUsers")->isEnabled());
    EXPECT_TRUE(boxes_.Boxes().empty());

    // An installer code a user holds is refused with a box; the download code is still stored.
    users->Control<QLineEdit>("txtInstallerCode")->setText("5678");
    users->Control<QLineEdit>("txtDownloadCode")->setText("1111");
    users->StoreToImage();
    EXPECT_EQ(boxes_.Last().caption, "User Code already Exists.");
    EXPECT_EQ(boxes_.Last().flags, MB_ICONERROR);
    // The refused "5678" leaves the poked installer code in place, and the refusal does not stop
    // the rest of the store: the download code and user 1's "4444" still arrive.
    EXPECT_EQ(std::string(image_.begin() + 136, image_.begin() + 140), "1234");
    EXPECT_EQ(std::string(image_.begin() + 256, image_.begin() + 260), "1111");
    EXPECT_EQ(std::string(image_.begin() + 196, image_.begin() + 200), "4444");
}

TEST_F(M350CodePagesTest, KeysAreFilteredPerEdit) {
    auto users = Users();
    auto reportCodes = ReportCodes();
    auto comms = Comms();
    // Each row gives the keys pressed and the text that remains. Installer and report codes take
    // hexadecimal digits and turn them to upper case, user and download codes take decimal digits,
    // and account codes keep the typed case. The telephone edit drops typed '+' and '-', which the
    // pause buttons can still insert.
    struct Case {
        QLineEdit* edit;
        const char* keys;
        const char* shown;
    } cases[] = {
        {users->Control<QLineEdit>("txtInstallerCode"), "1bg ", "1B"},
        {users->Control<QLineEdit>("txtUserCode"), "b12", "12"},
        {users->Control<QLineEdit>("txtDownloadCode"), "a9", "9"},
        {reportCodes->Control<QLineEdit>("txtZoneReportCode"), "g a", "A"},
        {comms->Control<QLineEdit>("txtPrimaryTelephoneNumber"), "0*#+-a9", "0*#9"},
        {comms->Control<QLineEdit>("txtPrimaryCommAccountCode"), "aFg1", "aF1"},
    };
    for (const Case& c : cases) {
        // The factory text has to go first, or it could fill the edit and block keys that the
        // filter lets through.
        c.edit->clear();
        for (const char* key = c.keys; *key != 0; ++key) {
            Type(c.edit, *key);
        }
        EXPECT_EQ(c.edit->text(), c.shown) << c.edit->objectName().toStdString();
    }
}

TEST_F(M350CodePagesTest, GlobalCodesLoadAtTheirWidthAndZeroBytesLoadAsOff) {
    Poke(109, "7");
    Poke(86, "0A");
    // These are zero bytes, not '0' characters, placed at event 9's two locations. They must load
    // as an ordinary switched-off code.
    image_[111] = 0;
    image_[112] = 0;
    // The poked image becomes the baseline, so Diff shows just what the page itself writes.
    factory_ = image_;
    auto page = ReportCodes();
    auto* edit = page->Control<QLineEdit>("txtGlobalEventReportCode");
    auto* box = page->Control<QCheckBox>("chkEnableGlobalReporting");
    EXPECT_TRUE(page->Control<QCheckBox>("chkEnableZoneReporting")->isChecked());
    EXPECT_EQ(page->Control<QLineEdit>("txtZoneReportCode")->text(), "0A");
    // The first event has two digits. The same edit serves every event, so its maximum length has
    // to follow the selection, as the one-digit event below shows.
    EXPECT_EQ(edit->maxLength(), 2);
    Select(*page, "lvwGlobalEvents", 7);  // Open
    EXPECT_EQ(edit->maxLength(), 1);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(edit->text(), "7");
    EXPECT_EQ(pages::Caption(page->Control<QWidget>("grpGlobalReportCode")),
              "109:  Global Report Code - Open");
    Select(*page, "lvwGlobalEvents", 9);  // Auto Test, zero bytes
    EXPECT_EQ(edit->maxLength(), 2);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(edit->text(), "00");
    EXPECT_FALSE(edit->isEnabled());
    // Leaving event 9 stores it, which turns the two zero bytes into '0' characters. That is the
    // whole difference expected below.
    Select(*page, "lvwGlobalEvents", 10);
    EXPECT_EQ(Diff(), (Changes{{111, '0'}, {112, '0'}}));
}

TEST_F(M350CodePagesTest, StoredDigitsLoadInEitherCaseAndUnknownFormatsAreKept) {
    // An upper-case 'E' must read as 14 attempts; storing it back gives the page's own lower-case
    // 'e'.
    Poke(151, "E");
    // Code 5 loads as item 5, but that item is stored as 6, so this digit changes on the first
    // store.
    Poke(47, "5");
    // 'd' is 13, which has no format item, and '9' below has no dialling option. Both lists show
    // -1, and the store must leave their digits untouched instead of writing a default.
    Poke(156, "d");
    Poke(42, "9");
    factory_ = image_;
    auto comms = Comms();
    EXPECT_TRUE(comms->Control<QCheckBox>("chkEnableDialOut")->isChecked());
    EXPECT_EQ(comms->Control<QSpinBox>("spnDialAttempts")->value(), 14);
    EXPECT_EQ(comms->Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex(), 5);
    EXPECT_EQ(comms->Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex(), -1);
    EXPECT_EQ(comms->Control<QComboBox>("cbxDialingOptions")->currentIndex(), -1);
    comms->StoreToImage();
    // '5' is stored back as the Contact ID code; lists showing no item keep their digit.
    EXPECT_EQ(Diff(), (Changes{{47, '6'}, {151, 'e'}}));

    // Switching dial-out off stores '0' over the 14 attempts. The old number is not remembered:
    // after the reload the disabled spin box shows 4.
    comms->Control<QCheckBox>("chkEnableDialOut")->setChecked(false);
    comms->StoreToImage();
    comms->LoadFromImage();
    EXPECT_EQ(image_[151], '0');
    EXPECT_FALSE(comms->Control<QWidget>("spnDialAttempts")->isEnabled());
    EXPECT_EQ(comms->Control<QSpinBox>("spnDialAttempts")->value(), 4);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The first button adds '-' and the second '+', at the end of the number. At sixteen characters a
// click changes nothing, and the cursor still ends up behind the last character.
TEST_F(M350CodePagesTest, PauseButtonsAppendWhileTheNumberHasRoom) {
    auto comms = Comms();
    auto* number = comms->Control<QLineEdit>("txtPrimaryTelephoneNumber");
    number->setText("12");
    comms->Control<QPushButton>("btnPhoneNo14Sec")->click();
    comms->Control<QPushButton>("btnPhoneNo112Sec")->click();
    EXPECT_EQ(number->text(), "12-+");
    number->setText("1234567890123456");
    comms->Control<QPushButton>("btnPhoneNo14Sec")->click();
    EXPECT_EQ(number->text(), "1234567890123456");
    EXPECT_EQ(number->cursorPosition(), 16);
}

TEST_F(M350CodePagesTest, ContactIdOnThePrimaryResetsEveryReportCodeAtOnce) {
    auto reportCodes = ReportCodes();
    // Both lists are moved off their first items and Open gets an unsaved "3", so the reset has to
    // win over an edit still pending on the page.
    Select(*reportCodes, "lvwReportZones", 3);
    Select(*reportCodes, "lvwGlobalEvents", 7);
    reportCodes->Control<QCheckBox>("chkEnableGlobalReporting")->setChecked(true);
    reportCodes->Control<QLineEdit>("txtGlobalEventReportCode")->setText("3");
    auto comms = Comms(reportCodes.get());

    // Item 5 is stored as code 6. No StoreToImage follows, so the differences below show that the
    // choice is written to the image at once.
    comms->Control<QComboBox>("cbxPrimaryCommFormat")->setCurrentIndex(5);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().text, "Reporting Code values have been set to F.");
    EXPECT_EQ(boxes_.Last().caption, "Reporting Codes Changed");
    EXPECT_EQ(boxes_.Last().flags, MB_ICONINFORMATION);
    Changes expected{{47, '6'}};
    // The range covers the first three events, the eight zones and the remaining events, 54
    // locations in a row, one-digit and two-digit codes alike.
    for (int32_t location = 80; location <= 133; ++location) {
        expected[location] = 'F';
    }
    EXPECT_EQ(Diff(), expected);
    // The report codes page shows the first nodes with the new codes.
    EXPECT_EQ(reportCodes->Shown(reportCodes->Control<QTreeWidget>("lvwReportZones")), 0);
    EXPECT_EQ(reportCodes->Shown(reportCodes->Control<QTreeWidget>("lvwGlobalEvents")), 0);
    EXPECT_EQ(reportCodes->Control<QLineEdit>("txtZoneReportCode")->text(), "FF");
    EXPECT_TRUE(reportCodes->Control<QCheckBox>("chkEnableZoneReporting")->isChecked());
    // Moving to Open stores the first event and loads Open from the image. It must show "F", and
    // the unchanged diff proves that the pending "3" was not written back over the reset.
    Select(*reportCodes, "lvwGlobalEvents", 7);
    EXPECT_EQ(reportCodes->Control<QLineEdit>("txtGlobalEventReportCode")->text(), "F");
    EXPECT_EQ(Diff(), expected);
}

TEST_F(M350CodePagesTest, DualReportingKeepsBothFormatsOnContactId) {
    auto reportCodes = ReportCodes();
    auto comms = Comms(reportCodes.get());
    auto* dialing = comms->Control<QComboBox>("cbxDialingOptions");
    auto* primary = comms->Control<QComboBox>("cbxPrimaryCommFormat");
    auto* secondary = comms->Control<QComboBox>("cbxSecondaryCommFormat");

    // Contact ID on the secondary alone resets nothing; a dual option then pulls the primary.
    secondary->setCurrentIndex(5);
    EXPECT_EQ(primary->currentIndex(), 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
    // Choosing this option moves the primary to Contact ID without a box and without the report
    // code reset that a direct choice brings. The image stays unchanged because nothing has been
    // stored yet.
    dialing->setCurrentIndex(3);
    EXPECT_EQ(primary->currentIndex(), 5);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Diff(), Changes{});

    // Leaving Contact ID on either communicator is refused.
    secondary->setCurrentIndex(6);
    // The refused choice is undone in the list itself, so the page does not go on showing a format
    // that the dialling option forbids.
    EXPECT_EQ(secondary->currentIndex(), 5);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Comm Format Mismatch");
    EXPECT_EQ(boxes_.Last().flags, MB_ICONERROR);
    // Refusing the primary raises two boxes: the mismatch, this time with MB_OK flags, and then
    // the reset notice, since returning to Contact ID counts as choosing it. With the secondary's
    // box that makes three, and the image now holds the format and the 'F' codes.
    primary->setCurrentIndex(6);
    EXPECT_EQ(primary->currentIndex(), 5);
    const auto shown = boxes_.Boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].caption, "Comm Format Mismatch");
    EXPECT_EQ(shown[1].flags, MB_OK);
    EXPECT_EQ(shown[2].caption, "Reporting Codes Changed");
    EXPECT_EQ(image_[47], '6');
    EXPECT_EQ(image_[80], 'F');

    // A load sets the lists without their rules.
    boxes_.Clear();
    // The live page still points at image_'s storage. The assignment keeps it in place because the
    // lengths are equal, and the load below then reads the new contents.
    image_ = factory_;
    Poke(47, "6");
    Poke(156, "1");
    Poke(42, "2");
    comms->LoadFromImage();
    // Item 1 stays on the secondary while the primary is on Contact ID: the load raised no box and
    // did not pull the list to item 5.
    EXPECT_EQ(secondary->currentIndex(), 1);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(M350CodePagesTest, TheMainWindowsCommunicationsPageReloadsItsReportCodesPage) {
    // The window gets a buffer of its own, so this test reads the result through window->Image()
    // and not through the fixture's image_.
    std::vector<uint8_t> host = factory_;
    MainWindowInit init;
    init.image = host.data();
    init.imageLength = uint32_t(kM350TestImageLength);
    std::unique_ptr<MSeriesMainWindow> window(CreateM350MainWindow(init, {}, {}));
    window->Setup(nullptr, QStringLiteral("1.04"));
    window->LoadAllPagesFromImage();
    auto* comms = dynamic_cast<TfrmCommunications*>(window->PageOf("btnComms"));
    auto* reportCodes = dynamic_cast<TfrmReportCodes*>(window->PageOf("btnReportCodes"));
    ASSERT_NE(comms, nullptr);
    ASSERT_NE(reportCodes, nullptr);
    // The test does not link the two pages itself. The reset reaching the report codes page shows
    // that the main window has connected them.
    comms->Control<QComboBox>("cbxPrimaryCommFormat")->setCurrentIndex(5);
    // Location 100 is zone 8's first digit, inside the reset range, while the edit below shows
    // zone 1, so both the image and the visible page are checked.
    EXPECT_EQ(window->Image()[100], 'F');
    EXPECT_EQ(reportCodes->Control<QLineEdit>("txtZoneReportCode")->text(), "FF");
    EXPECT_TRUE(reportCodes->Control<QCheckBox>("chkEnableZoneReporting")->isChecked());
}

}  // namespace
}  // namespace corvane::plugin::m350
