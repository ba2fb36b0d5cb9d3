/*
 * Drives the main window through its buttons and its load, store and copy calls, with recording
 * pages in place of the real ones. Make builds the window over the fixture's buffers and passes
 * Setup a V90 factory whose constructors enter each page in a map by name. The pages write their
 * calls to a shared log, which the tests clear before an action and then read for number and
 * order. Rights come into force when ApplyTabRights is called, so tests about enabled or stacked
 * buttons call it first. A last test looks at the scrolling page area by itself.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "common/platform/settingsstore.h"
#include "plugin/core/windows/formmainvela.h"
#include "plugin/core/windows/formpanelstatus.h"
#include "plugin/core/windows/mainwindowparts.h"
#include "plugin/core/windows/pagerights.h"
#include "plugin/core/windows/v90formfactory.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/tempsettingsscope.h"
#include "tests/pluginwindows/recordingpage.h"

using namespace corvane::plugin;
using corvane::testkit::MessageBoxRecorder;
using corvane::testkit::TempSettingsScope;

namespace {

// The names serve both as keys of the fixture's page map and as prefixes of the log entries, so
// "zones" here is what makes "zones.load:-1" findable below.
const std::pair<PageKind, const char*> kPageNames[] = {
    {PageKind::Outputs, "outputs"},         {PageKind::Zones, "zones"},
    {PageKind::Keypads, "keypads"},         {PageKind::Users, "users"},
    {PageKind::ReportCodes, "reportcodes"}, {PageKind::SystemConfiguration, "system"},
    {PageKind::Communications, "comms"},    {PageKind::Doors, "doors"},
    {PageKind::AccessCards, "cards"},       {PageKind::Partitions, "partitions"},
};

const QStringList kAllKeys = {"AM_SYSSET",   "AM_ZONESET",   "AM_OUTPUTSSET", "AM_USERSET",
                              "AM_COMMSSET", "AM_REPORTSET", "AM_PARTSET",    "AM_KEYPADSET",
                              "AM_DOORSET",  "AM_ACCESSSET"};

// Holds the host's side of the exchange: parent widgets, the three buffers and the record of
// pages. The constructors that Make registers keep a pointer to the fixture, so a window from Make
// must not outlive it.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : log(std::make_shared<QStringList>()) {
        host.resize(900, 700);
        image.assign(101, 0);
        for (size_t i = 0; i < image.size(); ++i) {
            // Each image byte equals its index, so a copied byte shows where it came from. All
            // three buffers are one byte longer than the length passed to the window.
            image[i] = uint8_t(i);
        }
        dorvo.assign(kDorvoBlockLength + 1, 0xD0);
        skyra.assign(kSkyra2BlockLength + 1, 0x5A);
    }

    // The window over the host's buffers with the recording pages; `without` names a page kind
    // whose constructor yields none.
    std::unique_ptr<TfrmMainVela> Make(const QStringList& keys,
                                       std::vector<PageKind> without = {}) {
        MainWindowInit init;
        init.parent = &host;
        init.grantedPageKeys = keys;
        init.image = image.data();
        init.imageLength = uint32_t(image.size() - 1);
        init.dorvoBlock = dorvo.data();
        init.dorvoLength = kDorvoBlockLength;
        init.skyra2Block = skyra.data();
        init.skyra2Length = kSkyra2BlockLength;
        auto window = std::make_unique<TfrmMainVela>(init);
        PageConstructors pages;
        for (const auto& [kind, name] : kPageNames) {
            // A kind that is left out has no constructor in the map, and the window then has to
            // manage without that page.
            if (std::find(without.begin(), without.end(), kind) != without.end()) {
                continue;
            }
            pages[kind] = [this, name = QString(name)](const PageArguments& a) -> TfrmBasic* {
                auto* page = new RecordingPage(a, name, log);
                built[name] = page;
                return page;
            };
        }
        FormFactoryContext context;
        context.application = &application;
        // The factory takes the window as its owner, so the window has to exist first and receives
        // its factory in a separate step.
        window->Setup(std::make_unique<V90FormFactory>(context, window.get(), pages), "2.80");
        return window;
    }

    QPushButton* Button(TfrmMainVela& window, const char* name) {
        auto* button = window.findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    TempSettingsScope settings;
    QWidget host;
    QWidget application;
    std::vector<uint8_t> image, dorvo, skyra;
    std::shared_ptr<QStringList> log;
    std::map<QString, RecordingPage*> built;
};

TEST_F(MainWindowTest, PageButtonsFollowTheGrantedKeys) {
    const struct {
        QStringList keys;
        std::vector<const char*> enabled;
    } cases[] = {
        {kAllKeys,
         {"btnSystem", "btnZones", "btnOutputs", "btnUsers", "btnComms", "btnReportCodes",
          "btnPartitions", "btnKeypads", "btnDoors", "btnAccessCards"}},
        {{"AM_ZONESET", "AM_ZONESET", "AM_DOORSET"}, {"btnZones", "btnDoors"}},
        {{"am_zoneset", "AM_ZONESET "}, {}},
    };
    for (const auto& c : cases) {
        auto window = Make(c.keys);
        window->ApplyTabRights();
        for (const PageRight& right : kPageRights) {
            const bool expected =
                std::find_if(c.enabled.begin(), c.enabled.end(), [&](const char* n) {
                    return QString(n) == right.button;
                }) != c.enabled.end();
            EXPECT_EQ(Button(*window, right.button)->isEnabled(), expected)
                << right.button << " with " << c.keys.join(',').toStdString();
        }
    }
}

// The first button sits at 13 and each next one lies its predecessor's height plus 6 below it.
// With a single right granted, the others must still be visible and take up their place.
TEST_F(MainWindowTest, VisibleButtonsStackFromTheTop) {
    auto window = Make(QStringList{"AM_ZONESET"});
    // Before the rights the access-control buttons are hidden.
    EXPECT_TRUE(Button(*window, "btnDoors")->isHidden());
    window->ApplyTabRights();
    // Without AM_SYSSET the system button is disabled but keeps its place.
    EXPECT_EQ(Button(*window, "btnSystem")->y(), 13);
    int top = 13;
    for (const PageRight& right : kPageRights) {
        QPushButton* button = Button(*window, right.button);
        EXPECT_FALSE(button->isHidden()) << right.button;
        EXPECT_EQ(button->y(), top) << right.button;
        top += button->height() + 6;
    }
    // A step of 56 between neighbours is a button height of 50 plus the gap of 6.
    EXPECT_EQ(Button(*window, "btnDoors")->y(), Button(*window, "btnKeypads")->y() + 56);
}

TEST_F(MainWindowTest, AccessButtonsNeedTheirPageEnabledAndPresent) {
    auto window = Make(kAllKeys);
    // The page is disabled before the rights are applied: its key is granted, yet the button has
    // to stay disabled, while the other access button is unaffected.
    built["doors"]->setEnabled(false);
    window->ApplyTabRights();
    EXPECT_FALSE(Button(*window, "btnDoors")->isEnabled());
    EXPECT_TRUE(Button(*window, "btnAccessCards")->isEnabled());

    // A model without access-control pages keeps both buttons hidden; the rest close up.
    auto plain = Make(kAllKeys, {PageKind::Doors, PageKind::AccessCards});
    plain->ApplyTabRights();
    EXPECT_TRUE(Button(*plain, "btnDoors")->isHidden());
    EXPECT_TRUE(Button(*plain, "btnAccessCards")->isHidden());
}

TEST_F(MainWindowTest, PageSwitchShowsOnePageAndHoldsItsButtonDown) {
    auto window = Make(kAllKeys);
    // Qt reports a widget as visible only if its ancestors are shown too, so without this the
    // visibility checks on the pages could not succeed.
    host.show();
    for (RecordingPage* page : {built["zones"], built["users"], built["system"]}) {
        EXPECT_FALSE(page->isVisible());
    }
    // Clicking a disabled button does nothing in Qt, so this also relies on the button being
    // usable before any rights are applied.
    Button(*window, "btnZones")->click();
    EXPECT_TRUE(built["zones"]->isVisible());
    EXPECT_TRUE(Button(*window, "btnZones")->isChecked());

    Button(*window, "btnUsers")->click();
    EXPECT_TRUE(built["users"]->isVisible());
    EXPECT_FALSE(built["zones"]->isVisible());
    EXPECT_TRUE(Button(*window, "btnUsers")->isChecked());
    EXPECT_FALSE(Button(*window, "btnZones")->isChecked());

    // The same button again leaves its page shown and the button down.
    Button(*window, "btnUsers")->click();
    EXPECT_TRUE(built["users"]->isVisible());
    EXPECT_TRUE(Button(*window, "btnUsers")->isChecked());
    int shown = 0;
    for (const auto& [name, page] : built) {
        shown += page->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

// The clicked page exists, but two others do not. The switch stops with a single message naming
// Zones, the first one missing, and neither shows the requested page nor leaves its button down.
TEST_F(MainWindowTest, MissingPageIsReportedAndNothingChanges) {
    MessageBoxRecorder boxes;
    auto window = Make(kAllKeys, {PageKind::Zones, PageKind::Keypads});
    host.show();
    Button(*window, "btnUsers")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Zones tab is not available.");
    EXPECT_FALSE(built["users"]->isVisible());
    EXPECT_FALSE(Button(*window, "btnUsers")->isChecked());
}

TEST_F(MainWindowTest, LoadAndStoreVisitTheirGroups) {
    auto window = Make(kAllKeys);
    // Entries from setting up the window would upset the counts, so the log is emptied before each
    // action.
    log->clear();
    window->LoadAllPagesFromImage();
    // Eight pages log a prepare and a load, 8 * 2 = 16. The two access-control pages belong to the
    // Dorvo calls and must not appear in this group.
    EXPECT_EQ(log->size(), 16);
    for (const char* name :
         {"outputs", "zones", "keypads", "users", "reportcodes", "system", "comms", "partitions"}) {
        const qsizetype prepare = log->indexOf(QString("%1.prepare:-1").arg(name));
        ASSERT_GE(prepare, 0) << name;
        EXPECT_EQ(log->at(prepare + 1), QString("%1.load:-1").arg(name));
    }
    log->clear();
    window->LoadAllDorvoPagesFromImage();
    // Any order of pages serves; each prepares right before it loads.
    ASSERT_EQ(log->size(), 4);
    for (qsizetype i = 0; i < 4; i += 2) {
        const QString page = log->at(i).section('.', 0, 0);
        EXPECT_TRUE(page == "doors" || page == "cards") << page.toStdString();
        EXPECT_EQ(log->at(i), page + ".prepare:-1");
        EXPECT_EQ(log->at(i + 1), page + ".load:-1");
    }
    // Entries 0 and 2 are the two prepares; if they differ, both pages were visited rather than
    // one of them twice.
    EXPECT_NE(log->at(0), log->at(2));
    log->clear();
    window->StoreAllDorvoPagesToImage();
    EXPECT_EQ(log->size(), 2);
    log->clear();
    window->StoreAllPagesToImage();
    // A store makes one entry per page, so eight here and two for the access-control pages above.
    EXPECT_EQ(log->size(), 8);
    EXPECT_FALSE(log->join(',').contains("doors"));
}

TEST_F(MainWindowTest, WorkingBuffersAreCopiesAndCopyOutAtFixedLengths) {
    auto window = Make(kAllKeys);
    image[5] = 0xEE;  // the host's buffer changes; the working copy does not
    EXPECT_EQ(window->Image()[5], 5);
    // The pages work on the window's copy and not on the host's buffer, so their edits reach the
    // host only through the copy-out calls.
    EXPECT_EQ(built["zones"]->arguments.image, window->Image());
    EXPECT_EQ(built["zones"]->arguments.imageLength, 100u);
    EXPECT_EQ(built["doors"]->arguments.dorvoLength, kDorvoBlockLength);

    std::vector<uint8_t> out(200, 0xFF);
    window->CopyImageOut(out.data(), 50);
    EXPECT_EQ(out[49], 49);
    EXPECT_EQ(out[50], 0xFF);
    window->CopyImageOut(out.data(), 200);  // more than the working image holds: cut to it
    // The working image holds one byte more than the announced length of 100, so index 100 is
    // still copied and index 101 keeps its filler.
    EXPECT_EQ(out[100], 100);
    EXPECT_EQ(out[101], 0xFF);

    // Fixed lengths whatever the host said, and never past the working copy.
    MainWindowInit init;
    init.dorvoLength = 10;
    init.skyra2Length = 10;
    TfrmMainVela small(init);
    // The extra byte of 0xAB behind each output shows a write past the fixed length. With no
    // blocks supplied, the last copied byte is expected to be 0.
    std::vector<uint8_t> dorvoOut(kDorvoBlockLength + 1, 0xAB);
    std::vector<uint8_t> skyraOut(kSkyra2BlockLength + 1, 0xAB);
    small.CopyDorvoBlockOut(dorvoOut.data());
    small.CopySkyra2BlockOut(skyraOut.data());
    EXPECT_EQ(dorvoOut[kDorvoBlockLength - 1], 0);
    EXPECT_EQ(dorvoOut[kDorvoBlockLength], 0xAB);
    EXPECT_EQ(skyraOut[kSkyra2BlockLength - 1], 0);
    EXPECT_EQ(skyraOut[kSkyra2BlockLength], 0xAB);
}

TEST_F(MainWindowTest, DisablePageButtonsAndCancelFlag) {
    auto window = Make(kAllKeys);
    window->ApplyTabRights();
    window->DisablePageButtons();
    for (const PageRight& right : kPageRights) {
        EXPECT_FALSE(Button(*window, right.button)->isEnabled()) << right.button;
    }
    // Disabling the buttons does not touch the granted keys, so applying the rights again brings
    // the buttons back.
    window->ApplyTabRights();
    EXPECT_TRUE(Button(*window, "btnZones")->isEnabled());

    EXPECT_FALSE(window->Cancelled());
    window->findChild<QPushButton*>("btnCancel")->click();
    EXPECT_TRUE(window->Cancelled());
    EXPECT_TRUE(window->findChild<QFrame*>("pnlStatus")->isHidden());
    EXPECT_EQ(window->findChild<QLabel*>("lblStatus")->text(), "Status");
}

TEST_F(MainWindowTest, SetupTellsTheStatusWindowTheVersion) {
    auto window = Make(kAllKeys);
    ASSERT_NE(window->PanelStatus(), nullptr);
    // The text "2.80" given to Setup arrives at the status window as the number 2.8.
    EXPECT_DOUBLE_EQ(window->PanelStatus()->FirmwareVersion(), 2.8);
    EXPECT_EQ(window->PanelStatus()->parentWidget(), &application);
}

TEST_F(MainWindowTest, SkinComesFromTheThemeSetting) {
    EXPECT_EQ(Make(kAllKeys)->SkinName(), "");
    corvane::platform::WriteSetting("Theme", "Emerald");
    // Each call makes a new window, which is gone at the end of the statement. The changed setting
    // is thus seen by a window created after the write.
    EXPECT_EQ(Make(kAllKeys)->SkinName(), "Emerald");
}

// A page wider than the page area keeps its caption whole and scrolls; of the pages lying in the
// area, only the one shown is seen, whichever was shown or hidden last.
TEST(PageArea, APageThatCannotFitScrollsAndOnlyTheShownPageIsSeen) {
    QWidget window;
    window.resize(300, 200);
    QFrame* area = corvane::plugin::AddPageArea(&window);
    area->setGeometry(0, 0, 300, 200);
    QWidget* pages[2];
    for (QWidget*& page : pages) {
        page = new QWidget(area);
        auto* column = new QVBoxLayout(page);
        auto* box = new QCheckBox(QString(60, QLatin1Char('W')), page);
        // With this policy the box does not shrink below its size hint, and sixty wide letters
        // need more than the area's 300 pixels.
        box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        column->addWidget(box);
        corvane::plugin::AddPageToArea(area, page);
        page->hide();
    }
    window.show();
    for (int shown = 0; shown < 2; ++shown) {
        // The new page is shown before the old one is hidden, so the last event comes from the
        // page that leaves. Its scroll area must not cover or hide the one now shown.
        pages[shown]->show();
        pages[1 - shown]->hide();
        QCoreApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(pages[i]->isVisible(), i == shown);
            // The page's parent is the scroll area's viewport, so the scroll area itself is two
            // levels up.
            auto* scroll = qobject_cast<QScrollArea*>(pages[i]->parentWidget()->parentWidget());
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->isVisible(), i == shown);
        }
        auto* box = pages[shown]->findChild<QCheckBox*>();
        EXPECT_GE(box->width(), box->sizeHint().width());
    }
}

}  // namespace
