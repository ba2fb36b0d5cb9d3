// The access-control placeholder pages of the builds without access control, over the 2.40
// factory image: made disabled, moving nothing whatever drives them, offering no section box that
// can be ticked; and inside the plug-in's main window, their buttons greyed and the access-control
// block handed back as it came through a full receive and send.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "abi/accountblocks.h"
#include "common/platform/clock.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/windows/formmainvela.h"
#include "plugin/core/windows/placeholderpage.h"
#include "plugin/core/windows/v90formfactory.h"
#include "plugin/pages/v90/formdoorsv90.h"
#include "plugin/pages/v90/formdorvocardsv90.h"
#include "plugin/pages/v90/reducedaccesspages.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::PageKind;
using plugin::pages::PageRecipe;

// A block no page would write: every byte its own value.
std::vector<uint8_t> PatternBlock(size_t length) {
    std::vector<uint8_t> block(length, 0);
    for (size_t i = 0; i < block.size(); ++i) {
        // Since 7 is odd, the bytes 3, 10, 17 and on go through all 256 values before one repeats,
        // so a block that comes back shifted by fewer than 256 places no longer compares equal.
        block[i] = uint8_t(i * 7 + 3);
    }
    return block;
}

// The recipe is kept as a function pointer, so the table is built without calling it and a test
// can recognise the doors page by comparing pointers.
struct ReducedPageCase {
    const char* name;
    const PageRecipe& (*recipe)();
    const char* form;
};

const ReducedPageCase kReducedPages[] = {
    {"Cards", plugin::pages::DorvoCardsReducedPage, "frmDorvoCardsV90"},
    {"Doors", plugin::pages::DoorsReducedPage, "frmDoorsV90"},
};

// Everything a user could do on the page were it enabled: every tab, every item, every button.
void DriveEveryControl(QWidget* page) {
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
        // Going down from the last tab makes the move to tab 0 a real change when there is more
        // than one tab; setting the index that is already current emits nothing.
        for (int i = tabs->count() - 1; i >= 0; --i) {
            tabs->setCurrentIndex(i);
        }
    }
    for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
        // Steps through items 0, 37, 74 and so on, so a long list is sampled rather than walked
        // and a list of 37 items or fewer has just its first item selected.
        for (int i = 0; i < tree->topLevelItemCount(); i += 37) {
            tree->setCurrentItem(tree->topLevelItem(i));
        }
    }
    // Check boxes and radio buttons are QAbstractButtons too, so they are toggled here. Qt ignores
    // click() on a disabled button, so the caller has to enable the page first.
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        button->click();
    }
}

// Stores and loads the page twice, once as built and once after its controls were driven, then
// compares image and block with copies taken beforehand.
TEST(ReducedAccessPages, AreDisabledAndMoveNeitherImageNorBlockWhateverDrivesThem) {
    for (const ReducedPageCase& c : kReducedPages) {
        SCOPED_TRACE(c.name);
        testkit::MessageBoxRecorder boxes;
        std::vector<uint8_t> block = PatternBlock(kAccessBlockLength);
        // The page gets a pointer into block itself, so only a separate copy can show whether it
        // wrote there.
        const std::vector<uint8_t> handed = block;
        const plugin::PageConstructor make = c.recipe().constructor();
        V90PageHarness h(
            "V90", "2.40",
            [&make](const plugin::PageArguments& a) {
                // The cast is unchecked and holds only while the recipe's constructor builds a
                // KitPage.
                return static_cast<plugin::pages::KitPage*>(make(a));
            },
            {},
            [&block](plugin::PageArguments& a) {
                // The page works on the caller's bytes through this raw pointer. block is declared
                // before the harness and so outlives the page.
                a.dorvoBlock = block.data();
                a.dorvoLength = uint32_t(block.size());
                a.doorCount = 8;
            });
        EXPECT_EQ(h.page->objectName(), QLatin1String(c.form));
        EXPECT_FALSE(h.page->GetEnabled());
        EXPECT_TRUE(plugin::pages::BuiltDisabled(c.recipe()));

        h.page->PrepareLoad();
        h.page->LoadFromImage();
        h.page->StoreToImage();
        // The handlers the controls carry, driven on an enabled copy of the form.
        h.page->setEnabled(true);
        DriveEveryControl(h.page.get());
        h.page->setEnabled(false);
        // Storing comes before loading here: a load first could refresh the controls from the
        // image and hide what driving them had changed.
        h.page->StoreToImage();
        h.page->LoadFromImage();

        EXPECT_EQ(h.data.image, h.factory);
        EXPECT_EQ(block, handed);
        EXPECT_TRUE(h.results.calls.empty());
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(h.page->Sections().empty());
        EXPECT_TRUE(c.recipe().sections().empty());
        EXPECT_TRUE(h.page->Locations().empty());
    }
}

// The cards page offers no section box; the doors page's box stays unticked whoever ticks it.
TEST(ReducedAccessPages, OfferNoSectionBoxThatCanBeTicked) {
    const plugin::PageArguments arguments;
    for (const ReducedPageCase& c : kReducedPages) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<plugin::TfrmBasic> page(c.recipe().constructor()(arguments));
        int boxes = 0;
        for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
            if (box->objectName().startsWith(QLatin1String("chkUpdate"))) {
                ++boxes;
                // setChecked works on a disabled box, where click() does nothing, so a box that
                // was merely disabled but kept its tick would be caught.
                box->setChecked(true);
                box->click();
                EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
            }
        }
        // The exact count also keeps the loop above from passing because the search found no box:
        // one is expected on the doors page and none on the cards page.
        EXPECT_EQ(boxes, c.recipe == plugin::pages::DoorsReducedPage ? 1 : 0);
    }
    EXPECT_FALSE(plugin::pages::BuiltDisabled(plugin::pages::DoorsV90Page()));
    EXPECT_FALSE(plugin::pages::BuiltDisabled(plugin::pages::DorvoCardsV90Page()));
}

TEST(ReducedAccessPages, TheCardsPageOpensANewLevelAndCancelsItWithoutALevel) {
    std::unique_ptr<plugin::TfrmBasic> page(
        plugin::pages::DorvoCardsReducedPage().constructor()(plugin::PageArguments{}));
    // isVisible() is true only when the widget and all its parents are shown, so the page must be
    // shown and its tab 1 selected before the visibility checks below mean anything.
    page->setEnabled(true);
    page->show();
    auto* addPanel = page->findChild<QWidget*>("grpAddLevel");
    auto* doors = page->findChild<QWidget*>("GrpSelectDoors");
    page->findChild<QTabWidget*>("pageDoors")->setCurrentIndex(1);
    EXPECT_FALSE(addPanel->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>("BtnRemoveItem")->isEnabled());
    page->findChild<QAbstractButton*>("sBitBtn4")->click();
    EXPECT_TRUE(addPanel->isVisible());
    EXPECT_FALSE(doors->isVisible());
    page->findChild<QLineEdit*>("txtNewLevel")->setText(QStringLiteral("Night"));
    // A name has been typed by now, yet neither this click nor the cancel that follows may leave a
    // level behind: the list is still empty at the end.
    page->findChild<QAbstractButton*>("sBitBtn5")->click();
    page->findChild<QAbstractButton*>("BtnCancelAdd")->click();
    EXPECT_FALSE(addPanel->isVisible());
    EXPECT_TRUE(doors->isVisible());
    EXPECT_TRUE(page->findChild<QLineEdit*>("txtNewLevel")->text().isEmpty());
    EXPECT_EQ(page->findChild<QTreeWidget*>("lstAccessLevels")->topLevelItemCount(), 0);
}

// The plug-in's main window over the 2.40 factory image with the placeholder pages and stand-ins
// for the others, opened as the plug-in opens an account.
class ReducedAccessWindowTest : public ::testing::Test {
protected:
    // With every right granted, a greyed button cannot be put down to a missing right.
    static inline const QStringList kAllRights = {
        "AM_SYSSET",    "AM_ZONESET", "AM_OUTPUTSSET", "AM_USERSET", "AM_COMMSSET",
        "AM_REPORTSET", "AM_PARTSET", "AM_KEYPADSET",  "AM_DOORSET", "AM_ACCESSSET"};

    ReducedAccessWindowTest() : data_(LoadLayoutImage("V90", "2.40")) {
        hostImage_ = data_.image;
        hostImage_.push_back(0);  // the host's spare byte
        // Like the image above, the block is held with one byte more than the length given to the
        // window, and the comparison at the end leaves that byte out.
        hostBlock_ = PatternBlock(kAccessBlockLength + 1);
    }

    // Builds a fresh host, window and adaptor on each call, so one test can open both ways in
    // turn. The window works on hostImage_ and hostBlock_, which the fixture owns.
    void Open(bool onDemand) {
        host_ = std::make_unique<QWidget>();
        host_->resize(900, 700);
        plugin::MainWindowInit init;
        init.parent = host_.get();
        init.grantedPageKeys = kAllRights;
        init.image = hostImage_.data();
        init.imageLength = uint32_t(data_.image.size());
        init.dorvoBlock = hostBlock_.data();
        init.dorvoLength = kAccessBlockLength;
        // Starts from a placeholder for the page kinds and then replaces the two access pages, so
        // the order of these steps matters.
        plugin::PageConstructors pages = plugin::PlaceholderPages();
        const std::pair<PageKind, const PageRecipe*> access[] = {
            {PageKind::Doors, &plugin::pages::DoorsReducedPage()},
            {PageKind::AccessCards, &plugin::pages::DorvoCardsReducedPage()}};
        for (const auto& [kind, recipe] : access) {
            pages[kind] = recipe->constructor();
            // Asked of the recipe, not of a page, because with pages built on demand there is no
            // page yet when the buttons are first set.
            if (plugin::pages::BuiltDisabled(*recipe)) {
                init.pagesBuiltDisabled.insert(kind);
            }
        }
        for (const auto& [kind, make] : pages) {
            // Indexing the map creates an empty entry for the kind if it has none.
            keys_[kind];
        }
        // A null pointer has the pages built up front; a pointer to the keys has each built when
        // first shown.
        init.pageSectionKeys = onDemand ? &keys_ : nullptr;
        window_ = new plugin::TfrmMainVela(init);
        plugin::FormFactoryContext context;
        // The factory's context refers to the window, so the window is created first and receives
        // its factory through Setup.
        context.application = window_;
        context.rows = &data_.rows;
        window_->Setup(std::make_unique<plugin::V90FormFactory>(context, window_, pages), "2.40");
        adaptor_ = std::make_unique<FormAdaptors::FormAdaptor>(
            window_, QCoreApplication::instance(), nullptr, nullptr, clock_);
        host_->show();
    }

    QPushButton* Button(const char* name) const {
        return window_->findChild<QPushButton*>(QLatin1String(name));
    }

    // Members are destroyed in reverse order, so the adaptor goes first, then the host widget, and
    // the keys and buffers the window was given pointers to go after both. window_ is a plain
    // pointer that the fixture does not delete; host_ is handed to it as parent.
    LayoutImage data_;
    std::vector<uint8_t> hostImage_;
    std::vector<uint8_t> hostBlock_;
    plugin::PageSectionKeys keys_;
    std::unique_ptr<QWidget> host_;
    plugin::TfrmMainVela* window_ = nullptr;
    std::unique_ptr<FormAdaptors::FormAdaptor> adaptor_;
    platform::ManualClock clock_;
};

TEST_F(ReducedAccessWindowTest, AccessButtonsStandVisibleAndGreyedWithEveryRight) {
    for (const bool onDemand : {false, true}) {
        SCOPED_TRACE(onDemand ? "built when first shown" : "built up front");
        Open(onDemand);
        for (const char* name : {"btnDoors", "btnAccessCards"}) {
            // isHidden() tells whether the button itself was hidden, whatever the state of its
            // parents.
            EXPECT_FALSE(Button(name)->isHidden()) << name;
            EXPECT_FALSE(Button(name)->isEnabled()) << name;
        }
        // An ordinary page's button must be enabled, or the greyed ones would prove nothing.
        EXPECT_TRUE(Button("btnSystem")->isEnabled());
        // A transfer's end gives the buttons back by the same rule.
        window_->DisablePageButtons();
        window_->ApplyTabRights();
        EXPECT_FALSE(Button("btnDoors")->isEnabled());
        EXPECT_FALSE(Button("btnAccessCards")->isEnabled());
    }
}

TEST_F(ReducedAccessWindowTest, AFullReceiveAndSendHandBackTheBlockAndSelectNoAccessSection) {
    testkit::MessageBoxRecorder boxes;
    Open(false);
    adaptor_->SetAllPartialChecked(true);
    EXPECT_FALSE(adaptor_->IsChecked(u"DoorOptions"));
    EXPECT_FALSE(adaptor_->IsChecked(u"DorvoCardsOptions"));
    // Holds although the two access sections have just been found unticked, so those sections do
    // not count against it.
    EXPECT_TRUE(adaptor_->AllChecked());

    // Receive: the pages load what came in; send and save: every page stores, the buffers go out.
    adaptor_->LoadAllPages();
    adaptor_->LoadDorvoPages();
    adaptor_->StoreAllPages();
    adaptor_->StoreDorvoPages();
    // The output starts as zeros, so the pattern can only appear in it if the copy really brings
    // it.
    std::vector<uint8_t> block(kAccessBlockLength, 0);
    adaptor_->CopyDorvoBlockOut(block.data());
    EXPECT_EQ(block, std::vector<uint8_t>(hostBlock_.begin(), hostBlock_.end() - 1));
    std::vector<uint8_t> image(data_.image.size(), 0);
    adaptor_->CopyImageOut(image.data(), int32_t(image.size()));
    EXPECT_EQ(image, data_.image);
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::testing
