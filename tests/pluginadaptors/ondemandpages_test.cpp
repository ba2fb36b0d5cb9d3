// The V-family main window that builds each page when it is first shown, under the GUI manager,
// beside one that builds every page up front: the image a store leaves, the image a late page
// loads, and the partial-transfer boxes of pages never shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/windows/formmainvela.h"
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
    int place;
    QStringList declared;
    QStringList carried;
};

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
    void StoreToImage() override { image_[place_] = uint8_t(loaded + 100); }

    int loaded = -1;

private:
    uint8_t* image_;
    int place_;
};

// One window with its manager, opened as the plug-in opens an account.
struct OpenWindow {
    QWidget host;
    corvane::plugin::TfrmMainVela* window = nullptr;
    std::unique_ptr<FormAdaptor> adaptor;
    std::map<PageKind, BytePage*> built;

    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
    bool BoxTicked(const QString& key) const { return adaptor->IsChecked(key); }
};

class OnDemandPagesTest : public ::testing::Test {
protected:
    static inline const QStringList kAllRights = {
        "AM_SYSSET",    "AM_ZONESET", "AM_OUTPUTSSET", "AM_USERSET", "AM_COMMSSET",
        "AM_REPORTSET", "AM_PARTSET", "AM_KEYPADSET",  "AM_DOORSET", "AM_ACCESSSET"};

    OnDemandPagesTest() {
        for (size_t i = 0; i < image_.size(); ++i) {
            image_[i] = uint8_t(i);
        }
    }

    std::unique_ptr<OpenWindow> Open(bool onDemand, const QStringList& granted = kAllRights) {
        auto open = std::make_unique<OpenWindow>();
        open->host.resize(900, 700);
        corvane::plugin::MainWindowInit init;
        init.parent = &open->host;
        init.grantedPageKeys = granted;
        init.image = image_.data();
        init.imageLength = uint32_t(image_.size() - 1);
        corvane::plugin::PageSectionKeys& keys = sectionKeys_.emplace_back();
        init.pageSectionKeys = onDemand ? &keys : nullptr;
        open->window = new corvane::plugin::TfrmMainVela(init);
        corvane::plugin::PageConstructors pages;
        for (const OnDemandKind& kind : OnDemandKinds()) {
            keys[kind.kind] = kind.declared;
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
                                                      &protocol_, &status_, nullptr, clock_);
        open->adaptor->LoadAllPages();
        open->adaptor->LoadDorvoPages();
        open->host.show();
        return open;
    }

    // What the partial transfer asks of each window, key by key.
    static void ExpectSameAnswers(OpenWindow& lazy, OpenWindow& eager, const char* when) {
        SCOPED_TRACE(when);
        for (const OnDemandKind& kind : OnDemandKinds()) {
            for (const QString& key : kind.carried) {
                EXPECT_EQ(lazy.BoxTicked(key), eager.BoxTicked(key)) << key.toStdString();
            }
        }
        EXPECT_EQ(lazy.adaptor->AllChecked(), eager.adaptor->AllChecked());
        EXPECT_EQ(lazy.adaptor->CountChecked() == 0, eager.adaptor->CountChecked() == 0);
    }

    std::vector<uint8_t> image_ = std::vector<uint8_t>(41);
    std::list<corvane::plugin::PageSectionKeys> sectionKeys_;
    ::testing::NiceMock<MockProtocolLayer> protocol_;
    corvane::plugin::PanelStatusRecord status_{};
    corvane::platform::ManualClock clock_;
};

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
            QPushButton* twin = lazy->Button(button->objectName().toLatin1().constData());
            ASSERT_NE(twin, nullptr);
            EXPECT_EQ(twin->isEnabled(), button->isEnabled());
            EXPECT_EQ(twin->isHidden(), button->isHidden());
            EXPECT_EQ(twin->geometry(), button->geometry());
            EXPECT_EQ(twin->isChecked(), button->isChecked());
        }
        for (const auto& [kind, page] : eager->built) {
            EXPECT_EQ(lazy->built.count(kind) != 0, page->isVisible());
            if (page->isVisible()) {
                EXPECT_TRUE(lazy->built[kind]->isVisible());
            }
        }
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
    for (const char* button : {"btnZones", "btnUsers", "btnDoors"}) {
        lazy->Button(button)->click();
        eager->Button(button)->click();
    }
    for (OpenWindow* open : {eager.get(), lazy.get()}) {
        open->adaptor->StoreAllPages();
        open->adaptor->StoreDorvoPages();
    }
    const std::vector<PageKind> shown = {PageKind::SystemConfiguration, PageKind::Zones,
                                         PageKind::Users, PageKind::Doors};
    for (const OnDemandKind& kind : OnDemandKinds()) {
        const bool wasShown = std::find(shown.begin(), shown.end(), kind.kind) != shown.end();
        EXPECT_EQ(lazy->built.count(kind.kind) != 0, wasShown) << kind.button;
        EXPECT_EQ(eager->window->Image()[kind.place], kind.place + 100) << kind.button;
        EXPECT_EQ(lazy->window->Image()[kind.place], wasShown ? kind.place + 100 : kind.place)
            << kind.button;
    }
    for (size_t i = 11; i < image_.size(); ++i) {
        EXPECT_EQ(lazy->window->Image()[i], image_[i]) << i;
    }
}

TEST_F(OnDemandPagesTest, APageBuiltLaterLoadsTheImageOfThatMoment) {
    auto lazy = Open(true);
    // A receive writes the working image, then reloads the pages there are.
    lazy->window->Image()[5] = 77;
    lazy->adaptor->LoadAllPages();
    EXPECT_EQ(lazy->built.count(PageKind::Outputs), 0u);
    lazy->Button("btnOutputs")->click();
    ASSERT_EQ(lazy->built.count(PageKind::Outputs), 1u);
    EXPECT_EQ(lazy->built[PageKind::Outputs]->loaded, 77);
    EXPECT_TRUE(lazy->built[PageKind::Outputs]->isVisible());
    EXPECT_TRUE(lazy->Button("btnOutputs")->isChecked());
    EXPECT_FALSE(lazy->built[PageKind::SystemConfiguration]->isVisible());
    // Shown again, it is not built again.
    lazy->Button("btnZones")->click();
    BytePage* outputs = lazy->built[PageKind::Outputs];
    lazy->Button("btnOutputs")->click();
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
    EXPECT_FALSE(lazy->adaptor->AllChecked());
    ExpectSameAnswers(*lazy, *eager, "the system box ticked");

    for (OpenWindow* open : {eager.get(), lazy.get()}) {
        open->adaptor->SetAllPartialChecked(true);
    }
    ExpectSameAnswers(*lazy, *eager, "all ticked");
    // A page shown after the ticking shows its boxes ticked.
    lazy->Button("btnZones")->click();
    EXPECT_TRUE(lazy->window->findChild<QCheckBox*>("chkUpdateZoneTimersTab")->isChecked());
    ExpectSameAnswers(*lazy, *eager, "all ticked, zones shown");

    for (OpenWindow* open : {eager.get(), lazy.get()}) {
        open->adaptor->SetAllPartialChecked(false);
        open->Button("btnOutputs")->click();
        open->window->findChild<QCheckBox*>("chkUpdateOutputPropertiesTab")->setChecked(true);
    }
    ExpectSameAnswers(*lazy, *eager, "outputs ticked by hand");
}

TEST_F(OnDemandPagesTest, ADeclaredBoxItsPageDoesNotCarryIsDroppedOnceThePageIsBuilt) {
    auto lazy = Open(true);
    for (const OnDemandKind& kind : OnDemandKinds()) {
        lazy->Button(kind.button)->click();
    }
    for (QCheckBox* box : lazy->window->findChildren<QCheckBox*>()) {
        box->setChecked(true);
    }
    EXPECT_TRUE(lazy->adaptor->AllChecked());
    EXPECT_FALSE(lazy->adaptor->IsChecked(u"KeypadGhost"));
}

}  // namespace
}  // namespace FormAdaptors
