// The M355's windows offscreen: the main window's image forms and page rights, and what the
// panel-status window shows of a record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <vector>

#include "plugin/m350/m350mainwindow.h"
#include "plugin/m355/formm355panelstatus.h"
#include "plugin/m355/m355mainwindow.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/m350/m35xwindowlists.h"
#include "tests/pages/layoutimage.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace corvane::plugin::m355 {
namespace {

using ::testing::_;
using ::testing::Return;

// Builds the M355's main window and status window offscreen and reads their widgets back.
// MakeWindow makes a main window over a host image and completes it with Setup; the tests then
// load the pages, click a button or select an item, and look at the widgets or at what
// CopyImageOut gives. Two tests put recording pages into the window's design in place of the real
// ones, to show the order of work and what a missing page does. The status window gets its record
// directly or through the mocked library.
std::unique_ptr<MSeriesMainWindow> MakeWindow(std::vector<uint8_t>& hostImage, QStringList keys,
                                              const PageSectionKeys* sectionKeys = nullptr) {
    MainWindowInit init;
    // With section keys a page is built on its button's first click and PageOf gives null until
    // then; with null here the pages exist without a click.
    init.pageSectionKeys = sectionKeys;
    init.grantedPageKeys = std::move(keys);
    init.image = hostImage.data();
    // The last byte of the host's image is spare and not counted: 261 bytes give a length of 260.
    // An empty vector would wrap to a huge length, so the image needs at least that byte.
    init.imageLength = uint32_t(hostImage.size() - 1);
    std::unique_ptr<MSeriesMainWindow> window(CreateM355MainWindow(init, {}));
    window->Setup(nullptr, QStringLiteral("1.02"));
    return window;
}

// The host's image of the M355's factory template, with the host's spare byte.
std::vector<uint8_t> FactoryHostImage() {
    std::vector<uint8_t> host = corvane::testing::LoadLayoutImage("M355", "1.02").image;
    host.resize(261, 0);
    return host;
}

TEST(M355MainWindowTest, HoldsTheHostValuesAsDigitsAndGivesThemBackAsValues) {
    std::vector<uint8_t> host(261, 0);
    for (std::size_t l = 0; l < 260; ++l) {
        // Runs through 0 to 15 again and again, so each digit occurs: location 10 holds 10, 'A',
        // and location 255 holds 255 % 16 = 15, 'F'.
        host[l] = uint8_t(l % 16);
    }
    auto window = MakeWindow(host, {});
    ASSERT_EQ(window->ImageLength(), 260u);
    EXPECT_EQ(window->Image()[10], 'A');
    EXPECT_EQ(window->Image()[255], 'F');
    EXPECT_EQ(window->Image()[260], 0);  // the spare byte
    window->Image()[11] = 'b';           // as a page writes it
    // Longer than the 260 bytes asked for and filled with 0xEE, so a write past the end shows at
    // index 260.
    std::vector<uint8_t> out(262, 0xEE);
    window->CopyImageOut(out.data(), 260);
    // The letter case is lost on the way out: 'b' at location 11 comes back as 11, as 'B' would.
    host[11] = 11;
    EXPECT_TRUE(std::equal(host.begin(), host.begin() + 260, out.begin()));
    EXPECT_EQ(out[260], 0xEE);  // exactly the length asked for
}

// The pages select nothing themselves: the window's load of all pages puts the zones, outputs and
// report codes lists on their first items and only gives the users list the focus, which selects
// no user; a store then writes back what was loaded.
TEST(M355MainWindowTest, EveryLoadOfAllPagesEndsOnTheFirstItemOfEveryListButTheUsers) {
    // Made before the window, so that boxes raised while it is being built are noted too.
    testkit::MessageBoxRecorder boxes;
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = MakeWindow(host, {});
    const corvane::testing::M35xPageList lists[] = {{"btnZones", "lvwZones", true},
                                                    {"btnOutputs", "lvwGlobalEvents", true},
                                                    {"btnOutputs", "lvwZoneOutputs", true},
                                                    {"btnUsers", "lvwUsers", false},
                                                    {"btnReportCodes", "lvwGlobalEvents", true},
                                                    {"btnReportCodes", "lvwReportZones", true}};
    // A fatal failure in a helper ends the helper alone; this macro ends the test with it.
    ASSERT_NO_FATAL_FAILURE(corvane::testing::ExpectFirstItemsAfterTheLoad(*window, lists, host));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Built when first shown, as the plug-in builds them, the pages show the same lists after a load.
TEST(M355MainWindowTest, APageBuiltOnItsFirstClickShowsItsListsAsAfterTheLoad) {
    testkit::MessageBoxRecorder boxes;
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = MakeWindow(host, {}, &m350::M350PageSectionKeys());
    // No button has been clicked yet, so a page found here would have been built too early, by
    // Setup.
    for (const MSeriesPageButton& row : kM355Buttons) {
        EXPECT_EQ(window->PageOf(row.button), nullptr) << row.button;
    }
    const corvane::testing::M35xPageList lists[] = {{"btnZones", "lvwZones", true},
                                                    {"btnOutputs", "lvwGlobalEvents", true},
                                                    {"btnOutputs", "lvwZoneOutputs", true},
                                                    {"btnUsers", "lvwUsers", false},
                                                    {"btnReportCodes", "lvwGlobalEvents", true},
                                                    {"btnReportCodes", "lvwReportZones", true}};
    ASSERT_NO_FATAL_FAILURE(corvane::testing::ExpectFirstItemsWhenFirstShown(*window, lists, host));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(M355MainWindowTest, TheOutputsPageLabelsFollowTheirLists) {
    testkit::MessageBoxRecorder boxes;
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = MakeWindow(host, {});
    window->LoadAllPagesFromImage();
    corvane::testing::ExpectOutputLabelsFollowTheirLists(*window);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The users page opens with no user chosen: the user code group is greyed, so nothing is typed
// where no user would keep it. Choosing a user enables it, and the code typed there reaches that
// user's record (its four characters reversed) when the next user is chosen.
TEST(M355MainWindowTest, TheUserCodeIsTypedForAChosenUserOnly) {
    testkit::MessageBoxRecorder boxes;
    std::vector<uint8_t> host = FactoryHostImage();
    auto window = MakeWindow(host, {});
    window->LoadAllPagesFromImage();
    window->btnPanelButtonClick(window->PageButton("btnUsers"));
    QWidget* page = window->PageOf("btnUsers")->GetForm();
    auto* users = page->findChild<QTreeWidget*>(QStringLiteral("lvwUsers"));
    auto* code = page->findChild<QLineEdit*>(QStringLiteral("txtUserCode"));
    auto* label = page->findChild<QLabel*>(QStringLiteral("lblUserCode"));
    ASSERT_NE(users, nullptr);
    ASSERT_NE(code, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(users->currentItem(), nullptr);
    EXPECT_FALSE(code->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    // The installer code does not depend on a chosen user, so its field is open from the start.
    EXPECT_TRUE(page->findChild<QLineEdit*>(QStringLiteral("txtInstallerCode"))->isEnabled());

    users->setCurrentItem(users->topLevelItem(2));
    EXPECT_TRUE(code->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    code->setText(QStringLiteral("4821"));
    // Choosing another user is what stores the code just typed; without this step the image would
    // still have the old one.
    users->setCurrentItem(users->topLevelItem(3));
    std::vector<uint8_t> out(260);
    window->CopyImageOut(out.data(), 260);
    // User codes start at location 196, four characters to a user, so the third user's is at 196 +
    // 2 * 4 = 204. "4821" lies there as 1, 2, 8, 4.
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 204, out.begin() + 208),
              (std::vector<uint8_t>{1, 2, 8, 4}));
    users->setCurrentItem(users->topLevelItem(2));
    // Loading turns the four characters round again, so the field shows them in the order typed.
    EXPECT_EQ(code->text(), QStringLiteral("4821"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(M355MainWindowTest, OnlyGrantedPagesAreEnabledAndTheFirstOfThemInButtonOrderOpens) {
    std::vector<uint8_t> host(261, 0);
    // The keys are granted with users first, yet zones is expected first below: the order comes
    // from the buttons, not from the keys.
    auto window = MakeWindow(host, {QStringLiteral("AM_USERSET"), QStringLiteral("AM_ZONESET")});
    window->ApplyTabRights();
    QStringList enabled;
    QPushButton* first = nullptr;
    // Qt lists children in the order they were added, so the first enabled button met here is the
    // one to open.
    for (QObject* child : window->TransferStatus().pageButtons->children()) {
        auto* button = qobject_cast<QPushButton*>(child);
        if (button != nullptr && button->isEnabled()) {
            enabled << button->objectName();
            first = first == nullptr ? button : first;
        }
    }
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("btnZones"), QStringLiteral("btnUsers")}));
    window->btnPanelButtonClick(first);
    EXPECT_TRUE(first->isChecked());
    // The window is not shown, so IsVisible may be false even for the open page; not being hidden
    // is then enough.
    EXPECT_TRUE(window->PageOf("btnZones")->IsVisible() ||
                !window->PageOf("btnZones")->GetForm()->isHidden());
    EXPECT_TRUE(window->PageOf("btnUsers")->GetForm()->isHidden());
    window->resize(760, 480);
    // grab paints the window without showing it. The picture is for looking at: what save answers
    // is not tested.
    window->grab().save(QStringLiteral("/tmp/m355-main.png"));
    // Every page carries the boxes of its sections.
    EXPECT_NE(window->findChild<QCheckBox*>(QStringLiteral("chkUpdateUserCodeConfigTab")), nullptr);
    EXPECT_NE(window->findChild<QCheckBox*>(QStringLiteral("chkUpdateCommsSettingsTab")), nullptr);
}

// A page that notes each store and load under its button's name.
class RecordingPage : public TfrmBasic {
public:
    RecordingPage(QWidget* owner, QString name, QStringList& log)
        : TfrmBasic(owner, {}), name_(std::move(name)), log_(log) {}
    void StoreToImage() override { log_ << QStringLiteral("store ") + name_; }
    void LoadFromImage() override { log_ << QStringLiteral("load ") + name_; }
    // Does nothing, so preparing a load leaves no entry in the log.
    void PrepareLoad() override {}

private:
    QString name_;
    // Refers to the test's own list, which has to outlive the page; both tests declare the list
    // before the window.
    QStringList& log_;
};

TEST(M355MainWindowTest, PagesAreStoredAndLoadedInTheFixedTableOrder) {
    QStringList log;
    // The real design with one part replaced: the table of buttons and its order stay the
    // plug-in's own, while the pages come from the recorder.
    MSeriesWindowDesign design = M355WindowDesign({});
    design.makePage = [&log](const char* button, const MSeriesPageArguments& arguments) {
        return new RecordingPage(arguments.owner, QString::fromLatin1(button), log);
    };
    // An empty init carries no image, which is enough here because the recording pages do not
    // touch one.
    MSeriesMainWindow window(MainWindowInit{}, design);
    window.Setup(nullptr, QStringLiteral("1.02"));
    window.StoreAllPagesToImage();
    window.LoadAllPagesFromImage();
    const QStringList order = {QStringLiteral("btnSystem"),  QStringLiteral("btnZones"),
                               QStringLiteral("btnOutputs"), QStringLiteral("btnUsers"),
                               QStringLiteral("btnComms"),   QStringLiteral("btnReportCodes")};
    QStringList expected;
    // Storing and loading are separate calls, so all six stores come before the first load.
    for (const QString& step : {QStringLiteral("store "), QStringLiteral("load ")}) {
        for (const QString& button : order) {
            expected << step + button;
        }
    }
    EXPECT_EQ(log, expected);
}

TEST(M355MainWindowTest, AClickWithAPageMissingNamesTheFirstMissingPageAndChangesNothing) {
    QStringList log;
    MSeriesWindowDesign design = M355WindowDesign({});
    // The return type is written out because the two returns, nullptr and a RecordingPage pointer,
    // would not deduce to one type.
    design.makePage = [&log](const char* button,
                             const MSeriesPageArguments& arguments) -> TfrmBasic* {
        const QString name = QString::fromLatin1(button);
        // Two pages are missing, so the error text can show which is named: outputs comes before
        // comms in the table.
        if (name == QStringLiteral("btnOutputs") || name == QStringLiteral("btnComms")) {
            return nullptr;
        }
        return new RecordingPage(arguments.owner, name, log);
    };
    MSeriesMainWindow window(MainWindowInit{}, design);
    window.Setup(nullptr, QStringLiteral("1.02"));
    try {
        // The clicked button's own page exists. The click is refused all the same, because one
        // missing page anywhere in the table is enough.
        window.btnPanelButtonClick(window.PageButton("btnZones"));
        FAIL() << "no error";
    } catch (const MSeriesPageNotAvailable& error) {
        EXPECT_STREQ(error.what(), "Ouputs tab is not available.");
    }
    // The check for missing pages runs before a button changes, so the refused click leaves zones
    // unchecked.
    EXPECT_FALSE(window.PageButton("btnZones")->isChecked());
}

TEST(M355PanelStatusTest, ShowsEachZonesBypassAndTheArmState) {
    ::testing::NiceMock<MockProtocolLayer> library;
    TfrmPanelStatus window(nullptr, &library);
    PanelStatusM355 status = FreshStatus();
    status.stayArmed = 1;
    ZoneCharacter(status, 1) = '1';  // byte 9
    ZoneCharacter(status, 8) = '1';  // byte 2
    window.ShowPanelStatus(status);
    for (int k = 1; k <= kZones; ++k) {
        const bool bypassed = k == 1 || k == 8;
        EXPECT_EQ(window.findChild<QCheckBox*>(QStringLiteral("chkZone%1").arg(k))->isChecked(),
                  bypassed)
            << k;
        // The button names what a click would do, the opposite of the state in the box: a bypassed
        // zone offers Un-Bypass.
        EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("btnByp%1").arg(k))->text(),
                  bypassed ? QStringLiteral("Un-Bypass") : QStringLiteral("Bypass"))
            << k;
    }
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("chkStayArmed"))->isChecked());
    // Stay armed alone is enough for the panel not to be shown as disarmed.
    EXPECT_FALSE(window.findChild<QCheckBox*>(QStringLiteral("chkDisarmed"))->isChecked());
    // The window acts on what it shows.
    EXPECT_EQ(window.Commands().Current().stayArmed, 1);
    window.grab().save(QStringLiteral("/tmp/m355-panelstatus.png"));
}

TEST(M355PanelStatusTest, AFailedReadAtOpeningLeavesTheWindowHidden) {
    ::testing::NiceMock<MockProtocolLayer> library;
    // The arm state is read and the zones are not. Half a record must not be shown, so ReadAndShow
    // answers false without opening the window.
    EXPECT_CALL(library, GetPanelStatus(_)).WillOnce(Return(uint8_t{1}));
    EXPECT_CALL(library, GetZoneStatus(_)).WillOnce(Return(uint8_t{0}));
    TfrmPanelStatus window(nullptr, &library);
    EXPECT_FALSE(window.ReadAndShow());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace corvane::plugin::m355
