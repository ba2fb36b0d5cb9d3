// The M360 windows on the offscreen platform: the status window over a mocked protocol layer
// (what it shows, what each command sends, a click while busy) and the main window (page
// rights, page switching, the working image of a short host image).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m360/formpanelstatusm360.h"
#include "plugin/m360/m360mainwindow.h"
#include "plugin/m360/m360pages.h"
#include "plugin/m360/m360sections.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace corvane::plugin::m360 {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Return;

// Fills the whole record, not only the flag arrays, so that two records can be compared byte for
// byte with memcmp.
PanelStatusRecord ZeroRecord() {
    PanelStatusRecord record;
    std::memset(record.Bytes(), '0', sizeof record);
    return record;
}

class M360StatusWindowTest : public ::testing::Test {
protected:
    // Makes the mock behave like a panel with memory: sends are copied into panel_ and reads
    // answer from it, so the window's read-back after a command shows the command's effect. Bytes
    // 0-19 of a record are the partition part and the zone part starts at 20.
    void SetUp() override {
        // The panel answers with what it was last sent.
        ON_CALL(protocol_, GetPanelStatus(_)).WillByDefault(Invoke([this](char* out) {
            std::memcpy(out, panel_.Bytes(), 20);
            return uint8_t{1};
        }));
        ON_CALL(protocol_, GetZoneStatus(_)).WillByDefault(Invoke([this](char* out) {
            std::memcpy(out + 20, panel_.Bytes() + 20, 210);
            return uint8_t{1};
        }));
        ON_CALL(protocol_, SetPanelStatus(_)).WillByDefault(Invoke([this](const char* in) {
            // Copies the whole record, so the protocol call must be given a full record even
            // though the panel takes only part of it.
            sent_.push_back(*reinterpret_cast<const PanelStatusRecord*>(in));
            std::memcpy(panel_.Bytes(), in, 20);
            return uint8_t{1};
        }));
        ON_CALL(protocol_, SetZoneStatus(_)).WillByDefault(Invoke([this](const char* in) {
            sent_.push_back(*reinterpret_cast<const PanelStatusRecord*>(in));
            // A zone send changes 70 bytes from offset 20, while a zone read returns 210. The
            // violated and tamper flags therefore stay as the panel has them, whatever the window
            // sends.
            std::memcpy(panel_.Bytes() + 20, in + 20, 70);
            return uint8_t{1};
        }));
        window_.SetProtocol(&protocol_);
    }

    // A missing child is reported by name, but null is still returned, so a caller that uses the
    // result directly will then crash.
    template <typename T>
    T* Child(const char* name) {
        auto* child = window_.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    NiceMock<MockProtocolLayer> protocol_;
    PanelStatusRecord panel_ = ZeroRecord();
    std::vector<PanelStatusRecord> sent_;
    // Declared last and so destroyed first, while the protocol mock it points to still exists.
    TfrmPanelStatusM360 window_{nullptr};
};

// Arrays count from 0 and the controls from 1, so bypass[1] is shown by chkZone2 and btnByp2. Stay
// and away are shown independently, and the disarmed box is ticked only when neither is set.
TEST_F(M360StatusWindowTest, ShowsArmStateZonesAndBypassCaptions) {
    PanelStatusRecord record = ZeroRecord();
    record.away[0] = '1';
    record.stay[0] = '1';
    record.bypass[1] = '1';
    record.violated[6] = '1';
    record.tamper[7] = '1';
    window_.DisplayStatus(&record);
    EXPECT_TRUE(Child<QCheckBox>("chkStayArmed")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("chkAwayArmed")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkDisarmed")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("chkZone2")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("chkZoneV7")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("chkZoneT8")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkZone1")->isChecked());
    EXPECT_EQ(Child<QPushButton>("btnByp2")->text(), QStringLiteral("Un-Bypass"));
    EXPECT_EQ(Child<QPushButton>("btnByp1")->text(), QStringLiteral("Bypass"));
    EXPECT_TRUE(Child<QPushButton>("btnByp1")->isEnabled());

    const PanelStatusRecord clear = ZeroRecord();
    window_.ShowStatus(&clear);
    EXPECT_TRUE(Child<QCheckBox>("chkDisarmed")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("chkStayArmed")->isChecked());
}

// The expected record is the panel's own with two bytes changed, and the comparison covers every
// byte. Flags the window has no control for must therefore be sent back as they were read.
TEST_F(M360StatusWindowTest, AwayArmSendsOnlyThePartitionBytesChanged) {
    panel_.stay[0] = '1';
    panel_.away[4] = '1';     // a partition the M360 never shows
    panel_.bypass[30] = '1';  // a zone the M360 never shows
    window_.DisplayStatus(&panel_);
    PanelStatusRecord expected = panel_;
    expected.away[0] = '1';
    expected.stay[0] = '0';
    Child<QPushButton>("btnAwayArmAll")->click();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(std::memcmp(&sent_[0], &expected, sizeof expected), 0);
    EXPECT_TRUE(Child<QCheckBox>("chkAwayArmed")->isChecked());
    // The busy state must end with the command, or the clicks that follow would be ignored.
    EXPECT_FALSE(window_.Busy());

    Child<QPushButton>("btnDisarmAll")->click();
    EXPECT_TRUE(Child<QCheckBox>("chkDisarmed")->isChecked());
    Child<QPushButton>("btnStayArmAll")->click();
    EXPECT_TRUE(Child<QCheckBox>("chkStayArmed")->isChecked());
    // The flag of the fifth partition has now come through three commands in a row.
    EXPECT_EQ(sent_.back().away[4], '1');
}

// Zone 3 is bypassed in the record, so its button must send '0' whatever its text says. Zone 5 is
// not bypassed, so its button sends '1'.
TEST_F(M360StatusWindowTest, BypassDirectionComesFromTheRecordNotTheCaption) {
    panel_.bypass[2] = '1';
    window_.DisplayStatus(&panel_);
    QPushButton* zone3 = Child<QPushButton>("btnByp3");
    // A translated caption must not turn an un-bypass into a bypass.
    zone3->setText(QStringLiteral("Überbrücken aufheben"));
    zone3->click();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].bypass[2], '0');
    EXPECT_EQ(zone3->text(), QStringLiteral("Bypass"));

    Child<QPushButton>("btnByp5")->click();
    EXPECT_EQ(sent_.back().bypass[4], '1');
    EXPECT_TRUE(Child<QCheckBox>("chkZone5")->isChecked());
}

TEST_F(M360StatusWindowTest, AClickWhileACommandRunsHasNoEffect) {
    window_.DisplayStatus(&panel_);
    bool clickedAgain = false;
    // Replaces the fixture's default action, since the latest matching ON_CALL wins. The second
    // clicks run inside the first command's send, which is the moment the window must refuse them.
    ON_CALL(protocol_, SetPanelStatus(_)).WillByDefault(Invoke([&](const char* in) {
        // The operator clicks once more while the panel is being told.
        window_.btnStayArmAllClick();
        window_.ZoneBypassChange(Child<QPushButton>("btnByp1"));
        clickedAgain = true;
        sent_.push_back(*reinterpret_cast<const PanelStatusRecord*>(in));
        return uint8_t{1};
    }));
    window_.btnAwayArmAllClick();
    // Without this the test could pass simply because the send, and with it the second clicks,
    // never happened.
    EXPECT_TRUE(clickedAgain);
    // One send holding only the away arm shows that neither the stay arm nor the zone bypass got
    // through or changed the record being sent.
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].away[0], '1');
    EXPECT_EQ(sent_[0].stay[0], '0');
}

TEST_F(M360StatusWindowTest, BypassAllAndUnBypassAllReachEveryZone) {
    window_.DisplayStatus(&panel_);
    Child<QPushButton>("btnBypAll")->click();
    ASSERT_FALSE(sent_.empty());
    // Looks at each zone of the record in the last send, so one send has to carry them all.
    for (int z = 0; z < kStatusZones; ++z) {
        EXPECT_EQ(sent_.back().bypass[z], '1') << z;
    }
    Child<QPushButton>("btnUnBypAll")->click();
    for (int z = 0; z < kStatusZones; ++z) {
        EXPECT_EQ(sent_.back().bypass[z], '0') << z;
    }
}

class M360MainWindowTest : public ::testing::Test {
protected:
    // Builds the window in the order it needs: Setup creates the pages and the rights are applied
    // to the buttons afterwards. The window is given a pointer into image_, so a second call would
    // replace the memory under the first window. With no section keys every page is built at once;
    // with them a page is built when first shown.
    std::unique_ptr<MSeriesMainWindow> Make(std::vector<uint8_t> image, QStringList keys,
                                            const PageSectionKeys* sectionKeys = nullptr) {
        image_ = std::move(image);
        image_.push_back(0);  // the host's spare byte
        MainWindowInit init;
        init.parent = &panel_;
        init.grantedPageKeys = std::move(keys);
        init.image = image_.data();
        // The spare byte added above is left out of the length.
        init.imageLength = uint32_t(image_.size() - 1);
        init.pageSectionKeys = sectionKeys;
        auto window = std::make_unique<MSeriesMainWindow>(init, M360WindowDesign());
        window->Setup(CreateMSeriesFormFactory(QStringLiteral("M360"), {}, window.get(), Pages()),
                      QStringLiteral("1.00"));
        window->ApplyTabRights();
        return window;
    }

    // The window's parent. A test's own window is a local variable, so it is destroyed before this
    // and Qt does not delete it a second time.
    QWidget panel_;
    std::vector<uint8_t> image_;
};

// The given 100 bytes keep their place, the rest up to address 700 reads 0, and those added
// addresses can be written and copied out like the others.
TEST_F(M360MainWindowTest, AShortHostImageIsCopiedIntoAWholeWorkingImage) {
    std::vector<uint8_t> shortImage(100, 0x5A);
    auto window = Make(shortImage, {});
    ASSERT_GE(window->ImageLength(), uint32_t(kImageLength));
    EXPECT_EQ(window->Image()[99], 0x5A);
    EXPECT_EQ(window->Image()[700], 0);
    // A full transfer reaches the last address of the working image.
    window->Image()[700] = 0x77;
    std::vector<uint8_t> out(kImageLength, 0);
    window->CopyImageOut(out.data(), kImageLength);
    EXPECT_EQ(out[700], 0x77);
}

// The first load of all pages ends on the first entry of every list; later loads keep the entry
// the user chose.
TEST_F(M360MainWindowTest, LoadingAllPagesSelectsTheFirstItemsOnce) {
    auto window = Make(std::vector<uint8_t>(kImageLength, 0), {});
    // lvwGlobalEvents exists on both the outputs and the report codes page, so a list is looked up
    // on its own page and not in the whole window.
    const std::pair<const char*, const char*> lists[] = {{"btnZones", "lvwZones"},
                                                         {"btnUsers", "lvwUsers"},
                                                         {"btnOutputs", "lvwGlobalEvents"},
                                                         {"btnOutputs", "lvwZoneOutputs"},
                                                         {"btnReportCodes", "lvwGlobalEvents"}};
    // Gives -1 both when the list is missing and when it has no current item. The check for 0
    // after the load proves that the lists exist.
    const auto current = [&](const char* button, const char* list) {
        auto* tree = qobject_cast<QTreeWidget*>(
            window->PageOf(button)->FindComponent(QString::fromLatin1(list)));
        return tree != nullptr && tree->currentItem() != nullptr
                   ? tree->indexOfTopLevelItem(tree->currentItem())
                   : -1;
    };
    for (const auto& [button, list] : lists) {
        EXPECT_EQ(current(button, list), -1) << list;
    }
    window->LoadAllPagesFromImage();
    for (const auto& [button, list] : lists) {
        EXPECT_EQ(current(button, list), 0) << list;
    }
    auto* zones = qobject_cast<QTreeWidget*>(window->PageOf("btnZones")->FindComponent("lvwZones"));
    // Stands for the user's choice; the second load must leave it at index 3 and not return it to
    // 0.
    zones->setCurrentItem(zones->topLevelItem(3));
    window->LoadAllPagesFromImage();
    EXPECT_EQ(current("btnZones", "lvwZones"), 3);
}

TEST_F(M360MainWindowTest, ButtonsFollowTheGrantedKeysAndComeBackAfterATransfer) {
    auto window = Make(std::vector<uint8_t>(kImageLength, 0),
                       {QStringLiteral("AM_ZONESET"), QStringLiteral("AM_USERSET")});
    const auto enabled = [&](const char* name) { return window->PageButton(name)->isEnabled(); };
    EXPECT_TRUE(enabled("btnZones"));
    EXPECT_TRUE(enabled("btnUsers"));
    // A page without its key keeps its button in view but disabled.
    for (const char* name : {"btnSystem", "btnOutputs", "btnComms", "btnReportCodes"}) {
        EXPECT_FALSE(enabled(name)) << name;
        EXPECT_FALSE(window->PageButton(name)->isHidden()) << name;
    }
    // All buttons go off, and applying the rights again brings back only the granted ones, so
    // btnSystem must still be disabled.
    window->DisablePageButtons();
    EXPECT_FALSE(enabled("btnZones"));
    window->ApplyTabRights();
    EXPECT_TRUE(enabled("btnZones"));
    EXPECT_FALSE(enabled("btnSystem"));
}

TEST_F(M360MainWindowTest, APageButtonShowsExactlyItsPageWithItsSectionBoxes) {
    auto window = Make(std::vector<uint8_t>(kImageLength, 0), {});
    // A child widget counts as visible only when its parents are shown, so the page checks below
    // need this.
    panel_.show();
    window->btnPanelButtonClick(window->PageButton("btnUsers"));
    IBasicForm* users = window->PageOf("btnUsers");
    ASSERT_NE(users, nullptr);
    EXPECT_TRUE(users->IsVisible());
    EXPECT_TRUE(window->PageButton("btnUsers")->isChecked());
    for (const char* other :
         {"btnSystem", "btnZones", "btnOutputs", "btnComms", "btnReportCodes"}) {
        EXPECT_FALSE(window->PageOf(other)->IsVisible()) << other;
        EXPECT_FALSE(window->PageButton(other)->isChecked()) << other;
    }
    for (const char* box : {"chkUpdateUserCodeConfigTab", "chkUpdateSystemSecurityCodesTab",
                            "chkUpdateRemoteButtonsTab"}) {
        EXPECT_NE(users->GetForm()->findChild<QCheckBox*>(QString::fromLatin1(box)), nullptr)
            << box;
    }
    // Every section of the table has exactly one box in the window.
    EXPECT_EQ(
        window->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^chkUpdate"))).size(),
        qsizetype(Sections().size()));
}

TEST_F(M360MainWindowTest, TheAccessBlocksOfTheHostAreLeftAlone) {
    auto window = Make(std::vector<uint8_t>(kImageLength, 0), {});
    // A marker value that the copies would overwrite if they wrote anything to the host's block.
    std::vector<uint8_t> dorvo(16, 0xAB);
    window->StoreAllDorvoPagesToImage();
    window->CopyDorvoBlockOut(dorvo.data());
    window->CopySkyra2BlockOut(dorvo.data());
    EXPECT_EQ(dorvo, std::vector<uint8_t>(16, 0xAB));
}

// The section keys the window answers for unbuilt pages are the boxes each page carries.
TEST_F(M360MainWindowTest, TheSectionKeysAreTheBoxesOfEachPage) {
    // Compares the declared table with the boxes found in the built pages, so a section added to
    // one and not to the other fails here. No section keys are passed, because all pages must
    // exist to be searched.
    auto window = Make(std::vector<uint8_t>(kImageLength, 0), {});
    std::map<PageKind, QStringList> carried;
    for (const MSeriesPageButton& row : kMSeriesPageButtons) {
        for (QCheckBox* box : window->PageOf(row.button)
                                  ->GetForm()
                                  ->findChildren<QCheckBox*>(
                                      QRegularExpression(QStringLiteral("^chkUpdate.*Tab$")))) {
            // Removes "chkUpdate" (9 characters) and "Tab" (3): chkUpdateUserCodeConfigTab becomes
            // UserCodeConfig.
            carried[*MSeriesPageKind(row.button)] += box->objectName().mid(9).chopped(3);
        }
    }
    for (auto& [kind, keys] : carried) {
        // Both sides are sorted because the order of the boxes in a page does not matter, only
        // which ones it has.
        keys.sort();
    }
    std::map<PageKind, QStringList> declared(M360PageSectionKeys().begin(),
                                             M360PageSectionKeys().end());
    for (auto& [kind, keys] : declared) {
        keys.sort();
    }
    EXPECT_EQ(declared, carried);
}

// Built when first shown, a page loads the working image and its lists start on their first
// items, as after the load of all pages.
TEST_F(M360MainWindowTest, APageBuiltWhenFirstShownEndsOnItsFirstItems) {
    // Passing the section keys is what delays the building of pages here.
    auto window = Make(std::vector<uint8_t>(kImageLength, 0), {}, &M360PageSectionKeys());
    window->LoadAllPagesFromImage();
    // Loading all pages does not build the missing ones, so all 13 section keys are still answered
    // from the table.
    EXPECT_EQ(window->PageOf("btnUsers"), nullptr);
    EXPECT_EQ(window->UnbuiltSectionKeys().size(), 13);
    panel_.show();
    window->btnPanelButtonClick(window->PageButton("btnUsers"));
    ASSERT_NE(window->PageOf("btnUsers"), nullptr);
    EXPECT_TRUE(window->PageOf("btnUsers")->IsVisible());
    auto* users = qobject_cast<QTreeWidget*>(window->PageOf("btnUsers")->FindComponent("lvwUsers"));
    ASSERT_NE(users, nullptr);
    ASSERT_NE(users->currentItem(), nullptr);
    EXPECT_EQ(users->indexOfTopLevelItem(users->currentItem()), 0);
    EXPECT_EQ(window->PageOf("btnZones"), nullptr);
    // The users page carries three sections, so building it takes the count from 13 to 10. The
    // zones page was not shown and is still not built.
    EXPECT_EQ(window->UnbuiltSectionKeys().size(), 10);
}

}  // namespace
}  // namespace corvane::plugin::m360
