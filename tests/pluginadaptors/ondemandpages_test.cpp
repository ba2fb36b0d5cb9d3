// The V-family main window that builds each page when it is first shown, under the GUI manager,
// beside one that builds every page up front: the image a store leaves, the image a late page
// loads, and the partial-transfer boxes of pages never shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/windows/formmainvela.h"
#include "plugin/core/windows/mseriespageset.h"
#include "plugin/core/windows/v90formfactory.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace FormAdaptors {
namespace {

using corvane::plugin::PageKind;

// Each kind's page works on the image byte at its place and carries the boxes of its keys; the
// keypads declare a key whose box their page does not carry.
struct OnDemandKind {
    PageKind kind;
    const char* button;
    // Index of the one image byte this kind's page loads and stores.
    int place;
    // These keys go to the window before any page exists, while the carried ones become real check
    // boxes when the page is built. A key in the first list alone has no box to find.
    QStringList declared;
    QStringList carried;
};

// The places 1 to 10 do not overlap, so a changed byte points to one page. Byte 0 and the bytes
// from 11 on belong to no page. The table is static, and references to its entries stay valid for
// the whole run.
const std::vector<OnDemandKind>& OnDemandKinds() {
    static const std::vector<OnDemandKind> kinds = {
        {PageKind::SystemConfiguration, "btnSystem", 1, {"SystemOptions"}, {"SystemOptions"}},
        {PageKind::Zones,
         "btnZones",
         2,
         {"ZoneProperties", "ZoneTimers"},
         {"ZoneProperties", "ZoneTimers"}},
        {PageKind::Partitions, "btnPartitions", 3, {"PartitionOptions"}, {"PartitionOptions"}},
        {PageKind::Keypads, "btnKeypads", 4, {"KeypadOptions", "KeypadGhost"}, {"KeypadOptions"}},
        {PageKind::Outputs, "btnOutputs", 5, {"OutputProperties"}, {"OutputProperties"}},
        {PageKind::Users, "btnUsers", 6, {"UserCodes"}, {"UserCodes"}},
        {PageKind::Communications, "btnComms", 7, {"AccountCodes"}, {"AccountCodes"}},
        {PageKind::ReportCodes, "btnReportCodes", 8, {"ReportCodes"}, {"ReportCodes"}},
        {PageKind::Doors, "btnDoors", 9, {"DoorOptions"}, {"DoorOptions"}},
        {PageKind::AccessCards, "btnAccessCards", 10, {"DorvoCardsOptions"}, {"DorvoCardsOptions"}},
    };
    return kinds;
}

// A store writes back what the load read plus 100, as a page rewrites its whole area.
class BytePage : public corvane::plugin::TfrmBasic {
public:
    // Keeps the image pointer instead of reading the byte, so the value is taken at load time.
    // Each box sits in a heading frame of its own and is named after its key: "ZoneTimers" gives
    // "chkUpdateZoneTimersTab", the name the tests search for.
    BytePage(const corvane::plugin::PageArguments& arguments, int place, const QStringList& boxes)
        : TfrmBasic(arguments.owner, arguments.settings), image_(arguments.image), place_(place) {
        for (const QString& key : boxes) {
            auto* heading = new QFrame(this);
            new QCheckBox(heading);
            heading->findChild<QCheckBox*>()->setObjectName("chkUpdate" + key + "Tab");
        }
    }
    void PrepareLoad() override {}
    void LoadFromImage() override { loaded = image_[place_]; }
    // Adds 100 to the value last loaded, not to the byte now in the image, so storing twice gives
    // the same result. Place 5 loads 5 and stores 105. A page stored without a load would write
    // 99, which no test expects.
    void StoreToImage() override { image_[place_] = uint8_t(loaded + 100); }

    // An int, so that -1 can mean "not loaded yet" without clashing with a byte value.
    int loaded = -1;

private:
    uint8_t* image_;
    int place_;
};

// One window with its manager, opened as the plug-in opens an account.
struct OpenWindow {
    // Declared first and so destroyed last: the manager goes before the host that was given to the
    // window as its parent.
    QWidget host;
    corvane::plugin::TfrmMainVela* window = nullptr;
    std::unique_ptr<FormAdaptor> adaptor;
    // A page enters this map when its constructor runs, so a missing kind means its page is not
    // built. Look up with count first, since operator[] would add a null entry.
    std::map<PageKind, BytePage*> built;

    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
    bool BoxTicked(const QString& key) const { return adaptor->IsChecked(key); }
};

class OnDemandPagesTest : public ::testing::Test {
protected:
    static inline const QStringList kAllRights = {
        "AM_SYSSET",    "AM_ZONESET", "AM_OUTPUTSSET", "AM_USERSET", "AM_COMMSSET",
        "AM_REPORTSET", "AM_PARTSET", "AM_KEYPADSET",  "AM_DOORSET", "AM_ACCESSSET"};

    // Each byte holds its own index, so a value read back tells where it came from and whether a
    // store added 100 to it.
    OnDemandPagesTest() {
        for (size_t i = 0; i < image_.size(); ++i) {
            image_[i] = uint8_t(i);
        }
    }

    // Opens a window in the order the parts need: the window, its page constructors, Setup, the
    // manager, the loads and then the host's show. With onDemand false the window gets no section
    // keys and builds every granted page up front; that pointer is the one difference between the
    // two modes.
    std::unique_ptr<OpenWindow> Open(bool onDemand, const QStringList& granted = kAllRights) {
        auto open = std::make_unique<OpenWindow>();
        open->host.resize(900, 700);
        corvane::plugin::MainWindowInit init;
        init.parent = &open->host;
        init.grantedPageKeys = granted;
        init.image = image_.data();
        // One less than the buffer's size: 40 for the 41 bytes.
        init.imageLength = uint32_t(image_.size() - 1);
        // A list keeps its elements in place when it grows, so the pointer given to one window
        // stays valid when a second Open adds another map. The map is still empty when the window
        // is constructed and is filled in the loop below, before Setup.
        corvane::plugin::PageSectionKeys& keys = sectionKeys_.emplace_back();
        init.pageSectionKeys = onDemand ? &keys : nullptr;
        open->window = new corvane::plugin::TfrmMainVela(init);
        corvane::plugin::PageConstructors pages;
        for (const OnDemandKind& kind : OnDemandKinds()) {
            keys[kind.kind] = kind.declared;
            // On demand, this runs long after Open has returned. It therefore copies the kind and
            // points at the map inside the heap-allocated OpenWindow, whose address does not
            // change when the unique_ptr is handed on.
            pages[kind.kind] = [built = &open->built, kind](const auto& arguments) {
                auto* page = new BytePage(arguments, kind.place, kind.carried);
                (*built)[kind.kind] = page;
                return page;
            };
        }
        corvane::plugin::FormFactoryContext context;
        context.application = open->window;
        open->window->Setup(
            std::make_unique<corvane::plugin::V90FormFactory>(context, open->window, pages),
            "2.80");
        open->adaptor = std::make_unique<FormAdaptor>(open->window, QCoreApplication::instance(),
                                                      &protocol_, nullptr, clock_);
        open->adaptor->LoadAllPages();
        open->adaptor->LoadDorvoPages();
        // A Qt widget counts as visible only when its ancestors are shown too, so without this
        // every isVisible check on a page would be false.
        open->host.show();
        return open;
    }

    // What the partial transfer asks of each window, key by key.
    static void ExpectSameAnswers(OpenWindow& lazy, OpenWindow& eager, const char* when) {
        SCOPED_TRACE(when);
        for (const OnDemandKind& kind : OnDemandKinds()) {
            // Only carried keys are compared: the window with every page built has no box for
            // KeypadGhost to answer for.
            for (const QString& key : kind.carried) {
                EXPECT_EQ(lazy.BoxTicked(key), eager.BoxTicked(key)) << key.toStdString();
            }
        }
        EXPECT_EQ(lazy.adaptor->AllChecked(), eager.adaptor->AllChecked());
        // The counts are compared only as zero or not zero. The pages carry 11 boxes while 12 keys
        // are declared, so equal numbers are not asked for here.
        EXPECT_EQ(lazy.adaptor->CountChecked() == 0, eager.adaptor->CountChecked() == 0);
    }

    std::vector<uint8_t> image_ = std::vector<uint8_t>(41);
    // Holds the key maps for as long as the fixture, which outlives the windows a test opens.
    std::list<corvane::plugin::PageSectionKeys> sectionKeys_;
    ::testing::NiceMock<MockProtocolLayer> protocol_;
    corvane::platform::ManualClock clock_;
};

// Runs through full, partial and empty grants. The two partial ones leave out the system right, so
// the first page shown need not be the system page.
TEST_F(OnDemandPagesTest, ButtonsAndTheFirstPageStandAsWithEveryPageBuilt) {
    const QStringList cases[] = {
        kAllRights,
        {"AM_ZONESET", "AM_DOORSET"},
        {"AM_KEYPADSET", "AM_ACCESSSET"},
        {},
    };
    for (const QStringList& granted : cases) {
        SCOPED_TRACE(granted.join(',').toStdString());
        auto eager = Open(false, granted);
        auto lazy = Open(true, granted);
        for (QPushButton* button :
             eager->window->findChild<QWidget*>("panelButton")->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            // The temporary byte array lives until the end of this full expression, which covers
            // the lookup by name.
            QPushButton* twin = lazy->Button(button->objectName().toLatin1().constData());
            ASSERT_NE(twin, nullptr);
            EXPECT_EQ(twin->isEnabled(), button->isEnabled());
            EXPECT_EQ(twin->isHidden(), button->isHidden());
            EXPECT_EQ(twin->geometry(), button->geometry());
            EXPECT_EQ(twin->isChecked(), button->isChecked());
        }
        for (const auto& [kind, page] : eager->built) {
            // On opening, the on-demand window must have built exactly the page that is visible in
            // the other window, and none of those that stand hidden there.
            EXPECT_EQ(lazy->built.count(kind) != 0, page->isVisible());
            if (page->isVisible()) {
                EXPECT_TRUE(lazy->built[kind]->isVisible());
            }
        }
        // Both windows enter a transfer, so the button states are compared again, now including
        // buttons whose page does not exist in the on-demand window.
        for (OpenWindow* open : {eager.get(), lazy.get()}) {
            open->adaptor->ShowTransferStatus("Sending", 1, 10, true, false);
        }
        for (const OnDemandKind& kind : OnDemandKinds()) {
            EXPECT_EQ(lazy->Button(kind.button)->isEnabled(),
                      eager->Button(kind.button)->isEnabled())
                << kind.button << " during a transfer";
        }
    }
}

TEST_F(OnDemandPagesTest, StoreAllWritesTheShownPagesAsBeforeAndKeepsTheOthersBytes) {
    auto eager = Open(false);
    auto lazy = Open(true);
    EXPECT_EQ(lazy->built.size(), 1u);  // the first page shown: System
    // In the on-demand window each click builds a page; in the other it only brings an existing
    // one to the front. Both end with the same page showing.
    for (const char* button : {"btnZones", "btnUsers", "btnDoors"}) {
        lazy->Button(button)->click();
        eager->Button(button)->click();
    }
    for (OpenWindow* open : {eager.get(), lazy.get()}) {
        // Two calls are needed to store all ten pages, matching the two load calls in Open.
        open->adaptor->StoreAllPages();
        open->adaptor->StoreDorvoPages();
    }
    const std::vector<PageKind> shown = {PageKind::SystemConfiguration, PageKind::Zones,
                                         PageKind::Users, PageKind::Doors};
    for (const OnDemandKind& kind : OnDemandKinds()) {
        const bool wasShown = std::find(shown.begin(), shown.end(), kind.kind) != shown.end();
        EXPECT_EQ(lazy->built.count(kind.kind) != 0, wasShown) << kind.button;
        EXPECT_EQ(eager->window->Image()[kind.place], kind.place + 100) << kind.button;
        // Zones, at place 2, was shown and becomes 102. Partitions, at place 3, was not and stays
        // 3, though the other window, opened from the same source bytes, has already stored 103 in
        // its own image.
        EXPECT_EQ(lazy->window->Image()[kind.place], wasShown ? kind.place + 100 : kind.place)
            << kind.button;
    }
    // No page works on bytes 11 to 40, so a store must leave them as they were.
    for (size_t i = 11; i < image_.size(); ++i) {
        EXPECT_EQ(lazy->window->Image()[i], image_[i]) << i;
    }
}

TEST_F(OnDemandPagesTest, APageBuiltLaterLoadsTheImageOfThatMoment) {
    auto lazy = Open(true);
    // A receive writes the working image, then reloads the pages there are.
    lazy->window->Image()[5] = 77;
    // A reload must not build pages: Outputs is still missing after it.
    lazy->adaptor->LoadAllPages();
    EXPECT_EQ(lazy->built.count(PageKind::Outputs), 0u);
    lazy->Button("btnOutputs")->click();
    ASSERT_EQ(lazy->built.count(PageKind::Outputs), 1u);
    // 77 is the byte written after opening. A page that loaded the image as it was at the start
    // would hold 5.
    EXPECT_EQ(lazy->built[PageKind::Outputs]->loaded, 77);
    EXPECT_TRUE(lazy->built[PageKind::Outputs]->isVisible());
    EXPECT_TRUE(lazy->Button("btnOutputs")->isChecked());
    EXPECT_FALSE(lazy->built[PageKind::SystemConfiguration]->isVisible());
    // Shown again, it is not built again.
    lazy->Button("btnZones")->click();
    BytePage* outputs = lazy->built[PageKind::Outputs];
    lazy->Button("btnOutputs")->click();
    // A second build would have replaced the map entry, so an unchanged pointer shows that the
    // page was reused.
    EXPECT_EQ(lazy->built[PageKind::Outputs], outputs);
}

TEST_F(OnDemandPagesTest, BoxesOfPagesNeverShownAnswerAsTheirUntickedBoxesDid) {
    auto eager = Open(false);
    auto lazy = Open(true);
    ExpectSameAnswers(*lazy, *eager, "opened");

    // Every box of the shown page ticked is still a partial transfer.
    for (OpenWindow* open : {eager.get(), lazy.get()}) {
        open->window->findChild<QCheckBox*>("chkUpdateSystemOptionsTab")->setChecked(true);
    }
    // The on-demand window has one real box at this point, and it is ticked. AllChecked must also
    // count the declared keys of unbuilt pages, or this partial transfer would pass for a full
    // one.
    EXPECT_FALSE(lazy->adaptor->AllChecked());
    ExpectSameAnswers(*lazy, *eager, "the system box ticked");

    for (OpenWindow* open : {eager.get(), lazy.get()}) {
        open->adaptor->SetAllPartialChecked(true);
    }
    ExpectSameAnswers(*lazy, *eager, "all ticked");
    // A page shown after the ticking shows its boxes ticked.
    lazy->Button("btnZones")->click();
    // The tick was given while the zones page did not exist, so the window has to remember it and
    // apply it when the page is built.
    EXPECT_TRUE(lazy->window->findChild<QCheckBox*>("chkUpdateZoneTimersTab")->isChecked());
    ExpectSameAnswers(*lazy, *eager, "all ticked, zones shown");

    for (OpenWindow* open : {eager.get(), lazy.get()}) {
        // Outputs is first built in the on-demand window after the unticking, so its box must come
        // up unticked. The hand tick then makes it the single ticked box in both windows.
        open->adaptor->SetAllPartialChecked(false);
        open->Button("btnOutputs")->click();
        open->window->findChild<QCheckBox*>("chkUpdateOutputPropertiesTab")->setChecked(true);
    }
    ExpectSameAnswers(*lazy, *eager, "outputs ticked by hand");
}

TEST_F(OnDemandPagesTest, ADeclaredBoxItsPageDoesNotCarryIsDroppedOnceThePageIsBuilt) {
    auto lazy = Open(true);
    // Showing all ten pages builds them all, so no declared key is left standing in for a page
    // still to come.
    for (const OnDemandKind& kind : OnDemandKinds()) {
        lazy->Button(kind.button)->click();
    }
    for (QCheckBox* box : lazy->window->findChildren<QCheckBox*>()) {
        box->setChecked(true);
    }
    // The loop ticked the 11 real boxes. KeypadGhost has none, so if it still counted as an
    // unticked key this answer would be false.
    EXPECT_TRUE(lazy->adaptor->AllChecked());
    EXPECT_FALSE(lazy->adaptor->IsChecked(u"KeypadGhost"));
}

}  // namespace

// The same road for the shared window in an M-series design: six pages from a page set, the
// design's hook that puts lists on their first items after each load.
namespace {

// The places differ from the first table: Users is at 4 here, not 6. Users is also the kind with a
// key, RemoteButtons, that its page does not carry.
const std::vector<OnDemandKind>& MSeriesOnDemandKinds() {
    static const std::vector<OnDemandKind> kinds = {
        {PageKind::SystemConfiguration, "btnSystem", 1, {"SystemOptions"}, {"SystemOptions"}},
        {PageKind::Zones, "btnZones", 2, {"ZoneProperties"}, {"ZoneProperties"}},
        {PageKind::Outputs, "btnOutputs", 3, {"OutputProperties"}, {"OutputProperties"}},
        {PageKind::Users, "btnUsers", 4, {"UserCodes", "RemoteButtons"}, {"UserCodes"}},
        {PageKind::Communications, "btnComms", 5, {"AccountCodes"}, {"AccountCodes"}},
        {PageKind::ReportCodes, "btnReportCodes", 6, {"ReportCodes"}, {"ReportCodes"}},
    };
    return kinds;
}

// The same order of members matters as in OpenWindow: the host outlives the manager, and the hook
// and page constructors keep pointers to the last two members.
struct OpenMSeriesWindow {
    QWidget host;
    corvane::plugin::MSeriesMainWindow* window = nullptr;
    std::unique_ptr<FormAdaptor> adaptor;
    std::map<PageKind, BytePage*> built;
    // The pages the hook found built, one entry per call.
    std::vector<size_t> hookSaw;

    QPushButton* Button(const char* name) { return window->PageButton(name); }
};

class MSeriesOnDemandPagesTest : public ::testing::Test {
protected:
    MSeriesOnDemandPagesTest() {
        for (size_t i = 0; i < image_.size(); ++i) {
            image_[i] = uint8_t(i);
        }
        // One map serves every on-demand window of the fixture, since it is complete before the
        // first Open and does not change afterwards.
        for (const OnDemandKind& kind : MSeriesOnDemandKinds()) {
            keys_[kind.kind] = kind.declared;
        }
    }

    std::unique_ptr<OpenMSeriesWindow> Open(bool onDemand) {
        auto open = std::make_unique<OpenMSeriesWindow>();
        open->host.resize(800, 600);
        corvane::plugin::MainWindowInit init;
        init.parent = &open->host;
        init.grantedPageKeys = {"AM_SYSSET",  "AM_ZONESET",  "AM_OUTPUTSSET",
                                "AM_USERSET", "AM_COMMSSET", "AM_REPORTSET"};
        init.image = image_.data();
        init.imageLength = uint32_t(image_.size() - 1);
        init.pageSectionKeys = onDemand ? &keys_ : nullptr;
        corvane::plugin::PageConstructors pages;
        for (const OnDemandKind& kind : MSeriesOnDemandKinds()) {
            pages[kind.kind] = [built = &open->built, kind](const auto& arguments) {
                auto* page = new BytePage(arguments, kind.place, kind.carried);
                (*built)[kind.kind] = page;
                return page;
            };
        }
        corvane::plugin::MSeriesWindowDesign design;
        design.objectName = "frmTestMain";
        design.buttons = corvane::plugin::kMSeriesPageButtons;
        design.creationOrder = corvane::plugin::kMSeriesCreationOrder;
        design.pageOrder = corvane::plugin::kMSeriesPageOrder;
        // Matches the length given in init: 20 for the 21 bytes of image_.
        design.imageLength = 20;
        design.makePage = corvane::plugin::MSeriesPageMaker(pages, {});
        // PageOf answers null for a page not built yet, so a hook has to test for it before
        // touching a page's lists. This one just counts the pages it finds: 1 after opening on
        // demand, 6 with all built.
        design.selectFirstItems =
            [saw = &open->hookSaw](const corvane::plugin::MSeriesMainWindow& window) {
                size_t count = 0;
                for (const OnDemandKind& kind : MSeriesOnDemandKinds()) {
                    count += window.PageOf(kind.button) != nullptr ? 1 : 0;
                }
                saw->push_back(count);
            };
        open->window = new corvane::plugin::MSeriesMainWindow(init, design);
        // No form factory is passed, because the pages come from the design's makePage.
        open->window->Setup(nullptr, "1.00");
        open->adaptor = std::make_unique<FormAdaptor>(open->window, QCoreApplication::instance(),
                                                      &protocol_, nullptr, clock_);
        open->adaptor->LoadAllPages();
        open->host.show();
        return open;
    }

    std::vector<uint8_t> image_ = std::vector<uint8_t>(21);
    corvane::plugin::PageSectionKeys keys_;
    ::testing::NiceMock<MockProtocolLayer> protocol_;
    corvane::platform::ManualClock clock_;
};

TEST_F(MSeriesOnDemandPagesTest, StoresLoadsAndTheHookVisitTheShownPagesOnly) {
    auto eager = Open(false);
    auto lazy = Open(true);
    ASSERT_EQ(lazy->built.size(), 1u);  // the first page shown: System
    ASSERT_FALSE(lazy->hookSaw.empty());
    EXPECT_EQ(lazy->hookSaw.back(), 1u);
    ASSERT_FALSE(eager->hookSaw.empty());
    EXPECT_EQ(eager->hookSaw.back(), 6u);

    // A receive writes the working image and reloads the pages there are; a page shown later
    // loads what it holds then, and the hook runs again to reach its lists.
    for (OpenMSeriesWindow* open : {eager.get(), lazy.get()}) {
        // Byte 4 belongs to Users, which the on-demand window has not built yet.
        open->window->Image()[4] = 77;
        open->adaptor->LoadAllPages();
    }
    EXPECT_EQ(lazy->built.count(PageKind::Users), 0u);
    EXPECT_EQ(lazy->hookSaw.back(), 1u);
    lazy->Button("btnUsers")->click();
    eager->Button("btnUsers")->click();
    ASSERT_EQ(lazy->built.count(PageKind::Users), 1u);
    EXPECT_EQ(lazy->built[PageKind::Users]->loaded, 77);
    // System and Users: the hook ran again after the late page was built, and found it.
    EXPECT_EQ(lazy->hookSaw.back(), 2u);
    EXPECT_TRUE(lazy->built[PageKind::Users]->isVisible());
    EXPECT_FALSE(lazy->built[PageKind::SystemConfiguration]->isVisible());
    // Shown again, it is not built or loaded again.
    BytePage* users = lazy->built[PageKind::Users];
    const size_t hookCalls = lazy->hookSaw.size();
    lazy->Button("btnZones")->click();
    lazy->Button("btnUsers")->click();
    EXPECT_EQ(lazy->built[PageKind::Users], users);
    // Going to Zones builds a page and runs the hook once; going back to Users builds nothing and
    // adds no call.
    EXPECT_EQ(lazy->hookSaw.size(), hookCalls + 1);  // the zones page only

    for (OpenMSeriesWindow* open : {eager.get(), lazy.get()}) {
        open->adaptor->StoreAllPages();
    }
    const std::vector<PageKind> shown = {PageKind::SystemConfiguration, PageKind::Users,
                                         PageKind::Zones};
    for (const OnDemandKind& kind : MSeriesOnDemandKinds()) {
        const bool wasShown = std::find(shown.begin(), shown.end(), kind.kind) != shown.end();
        // Users starts from the received 77 and so stores 177. In the on-demand window Zones goes
        // from 2 to 102, while Outputs, never shown, keeps its 3.
        const int before = kind.place == 4 ? 77 : kind.place;
        EXPECT_EQ(eager->window->Image()[kind.place], before + 100) << kind.button;
        EXPECT_EQ(lazy->window->Image()[kind.place], wasShown ? before + 100 : before)
            << kind.button;
    }
}

TEST_F(MSeriesOnDemandPagesTest, BoxesOfUnbuiltPagesStandUntickedAndCheckAllReachesThem) {
    auto eager = Open(false);
    auto lazy = Open(true);
    // Compares carried keys only, which leaves out RemoteButtons, and compares the counts only as
    // zero or not zero.
    const auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const OnDemandKind& kind : MSeriesOnDemandKinds()) {
            for (const QString& key : kind.carried) {
                EXPECT_EQ(lazy->adaptor->IsChecked(key), eager->adaptor->IsChecked(key))
                    << key.toStdString();
            }
        }
        EXPECT_EQ(lazy->adaptor->AllChecked(), eager->adaptor->AllChecked());
        EXPECT_EQ(lazy->adaptor->CountChecked() == 0, eager->adaptor->CountChecked() == 0);
    };
    expectSame("opened");
    for (OpenMSeriesWindow* open : {eager.get(), lazy.get()}) {
        open->adaptor->SetAllPartialChecked(true);
    }
    expectSame("all ticked");
    lazy->Button("btnComms")->click();
    // The box did not exist when everything was ticked, so its tick comes from what the window
    // kept for the unbuilt page.
    EXPECT_TRUE(lazy->window->findChild<QCheckBox*>("chkUpdateAccountCodesTab")->isChecked());
    expectSame("all ticked, comms shown");
    // During a transfer the buttons of unbuilt pages are greyed as those of built ones.
    for (OpenMSeriesWindow* open : {eager.get(), lazy.get()}) {
        open->adaptor->ShowTransferStatus("Sending", 1, 10, true, false);
    }
    for (const OnDemandKind& kind : MSeriesOnDemandKinds()) {
        // In the on-demand window only System and Communications are built by now; the other four
        // buttons have no page behind them.
        EXPECT_EQ(lazy->Button(kind.button)->isEnabled(), eager->Button(kind.button)->isEnabled())
            << kind.button;
    }
}

}  // namespace
}  // namespace FormAdaptors
