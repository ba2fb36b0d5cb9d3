// The M355 users, report codes and communications pages over the working image of the shipped
// factory image: store and load change nothing, one change lands exactly at its locations, and
// what the M355 does otherwise than the M350.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "abi/records.h"
#include "common/gui/messageboxflags.h"
#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355pages.h"
#include "plugin/m355/m355transfers.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/mseries/communicationspage.h"
#include "plugin/pages/mseries/reportcodespage.h"
#include "plugin/pages/mseries/userspage.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin::m355 {
namespace {

using Changes = std::map<int32_t, char>;  // location -> new character
using UsersPage = pages::mseries::UsersPage;
using ReportCodesPage = pages::mseries::ReportCodesPage;
using TfrmCommunications = pages::mseries::CommunicationsPage;

// factory_ stays the reference while the pages write to image_, so a test's effect is the
// difference between the two. Both hold one character per hex digit, plus a spare element past
// kImageLength.
class M355CodePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> values = corvane::testing::LoadLayoutImage("M355", "1.02").image;
        // The loaded image holds digit values, but the pages work on characters, hence the
        // conversion below. The resize makes sure that kImageLength values can be read even if the
        // loaded image is shorter.
        values.resize(kImageLength + 1, 0);
        factory_.assign(kImageLength + 1, 0);
        ValuesToHexDigits(values.data(), factory_.data(), uint32_t(kImageLength));
        image_ = factory_;
    }

    template <typename Page>
    std::unique_ptr<Page> Make(PageKind kind) {
        PageArguments arguments;
        // The page writes through this pointer at later stores, so image_ must not be reallocated
        // while a page is alive.
        arguments.image = image_.data();
        arguments.imageLength = uint32_t(kImageLength);
        arguments.account = &account_;
        // The unique_ptr takes over the raw pointer. Page has to be the type that belongs to kind:
        // a mismatch makes the cast null, and the next line dereferences it.
        auto page = std::unique_ptr<Page>(dynamic_cast<Page*>(M355Pages().at(kind)(arguments)));
        page->LoadFromImage();
        return page;
    }
    std::unique_ptr<UsersPage> Users() { return Make<UsersPage>(PageKind::Users); }
    // As the main window starts it: loaded, then the first items selected (the window selects no
    // user).
    std::unique_ptr<ReportCodesPage> ReportCodes() {
        auto page = Make<ReportCodesPage>(PageKind::ReportCodes);
        page->SelectFirstItems();
        return page;
    }
    std::unique_ptr<TfrmCommunications> Comms() {
        return Make<TfrmCommunications>(PageKind::Communications);
    }

    Changes Diff() const {
        Changes changes;
        // The spare last element is left out. The comparison is by character, so 'b' and 'B' count
        // as different.
        for (size_t i = 0; i < size_t(kImageLength); ++i) {
            if (image_[i] != factory_[i]) {
                changes[int32_t(i)] = char(image_[i]);
            }
        }
        return changes;
    }
    // Changes image_ alone, so poked characters show up in Diff. Call it before making a page,
    // since Make loads the controls from the image.
    void Poke(int32_t location, const std::string& text) {
        std::copy(text.begin(), text.end(), image_.begin() + location);
    }
    // item counts from 0, so row 1 is user 2 or zone 2.
    static void Select(pages::MSeriesPage& page, const char* tree, int32_t item) {
        auto* list = page.Control<QTreeWidget>(tree);
        list->setCurrentItem(list->topLevelItem(item));
    }

    testkit::MessageBoxRecorder boxes_;
    Account account_{};
    std::vector<uint8_t> factory_;
    std::vector<uint8_t> image_;
};

TEST_F(M355CodePagesTest, StoreAndLoadOnTheFactoryImageChangeNothingOnEveryItem) {
    std::vector<std::unique_ptr<pages::MSeriesPage>> pages;
    pages.push_back(Users());
    pages.push_back(ReportCodes());
    pages.push_back(Comms());
    for (auto& page : pages) {
        page->StoreToImage();
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            pages::SelectFirstItemIfNone(tree);
            // Starting on the first row, count - 1 steps end on the last one, which Shown confirms
            // below. On the way the page has to leave one row and show the next, where a faulty
            // round trip would alter the image.
            for (int32_t i = 1; i < tree->topLevelItemCount(); ++i) {
                pages::SelectNextItem(tree);
            }
            EXPECT_EQ(page->Shown(tree), tree->topLevelItemCount() - 1);
        }
        page->StoreToImage();
        EXPECT_EQ(Diff(), Changes{}) << page->objectName().toStdString();
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(M355CodePagesTest, OneChangeThroughAControlLandsAtItsLocations) {
    struct Case {
        const char* what;
        PageKind kind;
        std::function<void(pages::MSeriesPage&)> change;
        Changes expected;
    } cases[] = {
        {"serial code 12A completed, sync on",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             // The typed characters go to 48, 49 and 50. The digits that complete the code equal
             // the factory ones, so they are not among the expected changes.
             page.Control<QLineEdit>("txtSerialCode")->setText("12A");
             page.Control<QCheckBox>("chkEnableSerialCodeSync")->setChecked(true);
         },
         {{48, '1'}, {49, '2'}, {50, 'A'}, {54, '1'}}},
        {"number 0*#9-+ at 64",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             // The keys that are not plain digits get letters: 0 becomes A, * B, # C, - F and + E,
             // while 9 stays itself.
             page.Control<QLineEdit>("txtPrimaryTelephoneNumber")->setText("0*#9-+");
         },
         {{64, 'A'}, {65, 'B'}, {66, 'C'}, {67, '9'}, {68, 'F'}, {69, 'E'}}},
        {"a short account code is completed before anything is written",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             page.Control<QLineEdit>("txtPrimaryCommAccountCode")->setText("b");
             // Index 15 is stored as the single hex digit f.
             page.Control<QComboBox>("cbxCommunicationDelay")->setCurrentIndex(15);
         },
         {{43, 'b'}, {157, 'f'}}},
        {"12 dial attempts",
         PageKind::Communications,
         [](pages::MSeriesPage& page) {
             page.Control<QCheckBox>("chkEnableDialOut")->setChecked(true);
             // 12 is written as one hex digit, c. Ticking dial-out adds no difference from the
             // factory image.
             page.Control<QSpinBox>("spnDialAttempts")->setValue(12);
         },
         {{151, 'c'}}},
        {"Close and Away ticked with 3",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             Select(page, "lvwGlobalEvents", 6);
             page.Control<QCheckBox>("chkEnableGlobalReporting")->setChecked(true);
             page.Control<QLineEdit>("txtGlobalEventReportCode")->setText("3");
             // Moves off the row before the store, so the typed code has to survive the change of
             // item.
             Select(page, "lvwGlobalEvents", 7);
         },
         {{108, '3'}}},
        {"zone 2 ticked with 7",
         PageKind::ReportCodes,
         [](pages::MSeriesPage& page) {
             Select(page, "lvwReportZones", 1);
             page.Control<QCheckBox>("chkEnableZoneReporting")->setChecked(true);
             page.Control<QLineEdit>("txtZoneReportCode")->setText("7");
         },
         {{89, '7'}}},
        {"user 2 typed as 12",
         PageKind::Users,
         [](pages::MSeriesPage& page) {
             Select(page, "lvwUsers", 1);
             // 12 is completed to 0012 and stored last digit first, as 2100. User n starts at 196
             // + 4 * (n - 1), so user 2 is at 200 to 203.
             page.Control<QLineEdit>("txtUserCode")->setText("12");
         },
         {{200, '2'}, {201, '1'}, {202, '0'}, {203, '0'}}},
    };
    for (const Case& c : cases) {
        // Reset before the page is made, so that it loads factory values and no case sees the
        // changes of the one before.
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
        // Loading what was just stored and storing it again must reproduce it. A code read in
        // another digit order than it is written would show up here.
        const std::vector<uint8_t> stored = image_;
        page->LoadFromImage();
        page->StoreToImage();
        EXPECT_EQ(image_, stored) << c.what;
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(M355CodePagesTest, ContactIdResetsTheCodesAtOnceAndEveryStoreCopiesTheFormat) {
    auto reportCodes = ReportCodes();
    auto comms = Comms();
    // The link lets a format change on one page reset the codes on the other, so it has to be set
    // before the combo box changes.
    comms->SetReportCodesPage(reportCodes.get());
    comms->Control<QComboBox>("cbxPrimaryCommFormat")->setCurrentIndex(1);
    EXPECT_EQ(boxes_.Last().caption, "Reporting Codes Changed");
    Changes expected{{47, '6'}};
    // The 54 digits from 80 to 133 become F before any store. They can all be listed as changes
    // because the factory image holds no F there.
    for (int32_t location = 80; location <= 133; ++location) {
        expected[location] = 'F';
    }
    EXPECT_EQ(Diff(), expected);
    EXPECT_EQ(reportCodes->Control<QLineEdit>("txtZoneReportCode")->text(), "FF");
    comms->StoreToImage();
    // The choice itself wrote the format digit to 47; its copy at 156 comes with the store.
    expected[156] = '6';
    EXPECT_EQ(Diff(), expected);

    // Disabled again: both locations follow on the next store; the codes stay.
    comms->Control<QComboBox>("cbxPrimaryCommFormat")->setCurrentIndex(0);
    comms->StoreToImage();
    // Both locations are back at their factory digits and so leave the map, while the F digits
    // remain. Switching back raises no second box.
    expected.erase(47);
    expected.erase(156);
    EXPECT_EQ(Diff(), expected);
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

TEST_F(M355CodePagesTest, RefusedCodesAreReportedInWarningBoxes) {
    // User codes are stored last digit first, and user 15 starts at 196 + 4 * 14 = 252. The
    // installer code at 136 is in typed order.
    Poke(252, "9876");  // user 15 holds 6789
    Poke(136, "1234");
    account_.isBackwardCompatible = 1;
    auto users = Users();
    EXPECT_FALSE(users->ReversesDownloadCode());
    Select(*users, "lvwUsers", 0);
    auto* code = users->Control<QLineEdit>("txtUserCode");
    const struct {
        const char* typed;
        const char* text;
        const char* caption;
    } cases[] = {
        {"6789", "The User code entered already exists. The User Code was not saved.",
         "User Code already Exists."},
        {"1234", "The User code entered matches the installer code. The User Code was not saved.",
         "User Code Matches Installer Code."},
    };
    for (const auto& c : cases) {
        boxes_.Clear();
        code->setText(QString::fromLatin1(c.typed));
        // The list stays free: the refusal comes as a box at the store.
        EXPECT_TRUE(users->Control<QWidget>("lvwUsers")->isEnabled());
        users->StoreToImage();
        ASSERT_EQ(boxes_.Boxes().size(), 1u) << c.typed;
        EXPECT_EQ(boxes_.Last().text, c.text);
        EXPECT_EQ(boxes_.Last().caption, c.caption);
        EXPECT_EQ(boxes_.Last().flags, MB_OK | MB_ICONWARNING);
        // User 1's four digits still read FFFF, so the refused code was not written.
        EXPECT_EQ(std::string(image_.begin() + 196, image_.begin() + 200), "FFFF");
    }

    boxes_.Clear();
    // User 1 goes back to FFFF so that the single box expected comes from the installer code,
    // which clashes with user 15's 6789.
    code->setText("FFFF");
    users->Control<QLineEdit>("txtInstallerCode")->setText("6789");
    users->Control<QLineEdit>("txtDownloadCode")->setText("5678");
    users->StoreToImage();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "User Code already Exists.");
    EXPECT_EQ(boxes_.Last().flags, MB_ICONWARNING);
    // The refused installer code leaves the old one in place, while the download code from the
    // same store is written: one refusal does not hold back the other field.
    EXPECT_EQ(std::string(image_.begin() + 136, image_.begin() + 140), "1234");
    // Typed order whatever the account.
    EXPECT_EQ(std::string(image_.begin() + 256, image_.begin() + 260), "5678");

    char installer[4] = {};
    char download[4] = {};
    // GetPanelCodes is given digit values, so the image is converted back, the reverse of SetUp.
    // It fills four characters per code with no room for a terminator, hence the explicit lengths
    // below.
    std::vector<uint8_t> host(kImageLength + 1, 0);
    HexDigitsToValues(image_.data(), host.data(), uint32_t(kImageLength));
    GetPanelCodes(installer, download, host.data(), uint32_t(kImageLength));
    EXPECT_EQ(std::string(installer, 4), "1234");
    EXPECT_EQ(std::string(download, 4), "5678");
}

TEST_F(M355CodePagesTest, ReportCodeLettersStayAsTyped) {
    auto page = ReportCodes();
    auto* edit = page->Control<QLineEdit>("txtZoneReportCode");
    page->Control<QCheckBox>("chkEnableZoneReporting")->setChecked(true);
    edit->clear();
    // Sent as key presses so that the field's filtering of typed keys takes part. The g and the
    // space are dropped, and b keeps its lower case up to location 86.
    for (char key : std::string("gb 1")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), "b1");
    page->StoreToImage();
    EXPECT_EQ(Diff(), (Changes{{86, 'b'}, {87, '1'}}));
}

}  // namespace
}  // namespace corvane::plugin::m355
