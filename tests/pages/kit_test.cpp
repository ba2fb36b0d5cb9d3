// The widget kit on its own: forms from control tables and their variants, each binding kind
// between a control and its buffer positions, item navigation, the label column of stacked
// groups and the day-of-week dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <array>
#include <functional>

#include "common/gui/modalbegin.h"
#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/formonoffdays.h"
#include "plugin/pages/kit/grouplabels.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/pages/groupcolumns.h"

namespace corvane::plugin::pages {
namespace {

using K = ControlKind;
using pagekit::LocationBuffer;
using pagekit::StepContext;
using pagekit::View;

// Three items give a combo box the indexes 0 to 2; the code maps further down rely on there being
// exactly three.
constexpr const char* kColours[] = {"Red", "Green", "Blue"};

// clang-format off
constexpr ControlDecl kForm[] = {
    {K::PageControl, "pgrTest", ""},
    {K::Tab, "tabItems", "pgrTest", "Items"},
    {K::Tree, "lstItems", "tabItems", "Item %1", kNoTag, {}, 1, 5},
    {K::Row, "rowButtons", "tabItems"},
    {K::Button, "btnPrevious", "rowButtons", "Previous"},
    {K::Button, "btnNext", "rowButtons", "Next"},
    {K::Tab, "tabValues", "pgrTest", "Values"},
    {K::Heading, "pnlValues", "tabValues", "Values - Which"},
    {K::CheckBox, "chkUpdateValuesTab", "pnlValues"},
    {K::Group, "grpValues", "tabValues", "7: Values", kNoTag, {}, 0, 0, 2},
    {K::CheckBox, "chkFlag", "grpValues", "Flag", 3},
    {K::ComboBox, "cbxColour", "grpValues", "", kNoTag, kColours},
    {K::SpinBox, "spnCount", "grpValues", "", kNoTag, {}, 1, 15},
    {K::Edit, "txtName", "grpValues", "", kNoTag, {}, 0, 0, 12},
    {K::Edit, "txtCode", "grpValues", "", kNoTag, {}, 0, 0, 2},
    {K::Edit, "txtPhone", "grpValues"},
    {K::Edit, "txtDigits", "grpValues"},
    {K::Edit, "txtDays", "grpValues"},
    {K::CheckBox, "chkTimeOn", "grpValues", "Enable"},
    {K::TimeEdit, "tpkTime", "grpValues"},
    {K::Label, "lblHidden", "grpValues", "gone", kNoTag, {}, 0, 0, 0, "", true},
    {K::HiddenLabel, "lblWords", "", "Words"},
};
// clang-format on

class KitForm : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the form is built afresh and nothing
    // a test cuts, renames or edits reaches the next one.
    void SetUp() override { BuildForm(&page_, kForm); }
    // Searches the page's descendants by object name and by type. The result is null when the name
    // is missing or belongs to another kind of widget, so the tests below also use it to prove
    // that a control is gone.
    template <typename T>
    T* Find(const char* name) {
        return page_.findChild<T*>(QLatin1String(name));
    }
    // Parent of the built controls, which Qt deletes along with it. Pointers and bindings taken
    // from the form must not be used after the fixture ends.
    QWidget page_;
};

// Reads the form back through Qt's own getters, so each expectation ties a column of the control
// table to the widget property it sets: parent name, caption, tag, item list, range, length and
// the disabled flag.
TEST_F(KitForm, TheTableBuildsEachControlInItsContainer) {
    auto* tabs = Find<QTabWidget>("pgrTest");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Values");
    EXPECT_EQ(Find<QTreeWidget>("lstItems")->topLevelItemCount(), 5);
    // The tree's caption is a pattern numbered from 1, so the item at index 4 of the five reads
    // "Item 5".
    EXPECT_EQ(Find<QTreeWidget>("lstItems")->topLevelItem(4)->text(0), "Item 5");
    EXPECT_EQ(Find<QCheckBox>("chkFlag")->parent(), Find<QGroupBox>("grpValues"));
    EXPECT_EQ(Find<QCheckBox>("chkUpdateValuesTab")->parent(), Find<QWidget>("pnlValues"));
    EXPECT_EQ(Caption(Find<QWidget>("pnlValues")), "Values - Which");
    EXPECT_EQ(TagOf(Find<QCheckBox>("chkFlag")), 3);
    // A row without a tag must answer kNoTag and not 0, because 0 is a tag that other forms here
    // really use.
    EXPECT_EQ(TagOf(Find<QComboBox>("cbxColour")), kNoTag);
    EXPECT_EQ(Find<QComboBox>("cbxColour")->count(), 3);
    EXPECT_EQ(Find<QSpinBox>("spnCount")->maximum(), 15);
    EXPECT_EQ(Find<QLineEdit>("txtName")->maxLength(), 12);
    EXPECT_FALSE(Find<QLabel>("lblHidden")->isEnabled());
    EXPECT_TRUE(Find<QLabel>("lblWords")->isHidden());
}

// Qt's isEnabled() is false for a child of a disabled container, whatever the child's own setting.
// OwnEnabled has to answer for the control alone, and this test separates the two by switching the
// group and the box in turn.
TEST_F(KitForm, AControlsOwnEnabledFlagIgnoresItsContainer) {
    auto* group = Find<QGroupBox>("grpValues");
    auto* flag = Find<QCheckBox>("chkFlag");
    group->setEnabled(false);
    EXPECT_FALSE(flag->isEnabled());
    EXPECT_TRUE(OwnEnabled(flag));
    // The box is disabled while its group is already disabled, so isEnabled() does not change at
    // this moment. The setting must still be remembered, or enabling the group on the next line
    // would bring the box back.
    flag->setEnabled(false);
    group->setEnabled(true);
    EXPECT_FALSE(OwnEnabled(flag));
    EXPECT_FALSE(OwnEnabled(Find<QLabel>("lblHidden")));
}

// One variant uses five of its columns at once on the finished form. The spin box's minimum moves
// from 1 to 0, the tree shrinks from five items to two, and the captions of a group and of a
// heading are both replaced.
TEST_F(KitForm, AVariantCutsRenamesAndOverrides) {
    const FormVariant variant{
        .absent = {"chkFlag", "lblWords"},
        .itemCounts = {{"lstItems", 2}, {"cbxColour", 1}},
        .captions = {{"grpValues", "8: Other"}, {"pnlValues", "Other - Which"}},
        .ranges = {{"spnCount", {0, 16}}},
        .renames = {{"pgrTest", "pgrRenamed"}},
    };
    ApplyVariant(&page_, variant);
    // The lookup right after the variant must already fail: an absent control is taken out of the
    // page at once, not just hidden or left for the event loop to delete.
    EXPECT_EQ(Find<QCheckBox>("chkFlag"), nullptr);
    EXPECT_EQ(Find<QLabel>("lblWords"), nullptr);
    EXPECT_EQ(Find<QTreeWidget>("lstItems")->topLevelItemCount(), 2);
    EXPECT_EQ(Find<QComboBox>("cbxColour")->count(), 1);
    EXPECT_EQ(Find<QGroupBox>("grpValues")->title(), "8: Other");
    EXPECT_EQ(Caption(Find<QWidget>("pnlValues")), "Other - Which");
    EXPECT_EQ(Find<QSpinBox>("spnCount")->minimum(), 0);
    // A rename replaces the name. The old one finds nothing afterwards, so whatever looks the
    // control up later has to use the new name.
    EXPECT_EQ(Find<QTabWidget>("pgrTest"), nullptr);
    EXPECT_NE(Find<QTabWidget>("pgrRenamed"), nullptr);
}

TEST_F(KitForm, AVariantReplacesTagsAndListItems) {
    // Index 2 is selected first because the replacement list has two items, indexes 0 and 1. The
    // old selection then has no counterpart, and the box must end with none instead of sliding to
    // a neighbour.
    Find<QComboBox>("cbxColour")->setCurrentIndex(2);
    ApplyVariant(&page_, FormVariant{.tags = {{"txtName", 7}},
                                     .items = {{"cbxColour", {"Black", "White"}}}});
    EXPECT_EQ(TagOf(Find<QLineEdit>("txtName")), 7);
    auto* colour = Find<QComboBox>("cbxColour");
    ASSERT_EQ(colour->count(), 2);
    EXPECT_EQ(colour->itemText(1), "White");
    EXPECT_EQ(colour->currentIndex(), -1) << "the selected item is gone";
}

// Drives every binding kind in the table through the same round: fill an image, load it, store it
// back unedited, then edit the control and store again. Loading followed by storing must change
// nothing, otherwise merely opening a page would alter data.
TEST_F(KitForm, EachBindingLoadsAndStoresItsPositions) {
    // The callbacks run in the order of their fields: stored prepares the image before the load,
    // edit acts on the control afterwards, and expected judges the image after the second store.
    struct Case {
        const char* what;
        View view;
        std::shared_ptr<const pagekit::IBinding> binding;
        std::function<void(LocationBuffer&)> stored;  // the image's value
        std::function<void()> edit;                   // the user's change
        std::function<bool(const LocationBuffer&)> expected;
    };
    // Positions are for item 2. The zone flag sits at 64 + (2 ^ 15) = 77, and the list byte at 4 +
    // 2 * 1 = 6. The code runs give the list's indexes 0, 1, 2 the codes 1, 2, 5, so stored 2
    // shows index 1 and choosing index 2 stores 5. "Den" is padded with zeros to twelve bytes, and
    // "*9" becomes 11, 9 and a closing 0. In the day text, 0x85 edited to "Tue" gives 0x82, with
    // the top bit still set.
    const Case cases[] = {
        {"flag in zone order", View::BitText,
         Bind<FlagBinding>(Find<QCheckBox>("chkFlag"), ZoneBit(64)),
         [](auto& b) { b.bits[64 + (0x2 ^ 15)] = '1'; },
         [this] { Find<QCheckBox>("chkFlag")->setChecked(false); },
         [](const auto& b) { return b.bits[64 + (0x2 ^ 15)] == '0' && b.bits[64] == '\0'; }},
        {"list byte", View::Bytes,
         Bind<ListByteBinding>(Find<QComboBox>("cbxColour"), Position{4, 1, 0, 0},
                               pagekit::CodeMap::FromRuns({{1, 2}, {5, 5}})),
         [](auto& b) { b.bytes[6] = 2; },
         [this] { Find<QComboBox>("cbxColour")->setCurrentIndex(2); },
         [](const auto& b) { return b.bytes[6] == 5; }},
        {"spin byte", View::Bytes, Bind<SpinByteBinding>(Find<QSpinBox>("spnCount"), At(3)),
         [](auto& b) { b.bytes[3] = 9; }, [this] { Find<QSpinBox>("spnCount")->setValue(12); },
         [](const auto& b) { return b.bytes[3] == 12; }},
        {"name", View::Bytes,
         Bind<NameBinding>(Find<QLineEdit>("txtName"), QStringLiteral("Item %1")),
         [](auto& b) { std::fill_n(b.bytes.begin(), 12, 0xFF); },
         [this] { Find<QLineEdit>("txtName")->setText("Den"); },
         [](const auto& b) { return b.bytes[0] == 'D' && b.bytes[3] == 0 && b.bytes[11] == 0; }},
        {"report code", View::Bytes, Bind<HexCodeBinding>(Find<QLineEdit>("txtCode"), At(1)),
         [](auto& b) { b.bytes[1] = 0x3C; }, [this] { Find<QLineEdit>("txtCode")->setText("7"); },
         [](const auto& b) { return b.bytes[1] == 0x07; }},
        {"telephone", View::Bytes, Bind<PhoneBinding>(Find<QLineEdit>("txtPhone"), At(24)),
         [](auto& b) { b.bytes[24] = 10; }, [this] { Find<QLineEdit>("txtPhone")->setText("*9"); },
         [](const auto& b) { return b.bytes[24] == 11 && b.bytes[25] == 9 && b.bytes[26] == 0; }},
        {"digit run", View::Digits, Bind<DigitRunBinding>(Find<QLineEdit>("txtDigits"), At(2), 4),
         [](auto& b) { b.digits[2] = 1; },
         [this] { Find<QLineEdit>("txtDigits")->setText("4321"); },
         [](const auto& b) { return b.digits[2] == 4 && b.digits[5] == 1 && b.digits[6] == 0; }},
        {"day text", View::Bytes, Bind<DayTextBinding>(Find<QLineEdit>("txtDays"), At(0)),
         [](auto& b) { b.bytes[0] = 0x85; }, [this] { Find<QLineEdit>("txtDays")->setText("Tue"); },
         [](const auto& b) { return b.bytes[0] == 0x82; }},
        {"time or off", View::Bytes,
         Bind<TimeOrOffBinding>(Find<QCheckBox>("chkTimeOn"), Find<QTimeEdit>("tpkTime"), At(2)),
         [](auto& b) { b.bytes[2] = 24; },
         [this] {
             // Hour 24 was loaded as "off", so the box must be ticked as well as the time set.
             // With the box unticked the store would write hour 24 and minute 0 and ignore the
             // picker.
             Find<QCheckBox>("chkTimeOn")->setChecked(true);
             Find<QTimeEdit>("tpkTime")->setTime(QTime(7, 45));
         },
         [](const auto& b) { return b.bytes[2] == 7 && b.bytes[3] == 45; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh image for each case, 256 positions long in the view the binding works on, so the
        // largest position used, character 77, fits well inside.
        LocationBuffer image = LocationBuffer::Cleared(c.view, 256);
        c.stored(image);
        const StepContext context{2, 1, pagekit::Direction::Load};  // item 2
        c.binding->Load(image, context);
        // Unedited, the control stores what it loaded.
        LocationBuffer again = image;
        // Storing into a copy keeps the loaded image unchanged as the reference for the
        // comparison. The all-0xFF name and the hour 24 matter most here: the control cannot show
        // them literally, yet they must come back as they were.
        c.binding->Store(again, context);
        EXPECT_EQ(again.bytes, image.bytes);
        EXPECT_EQ(again.digits, image.digits);
        // Bit text is compared flag by flag through FlagAt, so what counts is the value each
        // character stands for and not the raw character.
        for (size_t i = 0; i < image.bits.size(); ++i) {
            EXPECT_EQ(pagekit::FlagAt(again.bits, int32_t(i)),
                      pagekit::FlagAt(image.bits, int32_t(i)));
        }
        c.edit();
        // The second store goes into the image that was loaded, as in a read-modify-write step.
        // The flag case relies on this to check that character 64 was left at its cleared '\0'.
        c.binding->Store(image, context);
        EXPECT_TRUE(c.expected(image));
    }
}

// The two policies differ just where a character or a stored digit is no hex digit: one keeps the
// old digit, the other puts 0. Both read at most two characters and write the result back into the
// edit, so the user sees what was stored.
TEST(CodeDigits, EachPolicyReadsTwoCharactersAndShowsWhatItStored) {
    struct Case {
        const char* what;
        CodeDigitsPolicy policy;
        std::array<int32_t, 2> stored;  // the image's digits
        const char* loaded;             // the edit after the load
        const char* typed;              // nullptr: the loaded text is stored back
        std::array<int32_t, 2> expected;
        const char* shown;  // the edit after the store
    };
    // With 7, 7 stored, "G5" gives 7, 5 under the keeping policy and 0, 5 under the zeroing one.
    // "1Z3" is cut to "1Z" first, so it gives 1, 7 or 1, 0, and the 3 never counts. A stored 17
    // loads as "1" under the first policy and is stored as 1; under the second it loads as "?" and
    // is stored as 0.
    const Case cases[] = {
        {"keep: valid digits", kKeepDigitsPolicy, {7, 7}, "77", "3a", {3, 10}, "3a"},
        {"zero: valid digits", kZeroDigitsPolicy, {7, 7}, "77", "3a", {3, 10}, "3a"},
        {"keep: a non-hex character", kKeepDigitsPolicy, {7, 7}, "77", "G5", {7, 5}, "75"},
        {"zero: a non-hex character", kZeroDigitsPolicy, {7, 7}, "77", "G5", {0, 5}, "05"},
        {"keep: a text too long", kKeepDigitsPolicy, {7, 7}, "77", "1A3", {1, 10}, "1A"},
        {"zero: a text too long", kZeroDigitsPolicy, {7, 7}, "77", "1A3", {1, 10}, "1A"},
        {"keep: a long text with a non-hex character",
         kKeepDigitsPolicy,
         {7, 7},
         "77",
         "1Z3",
         {1, 7},
         "17"},
        {"zero: a long text with a non-hex character",
         kZeroDigitsPolicy,
         {7, 7},
         "77",
         "1Z3",
         {1, 0},
         "10"},
        {"keep: a digit above 15", kKeepDigitsPolicy, {17, 5}, "15", nullptr, {1, 5}, "15"},
        {"zero: a digit above 15", kZeroDigitsPolicy, {17, 5}, "?5", nullptr, {0, 5}, "05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit edit;  // no length limit, so a long text reaches the binding
        // Item 18 is byte 2 of its group of sixteen: digits 4 and 5.
        const CodeDigitsBinding binding(&edit, Position{0, 1, 16, 0}, c.policy);
        const StepContext context{18, 1, pagekit::Direction::Load};
        // Eight digits are enough only because the item number is taken within its group of
        // sixteen. Counted from item 0, item 18 would need digits 36 and 37, far past the end.
        LocationBuffer image = LocationBuffer::Cleared(View::Digits, 8);
        image.digits[4] = c.stored[0];
        image.digits[5] = c.stored[1];
        binding.Load(image, context);
        EXPECT_EQ(edit.text(), QLatin1String(c.loaded));
        // Without typed text the loaded text itself is stored, which is how the "?" that a load
        // can produce gets back into Store.
        if (c.typed != nullptr) {
            edit.setText(QLatin1String(c.typed));
        }
        binding.Store(image, context);
        EXPECT_EQ(image.digits[4], c.expected[0]);
        EXPECT_EQ(image.digits[5], c.expected[1]);
        // The digits on either side of the pair belong to neighbouring items, so a store must not
        // spill into them, not even with a text of three characters.
        EXPECT_EQ(image.digits[3], 0);
        EXPECT_EQ(image.digits[6], 0);
        // Store also rewrites the edit: "G5" turns into "75" or "05", and "1A3" into "1A".
        EXPECT_EQ(edit.text(), QLatin1String(c.shown));
    }
}

// A control may be unable to show what was read. The binding then has to remember the raw byte and
// store it until the user edits, because storing the clamped or empty display would change data
// nobody touched.
TEST_F(KitForm, ValuesAControlCannotShowAreKeptUntilEdited) {
    const StepContext context{};
    LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 8);
    buffer.bytes[0] = 0;  // below the spin's range
    buffer.bytes[1] = 4;  // a code without an item
    const auto spin = Bind<SpinByteBinding>(Find<QSpinBox>("spnCount"), At(0));
    const auto list =
        Bind<ListByteBinding>(Find<QComboBox>("cbxColour"), At(1), pagekit::CodeMap::Identity(3));
    spin->Load(buffer, context);
    list->Load(buffer, context);
    // QSpinBox clamps to its range, so the 0 shows as 1. That 1 is a display value and must not be
    // stored by itself.
    EXPECT_EQ(Find<QSpinBox>("spnCount")->value(), 1);
    EXPECT_EQ(Find<QComboBox>("cbxColour")->currentIndex(), -1);
    // The store goes to a second buffer filled with 0xEE. Finding 0 and 4 there proves that the
    // binding wrote the bytes it remembered; leaving the positions alone would have left 0xEE.
    LocationBuffer cleared = LocationBuffer::Cleared(View::Bytes, 8);
    cleared.bytes[0] = 0xEE;
    cleared.bytes[1] = 0xEE;
    spin->Store(cleared, context);
    list->Store(cleared, context);
    EXPECT_EQ(cleared.bytes[0], 0);
    EXPECT_EQ(cleared.bytes[1], 4);
    // An edit ends the keeping: from here on the controls decide, so 2 and the code 0 of the first
    // item are stored.
    Find<QSpinBox>("spnCount")->setValue(2);
    Find<QComboBox>("cbxColour")->setCurrentIndex(0);
    spin->Store(cleared, context);
    list->Store(cleared, context);
    EXPECT_EQ(cleared.bytes[0], 2);
    EXPECT_EQ(cleared.bytes[1], 0);
    // Edited back to the value it showed, the box stores what it shows.
    spin->Load(buffer, context);
    // The value goes 1, 2, 1 and ends where the load left it. Comparing the final value with the
    // loaded one would miss the edit and store 0 again, so the binding has to notice the change
    // itself.
    Find<QSpinBox>("spnCount")->setValue(2);
    Find<QSpinBox>("spnCount")->setValue(1);
    spin->Store(cleared, context);
    EXPECT_EQ(cleared.bytes[0], 1);
}

// The box and the picker together stand for two bytes, hour then minute, and hour 24 with minute 0
// means off. Pairs that are neither off nor a time of day must survive a load and a store unless
// one of the two controls is changed.
TEST_F(KitForm, ATimeNoClockShowsIsKeptUntilTheBoxOrTheTimeChanges) {
    auto* box = Find<QCheckBox>("chkTimeOn");
    auto* picker = Find<QTimeEdit>("tpkTime");
    // One binding serves all the cases in turn, so each load must also drop the time remembered
    // from the case before; otherwise 25:70 would leak into the later ones.
    const auto time = Bind<TimeOrOffBinding>(box, picker, At(2));
    struct Case {
        const char* what;
        uint8_t hour;
        uint8_t minute;
        std::function<void()> edit;  // null: left alone
        std::pair<uint8_t, uint8_t> stored;
    };
    // 24:05 is not plain "off", so its minutes must not be flattened to 0 when nothing is edited.
    // Changing either control gives up the kept pair: setting 6:30 stores 6 and 30, and unticking
    // the box stores 24 and 0, not 25 and 70.
    const Case cases[] = {
        {"hour 25 left alone", 25, 70, nullptr, {25, 70}},
        {"hour 24 with minutes left alone", 24, 5, nullptr, {24, 5}},
        {"a time set", 25, 70, [picker] { picker->setTime(QTime(6, 30)); }, {6, 30}},
        {"switched off", 25, 70, [box] { box->setChecked(false); }, {24, 0}},
        {"off stays off", 24, 0, nullptr, {24, 0}},
        {"a time a clock shows", 9, 15, nullptr, {9, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 8);
        buffer.bytes[2] = c.hour;
        buffer.bytes[3] = c.minute;
        time->Load(buffer, {});
        if (c.edit) {
            c.edit();
        }
        // The target starts cleared, so the expected hour and minute can only have been written by
        // the store and are not left over from the loaded buffer.
        LocationBuffer stored = LocationBuffer::Cleared(View::Bytes, 8);
        time->Store(stored, {});
        EXPECT_EQ(std::make_pair(stored.bytes[2], stored.bytes[3]), c.stored);
    }
}

// Two bindings share one check box at characters 0 and 1, one of them wrapped in SilentLoad, so
// the same handler shows which load lets the signal through.
TEST_F(KitForm, ASilentLoadRunsNoHandlerOfTheControl) {
    auto* flag = Find<QCheckBox>("chkFlag");
    int handled = 0;
    QObject::connect(flag, &QCheckBox::toggled, [&handled] { ++handled; });
    const auto plain = Bind<FlagBinding>(flag, At(0));
    const auto silent = Bind<SilentLoad>(Bind<FlagBinding>(flag, At(1)), flag);
    LocationBuffer buffer = LocationBuffer::Cleared(View::BitText, 8);
    buffer.bits = "01000000";
    // This load turns the box from unticked to ticked, a change that would normally emit toggled.
    // The box must follow while the counter stays at 0.
    silent->Load(buffer, {});
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(handled, 0);
    // Character 0 is '0', so the plain load unticks the box again and the handler runs once. This
    // shows that the silent load did not leave the signals blocked.
    plain->Load(buffer, {});
    EXPECT_EQ(handled, 1);
    flag->setChecked(true);
    // Silence concerns loading; a store passes through the wrapper and writes character 1 like the
    // wrapped binding.
    silent->Store(buffer, {});
    EXPECT_EQ(buffer.bits, "01000000");
    flag->setChecked(false);
    silent->Store(buffer, {});
    EXPECT_EQ(buffer.bits, "00000000");
}

TEST_F(KitForm, ARemovedControlLeavesItsPositionsAsRead) {
    // The binding is made while the box exists and outlives it. It must notice that its control is
    // gone, so that Load does nothing and Store leaves the character as it was read, instead of
    // using a dangling pointer.
    const auto flag = Bind<FlagBinding>(Find<QCheckBox>("chkFlag"), At(5));
    ApplyVariant(&page_, FormVariant{.absent = {"chkFlag"}});
    LocationBuffer buffer = LocationBuffer::Cleared(View::BitText, 16);
    buffer.bits[5] = '1';
    flag->Load(buffer, {});
    flag->Store(buffer, {});
    EXPECT_EQ(buffer.bits[5], '1');
}

// The row in the constant table holds this function and not a map, so the map is made when the
// function is called. Indexes 0, 1 and 2 get the codes 1, 2 and 5.
pagekit::CodeMap KitTestColourCodes() {
    return pagekit::CodeMap::FromRuns({{1, 2}, {5, 5}});
}

// The list byte's position moves by one byte per item, so item 1 is at byte 2. The time row names
// its check box as the control and the time edit as the partner, and takes bytes 4 and 5.
constexpr BindingDecl kKitTestValueBindings[] = {
    {BindingKind::SpinByte, "spnCount", At(0)},
    {BindingKind::ListByte, "cbxColour", Position{1, 1, 0, 0}, KitTestColourCodes},
    {BindingKind::TimeOrOff, "chkTimeOn", At(4), nullptr, 0, "", "tpkTime"},
};
// The name exists on the form but is a group box, which a flag cannot bind to. The row below has
// the other mistake, a name that no control has.
constexpr BindingDecl kKitTestFlagBinding[] = {{BindingKind::Flag, "grpValues", At(0)}};
constexpr BindingDecl kKitTestUnknownBinding[] = {{BindingKind::Flag, "chkMisspelt", At(0)}};
// Two items share a location here: the first number is the location of item 0, the second the
// number of items per location. Six bytes are needed because the minute sits in byte 5.
constexpr StepDecl kKitTestSteps[] = {
    {pagekit::Scope::Item,
     {7, 2},
     View::Bytes,
     pagekit::Mode::ReadModifyWrite,
     6,
     kKitTestValueBindings,
     16},
};

// The pages' lookup: a control the form lacks is null (pages test for it), a name that stands for
// a control of another kind is the page's fault and says so.
TEST_F(KitForm, TheControlLookupFindsByNameAndKindAndRefusesAnotherKind) {
    // The lookup takes a plain string literal as well as a QString, and both must find the same
    // spin box.
    EXPECT_EQ(FindControl<QSpinBox>(&page_, "spnCount"), Find<QSpinBox>("spnCount"));
    EXPECT_NE(FindControl<QSpinBox>(&page_, QStringLiteral("spnCount")), nullptr);
    EXPECT_EQ(FindControl<QSpinBox>(&page_, "spnMissing"), nullptr);
    // The page's object name starts the error text, so it is set before the failing lookup to make
    // the whole message predictable.
    page_.setObjectName(QStringLiteral("frmKit"));
    // The exception is caught by hand because its text matters too: it must give the page, the
    // control, the kind found and the kind asked for. Reaching the line after the lookup means
    // that nothing was thrown.
    try {
        FindControl<QCheckBox>(&page_, "spnCount");
        ADD_FAILURE() << "a spin box found as a check box";
    } catch (const UnknownControlError& error) {
        EXPECT_STREQ(error.what(), "frmKit: the control spnCount is a QSpinBox, not a QCheckBox");
    }
}

TEST_F(KitForm, AStepTableResolvesItsControlsByName) {
    const std::vector<pagekit::Step> steps = ResolveSteps(&page_, kKitTestSteps);
    ASSERT_EQ(steps.size(), 1u);
    // Item 5 falls in the third pair of items, so its location is 7 + 5 / 2 = 9 in integer
    // division.
    EXPECT_EQ(steps[0].location.For(5), 9);
    EXPECT_EQ(steps[0].bufferSize, 16);
    ASSERT_EQ(steps[0].bindings.size(), 3u);
    LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 16);
    // Byte 0 goes to the spin box, byte 2 holds code 5 and so selects index 2, and bytes 4 and 5
    // are 7:45. The assignment shrinks the buffer to six bytes, and the resize restores the 16 the
    // step declares.
    buffer.bytes = {9, 0, 5, 0, 7, 45};
    buffer.bytes.resize(16);
    const StepContext context{1, 7, pagekit::Direction::Load};  // item 1: list byte 2
    for (const auto& binding : steps[0].bindings) {
        binding->Load(buffer, context);
    }
    EXPECT_EQ(Find<QSpinBox>("spnCount")->value(), 9);
    EXPECT_EQ(Find<QComboBox>("cbxColour")->currentIndex(), 2);
    EXPECT_EQ(Find<QTimeEdit>("tpkTime")->time(), QTime(7, 45));
}

// A missing control has two causes that must be told apart: a mistake in the table, which throws,
// and a control the variant took away on purpose, which is accepted.
TEST_F(KitForm, AStepTableNamingAControlTheFormLacksThrowsUnlessTheVariantRemovedIt) {
    const StepDecl misspelt{pagekit::Scope::Page,           {1, 0}, View::BitText,
                            pagekit::Mode::ReadModifyWrite, 1,      kKitTestUnknownBinding};
    EXPECT_THROW(ResolveStep(&page_, misspelt), UnknownControlError);
    // This check has to run before the variant below. Once the group is removed, its name counts
    // as absent by intent and the wrong kind could no longer be noticed.
    const StepDecl wrongKind{pagekit::Scope::Page,           {1, 0}, View::BitText,
                             pagekit::Mode::ReadModifyWrite, 1,      kKitTestFlagBinding};
    EXPECT_THROW(ResolveStep(&page_, wrongKind), UnknownControlError);
    // A control inside a removed group is gone with it, and binds to nothing.
    ApplyVariant(&page_, FormVariant{.absent = {"grpValues"}});
    const StepDecl removed{pagekit::Scope::Page,           {1, 0}, View::Bytes,
                           pagekit::Mode::ReadModifyWrite, 1,      kKitTestValueBindings};
    // The row names controls that stood in the removed group, none of which the variant lists
    // itself. Resolving must still succeed, so removal has to be remembered for the contents of a
    // container too.
    const pagekit::Step step = ResolveStep(&page_, removed);
    LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 8);
    buffer.bytes[0] = 3;
    // The bindings still exist but have no control behind them, and their stores must leave the
    // byte read as 3 alone.
    for (const auto& binding : step.bindings) {
        binding->Store(buffer, {});
    }
    EXPECT_EQ(buffer.bytes[0], 3);
}

// A page whose table uses every column: the two orders, rows for some operations or forms, a rule
// of the page, repeated rows and a binding of the page's own.
class KitTablePage : public KitPage {
public:
    // The values become bits through OperationBit. A row can name the operations it is for, and a
    // row that names none takes part in both.
    enum class Operation { Old, New };

    // The form is built on the page itself, so every test that makes this page can look up the
    // controls of kForm on it.
    KitTablePage() : KitPage(PageArguments{}) { BuildForm(this, kForm); }
    std::vector<pagekit::SectionDecl> Sections() const override { return {}; }
    std::set<pagekit::LocationUse> Locations() const override { return {}; }
    // Called back while the table is resolved, for each row of the page's own kind. It records the
    // row's number before making the binding, which lets a test count how often and for which row
    // it was asked.
    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override {
        owned.push_back(row.own);
        return Bind<FlagBinding>(Control<QCheckBox>(row.control), row.position);
    }
    // The page's rule, named in the table by its member address. Writing the context's location
    // into byte 0 leaves a trace that shows both that the rule ran and which context it received.
    void Mark(LocationBuffer& buffer, const StepContext& context) {
        buffer.bytes[0] = uint8_t(context.location);
    }
    static std::span<const StepDecl> Table();

    // Grows with each resolution and is never emptied, so two resolutions of a table with one own
    // row leave two entries.
    std::vector<int32_t> owned;

protected:
    void Store() override {}
    void Load() override {}
};

// The last number is the row's own one, handed unchanged to OwnBinding; the page here just records
// it.
constexpr BindingDecl kKitTableOwn[] = {
    {BindingKind::Own, "chkFlag", At(3), nullptr, 0, "", "", false, false, 42}};
// No position is given, so the group starts at 0 and each tagged box sits at its tag. In grpValues
// that is chkFlag with tag 3; the untagged chkTimeOn is left out.
constexpr BindingDecl kKitTableGroup[] = {{BindingKind::FlagGroup, "grpValues"}};
// The "%1" is replaced by the number of the repetition, counted from 1, so three repetitions need
// spnCount1 to spnCount3.
constexpr BindingDecl kKitTableRepeated[] = {{BindingKind::SpinByte, "spnCount%1", At(0)}};

std::span<const StepDecl> KitTablePage::Table() {
    using pagekit::Mode;
    using pagekit::Scope;
    // The rows are static because the function returns a span over them. The pair after the buffer
    // size is the place in the store order, then in the load order, and kNever keeps a row out of
    // that list. Rows 4 and 5 of the table share place 5 with the row after them but have
    // conditions: one is for the new operation, the other needs a control that this form does not
    // have.
    static const StepDecl kRows[] = {
        {Scope::Page, {1, 0}, View::Bytes, Mode::ReadModifyWrite, 1, {}, 16, {2, 3}},
        {Scope::Page, {2, 0}, View::Bytes, Mode::ReadModifyWrite, 1, {}, 16, {1, kNever}},
        {Scope::Page, {3, 0}, View::Bytes, Mode::ReadModifyWrite, 1, {}, 16, {kNever, 1}},
        {Scope::Page,
         {4, 0},
         View::Bytes,
         Mode::ReadModifyWrite,
         1,
         {},
         16,
         {5, 5},
         ForOperations(Operation::New)},
        {Scope::Page,
         {5, 0},
         View::Bytes,
         Mode::ReadModifyWrite,
         1,
         {},
         16,
         {5, 5},
         {"chkMissing"}},
        {Scope::Page,
         {6, 0},
         View::BitText,
         Mode::ReadModifyWrite,
         1,
         kKitTableGroup,
         16,
         {5, 5},
         {"grpValues"},
         Rule(&KitTablePage::Mark)},
        {Scope::Item, {7, 0}, View::BitText, Mode::ReadModifyWrite, 1, kKitTableOwn, 16, {6, 6}},
    };
    return kRows;
}

// Reduces steps to their locations for item 0, in list order, so that one comparison checks both
// which rows were taken and how they were sorted.
std::vector<int32_t> LocationsOf(const std::vector<pagekit::Step>& steps) {
    std::vector<int32_t> locations;
    for (const pagekit::Step& step : steps) {
        locations.push_back(step.location.For(0));
    }
    return locations;
}

TEST(KitStepTable, OneTableHoldsBothOrdersItsConditionsRulesAndOwnBindings) {
    KitTablePage page;
    const StepLists old =
        ResolveStepTable(&page, KitTablePage::Table(), OperationBit(KitTablePage::Operation::Old));
    // Sorted by store place, location 2 comes first with place 1, then location 1 with place 2;
    // location 3 is never stored. For loading, location 3 has place 1 and location 1 place 3.
    // Location 5 is missing from both because its control does not exist.
    EXPECT_EQ(LocationsOf(old.store), (std::vector<int32_t>{2, 1, 6, 7}));
    EXPECT_EQ(LocationsOf(old.load), (std::vector<int32_t>{3, 1, 6, 7}));
    const StepLists now =
        ResolveStepTable(&page, KitTablePage::Table(), OperationBit(KitTablePage::Operation::New));
    // The new operation adds location 4. It shares place 5 with location 6 and comes first, since
    // equal places keep the order of the table.
    EXPECT_EQ(LocationsOf(now.store), (std::vector<int32_t>{2, 1, 4, 6, 7}));
    // One entry per resolution, although the row is in both the store and the load list: the page
    // is asked for its binding once per resolution, not once per list.
    EXPECT_EQ(page.owned, (std::vector<int32_t>{42, 42}));
    // The group row binds the group's one tagged box, then runs the page's rule.
    const pagekit::Step& group = now.store[3];
    ASSERT_EQ(group.bindings.size(), 1u);
    page.Control<QCheckBox>("chkFlag")->setChecked(true);
    LocationBuffer buffer = LocationBuffer::Cleared(View::BitText, 16);
    group.bindings[0]->Store(buffer, {});
    EXPECT_EQ(buffer.bits[3], '1');
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, 4);
    // The rule is called with a context written by hand. Location 6 in that context is what must
    // turn up in byte 0.
    group.run(bytes, {-1, 6, pagekit::Direction::Store});
    EXPECT_EQ(bytes.bytes[0], 6);
}

// A row of the page's own binding that loads silently blocks its control's signals the way a
// table binding's row does; its store is the page's binding as made.
TEST(KitStepTable, AnOwnRowLoadsSilentlyWhenItsRowSaysSo) {
    // Static because the row below refers to this array and does not contain it; both must last as
    // long as the table is in use.
    static constexpr BindingDecl kSilentOwn[] = {
        {.kind = BindingKind::Own, .control = "chkFlag", .position = At(1), .silentLoad = true}};
    static const StepDecl kRows[] = {{pagekit::Scope::Page,
                                      {1, 0},
                                      View::BitText,
                                      pagekit::Mode::ReadModifyWrite,
                                      1,
                                      kSilentOwn,
                                      16,
                                      {1, 1}}};
    KitTablePage page;
    auto* flag = page.Control<QCheckBox>("chkFlag");
    int handled = 0;
    QObject::connect(flag, &QCheckBox::toggled, [&handled] { ++handled; });
    // No operation bit is set at all, and the row is still taken because it names no operations.
    const StepLists steps = ResolveStepTable(&page, kRows, 0);
    ASSERT_EQ(steps.load.size(), 1u);
    ASSERT_EQ(steps.load[0].bindings.size(), 1u);
    LocationBuffer buffer = LocationBuffer::Cleared(View::BitText, 16);
    buffer.bits[1] = '1';
    steps.load[0].bindings[0]->Load(buffer, {});
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(handled, 0);
    // The load has finished, so the signal must pass again. The count of 1 shows that blocking
    // lasted no longer than the load and that the user's own change is still handled.
    flag->setChecked(false);
    EXPECT_EQ(handled, 1);
    steps.store[0].bindings[0]->Store(buffer, {});
    EXPECT_EQ(buffer.bits[1], '0');
}

// One row with a repeat count becomes that many steps. Without a stride the location grows by 1
// each time, giving 40, 41 and 42.
TEST(KitStepTable, ARepeatedRowStepsOverLocationsAndNumbersItsControls) {
    KitTablePage page;
    // The extra boxes get the page as parent, which makes them findable by name and leaves their
    // deletion to Qt.
    for (const char* name : {"spnCount1", "spnCount2", "spnCount3"}) {
        auto* spin = new QSpinBox(&page);
        spin->setObjectName(QLatin1String(name));
    }
    page.findChild<QSpinBox*>("spnCount3")->setValue(9);
    StepDecl row{pagekit::Scope::Page,           {40, 0}, View::Bytes,
                 pagekit::Mode::ReadModifyWrite, 1,       kKitTableRepeated};
    row.repeat = 3;
    const StepLists lists = ResolveStepTable(&page, std::span(&row, 1));
    ASSERT_EQ(lists.store.size(), 3u);
    EXPECT_EQ(LocationsOf(lists.load), (std::vector<int32_t>{40, 41, 42}));
    LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 4);
    // The third step must write the 9 of spnCount3. The other two boxes still hold 0, so a wrong
    // number in the name would show up.
    lists.store[2].bindings[0]->Store(buffer, {});
    EXPECT_EQ(buffer.bytes[0], 9);
}

constexpr BindingDecl kKitTableRecord[] = {{.kind = BindingKind::TimeOrOff,
                                            .control = "chkOn%1",
                                            .position = At(2),
                                            .partner = "tmeAt%1"}};

// Records a stride apart: each repetition's box and its partner time edit carry its number.
TEST(KitStepTable, ARepeatedRowStepsByItsStrideAndNumbersItsPartners) {
    // Each record is 12 bytes long and so is the stride, which places the second one at 100 + 12 =
    // 112. The name pattern is filled in for the partner as well; otherwise the second box would
    // be tied to no time edit or to the wrong one.
    KitTablePage page;
    for (int n = 1; n <= 2; ++n) {
        (new QCheckBox(&page))->setObjectName(QStringLiteral("chkOn%1").arg(n));
        (new QTimeEdit(&page))->setObjectName(QStringLiteral("tmeAt%1").arg(n));
    }
    // Box and time are set for the second record alone. If its step were bound to the first pair,
    // the unticked box would store hour 24 and not 7.
    page.findChild<QCheckBox*>("chkOn2")->setChecked(true);
    page.findChild<QTimeEdit*>("tmeAt2")->setTime(QTime(7, 30));
    StepDecl row{pagekit::Scope::Page,           {100, 0}, View::Bytes,
                 pagekit::Mode::ReadModifyWrite, 12,       kKitTableRecord};
    row.repeat = 2;
    row.stride = 12;
    const StepLists lists = ResolveStepTable(&page, std::span(&row, 1));
    EXPECT_EQ(LocationsOf(lists.store), (std::vector<int32_t>{100, 112}));
    LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 12);
    // Positions count from the start of the step's own record, so the second repetition also uses
    // bytes 2 and 3, not 14 and 15.
    lists.store[1].bindings[0]->Store(buffer, {});
    EXPECT_EQ(buffer.bytes[2], 7);
    EXPECT_EQ(buffer.bytes[3], 30);
}

// A page that resolves its table through the kit, whose locations are then its steps'.
class KitLocationsPage : public KitTablePage {
public:
    // Hands the rows to the page's ResolveTable with no operation bit. It has to run before
    // Locations is asked, since the locations come from the steps resolved here.
    StepLists Resolve(std::span<const StepDecl> rows, int32_t items) {
        return ResolveTable(rows, 0, items);
    }
    // Returns to the kit's own answer, because the parent class overrides it with an empty set.
    std::set<pagekit::LocationUse> Locations() const override { return KitPage::Locations(); }
};

// Tags 0 and 2 in a group of zone bits (runs of 16, reversed) 16 characters a Tag apart, and a
// box at the third group that the form's variant removed.
// clang-format off
constexpr ControlDecl kKitZoneGroupForm[] = {
    {K::Group, "grpZoneBits", "", "101: Bits"},
    {K::CheckBox, "chkFirst", "grpZoneBits", "First", 0},
    {K::CheckBox, "chkThird", "grpZoneBits", "Third", 2},
    {K::CheckBox, "chkGone", "", "Gone"},
};
// clang-format on
constexpr BindingDecl kKitZoneGroupBindings[] = {
    TaggedFlags("grpZoneBits", ZoneBit(0), 16),
    {BindingKind::Flag, "chkGone", ZoneBit(48)},
};

// Checks three things a table leaves to be worked out: where a tagged box sits when each tag has
// its own group of bits, how many bytes a step needs, and which locations the page uses as a
// result.
TEST(KitStepTable, GroupBoxesSitAtTheirTagsGroupAndNeedsComeFromTheBoundPositionsAndItems) {
    KitLocationsPage page;
    // The page already carries kForm from its constructor, and this second form is added to it.
    // The names of the two must therefore differ, as lookups go by name over the whole page.
    BuildForm(&page, kKitZoneGroupForm);
    ApplyVariant(&page, FormVariant{.absent = {"chkGone"}});
    // The three rows get their size in different ways: computed from the bindings, a fixed part
    // plus six bytes for each item, and a plain number. The last one also has a location for each
    // item.
    const StepDecl rows[] = {
        {pagekit::Scope::Item,
         {101},
         View::BitText,
         pagekit::Mode::ReadModifyWrite,
         kNeedOfBindings,
         kKitZoneGroupBindings},
        {.scope = pagekit::Scope::Item,
         .location = {2602},
         .view = View::Bytes,
         .mode = pagekit::Mode::ReadOnly,
         .needBytes = 2,
         .itemBytes = 6},
        {pagekit::Scope::Item, {801, 1}, View::Bytes, pagekit::Mode::ReadModifyWrite, 3},
    };
    const StepLists lists = page.Resolve(rows, 8);
    ASSERT_EQ(lists.store.size(), 3u);
    // Tag 2 of zone 5 is character 32 + (5 ^ 15); zone 0 reaches character 47, in byte 5.
    const pagekit::Step& bits = lists.store[0];
    // Two tagged boxes and the removed one make three bindings. The removed control keeps its
    // place in the list, so the indexes of the others do not depend on the variant.
    ASSERT_EQ(bits.bindings.size(), 3u);
    page.Control<QCheckBox>("chkThird")->setChecked(true);
    LocationBuffer buffer = LocationBuffer::Cleared(View::BitText, 64);
    bits.bindings[1]->Store(buffer, {5, 101});
    // 5 ^ 15 is 10, so the box of tag 2 sets character 42: its group starts at 2 * 16 = 32 and
    // runs backwards inside the sixteen.
    EXPECT_EQ(buffer.bits.find('1'), size_t(32 + (5 ^ 15)));
    // The removed box would have reached character 48 + 15 = 63 and made it 8 bytes. The result of
    // 6 shows that a control the variant took away adds nothing to the need.
    EXPECT_EQ(bits.needBytes, 6);
    // Two fixed bytes and six for each of the 8 items make 50.
    EXPECT_EQ(lists.store[1].needBytes, 2 + 6 * 8);
    // The page's locations are its table's, for each of its items.
    const std::set<pagekit::LocationUse> uses = page.Locations();
    // The first two rows use one location each, the third one for each item from 801 to 808, ten
    // together.
    EXPECT_EQ(uses.size(), 1u + 1u + 8u);
    EXPECT_TRUE(uses.contains({808, View::Bytes, 3, 1024}));
    EXPECT_TRUE(uses.contains({2602, View::Bytes, 50, 1024}));
}

// clang-format off
constexpr ControlDecl kKitTestRadioForm[] = {
    {K::Group, "grpChoice", "", "5: Choice"},
    {K::RadioButton, "rdbLow", "grpChoice", "Low", 2},
    {K::RadioButton, "rdbHigh", "grpChoice", "High", 7},
    {K::Group, "grpOther", "", "6: Other"},
    {K::RadioButton, "rdbOnly", "grpOther", "Only", 0},
    {K::Group, "grpEmpty", "", "7: Empty"},
};
// clang-format on
constexpr BindingDecl kKitTestRadioBinding[] = {{BindingKind::RadioByte, "grpChoice", At(1)}};
// A group box without radio buttons exists under its name but has nothing that a radio byte could
// bind to.
constexpr BindingDecl kKitTestNoRadioBinding[] = {{BindingKind::RadioByte, "grpEmpty", At(1)}};

// A radio button's tag serves as its id in the button group and as the byte it stands for, so the
// tags 2 and 7 are the codes stored. Buttons of different containers must not exclude each other,
// hence one group per container.
TEST(KitRadioButtons, EachContainerHasOneGroupAndTheStepTableBindsItToAByte) {
    QWidget page;
    BuildForm(&page, kKitTestRadioForm);
    QButtonGroup* choice = RadioButtonsOf(page.findChild<QWidget*>("grpChoice"));
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->exclusive());
    EXPECT_EQ(choice->buttons().size(), 2);
    EXPECT_EQ(choice->id(page.findChild<QAbstractButton*>("rdbHigh")), 7);
    EXPECT_EQ(RadioButtonsOf(page.findChild<QWidget*>("grpOther"))->buttons().size(), 1);
    // Null and not an empty group is the answer for a container without radio buttons, so callers
    // have to test for it.
    EXPECT_EQ(RadioButtonsOf(page.findChild<QWidget*>("grpEmpty")), nullptr);
    EXPECT_EQ(page.findChild<QAbstractButton*>("rdbLow")->text(), "Low");

    const StepDecl noButtons{pagekit::Scope::Page,           {1, 0}, View::Bytes,
                             pagekit::Mode::ReadModifyWrite, 1,      kKitTestNoRadioBinding};
    // The container is there, but binding to it would silently do nothing, so the table is refused
    // with the same error as for an unknown control.
    EXPECT_THROW(ResolveStep(&page, noButtons), UnknownControlError);
    const StepDecl row{pagekit::Scope::Page,           {1, 0}, View::Bytes,
                       pagekit::Mode::ReadModifyWrite, 2,      kKitTestRadioBinding};
    const pagekit::Step step = ResolveStep(&page, row);
    LocationBuffer buffer = LocationBuffer::Cleared(View::Bytes, 4);
    buffer.bytes[1] = 7;
    step.bindings[0]->Load(buffer, {});
    EXPECT_TRUE(page.findChild<QAbstractButton*>("rdbHigh")->isChecked());
    // A byte no button stands for checks none and is stored back as it was.
    buffer.bytes[1] = 5;
    step.bindings[0]->Load(buffer, {});
    // The previous load left a button checked, and an exclusive QButtonGroup normally keeps one
    // checked. The load has to clear it nevertheless, or the page would show a choice the byte
    // does not hold.
    EXPECT_EQ(choice->checkedId(), -1);
    step.bindings[0]->Store(buffer, {});
    EXPECT_EQ(buffer.bytes[1], 5);
    page.findChild<QAbstractButton*>("rdbLow")->setChecked(true);
    step.bindings[0]->Store(buffer, {});
    EXPECT_EQ(buffer.bytes[1], 2);
}

TEST_F(KitForm, PreviousAndNextNeverWrapAndATabChangeSelectsTheFirstItem) {
    auto* tree = Find<QTreeWidget>("lstItems");
    auto* tabs = Find<QTabWidget>("pgrTest");
    BindItemButtons(tree, Find<QPushButton>("btnPrevious"), Find<QPushButton>("btnNext"));
    SelectFirstOnTabChange(tabs, Find<QWidget>("tabItems"), tree);
    // Gives -1 when no item is current, so the expectations also tell "nothing selected" from the
    // first item.
    const auto current = [tree] { return tree->indexOfTopLevelItem(tree->currentItem()); };
    // The items tab is current from the start, and Qt reports a tab change only when the index
    // really changes. Going away and back is what triggers the selection.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(current(), 0);
    Find<QPushButton>("btnPrevious")->click();
    EXPECT_EQ(current(), 0);
    // Four clicks lead from item 0 to item 4, the last of the five. The two extra ones must have
    // no effect; with wrapping the tree would end on item 1.
    for (int i = 0; i < 6; ++i) {
        Find<QPushButton>("btnNext")->click();
    }
    EXPECT_EQ(current(), 4);
    Find<QPushButton>("btnPrevious")->click();
    EXPECT_EQ(current(), 3);
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(current(), 3);  // a selection is kept
}

// clang-format off
constexpr ControlDecl kStackedGroups[] = {
    {K::Column, "colGroups", ""},
    {K::Group, "grpShort", "colGroups", "Short", kNoTag, {}, 0, 0, 2},
    {K::CheckBox, "chkShort", "grpShort", "Enable A Check Box With A Caption Far Wider Than Any Label"},
    {K::Stretch, "", "grpShort"},
    {K::Label, "", "grpShort", "Pair:"},
    {K::ComboBox, "cbxShort", "grpShort", "", kNoTag, kColours},
    {K::Label, "", "grpShort", "Code:"},
    {K::Edit, "txtShort", "grpShort", "", kNoTag, {}, 0, 0, 2},
    {K::Group, "grpLong", "colGroups", "Long", kNoTag, {}, 0, 0, 2},
    {K::Label, "", "grpLong", "A Label Much Longer Than The Others:"},
    {K::Edit, "txtLong", "grpLong", "", kNoTag, {}, 0, 0, 2},
    {K::Group, "grpOther", "", "Elsewhere", kNoTag, {}, 0, 0, 2},
    {K::Label, "", "grpOther", "Code:"},
    {K::Edit, "txtOther", "grpOther", "", kNoTag, {}, 0, 0, 2},
};
// clang-format on

TEST(KitGroupLabels, StackedGroupsStartTheirControlsAtOneXWhateverTheFont) {
    QWidget page;
    BuildForm(&page, kStackedGroups);
    // The second name is in no form. It must be passed over without an error, so that one list of
    // columns can serve forms that lack some of them.
    constexpr const char* kColumns[] = {"colGroups", "colMissing"};
    AlignGroupLabels(&page, kColumns);
    auto* column = page.findChild<QWidget*>("colGroups");
    // Widgets have no real positions before a layout pass, so the coordinates are read only after
    // it, here and again after the font change.
    corvane::testing::LayOut(&page);
    const auto xs = corvane::testing::BesideLabelXs(&page, column);
    // The three controls beside a label in this column are the combo box and the two edits. The
    // check box has no label beside it, and txtOther stands outside the column.
    ASSERT_EQ(xs.size(), 3u);
    const int x = xs.at("txtLong");
    EXPECT_EQ(xs.at("cbxShort"), x);
    EXPECT_EQ(xs.at("txtShort"), x);
    // The check box's caption does not widen the label column; a group outside stays as it was.
    auto* box = page.findChild<QWidget*>("chkShort");
    // The label column ends before the right edge of the check box. Had the long caption been
    // counted as a label, the controls would start beyond that edge.
    EXPECT_LT(x, box->mapTo(&page, QPoint(box->width(), 0)).x());
    auto* other = page.findChild<QWidget*>("txtOther");
    // Both sides are offsets from the left edge of the own container. The group outside still fits
    // its short "Code:" label and so starts its edit further left than the aligned groups.
    EXPECT_LT(other->mapTo(&page, QPoint(0, 0)).x() -
                  other->parentWidget()->mapTo(&page, QPoint(0, 0)).x(),
              x - column->mapTo(&page, QPoint(0, 0)).x());

    QFont larger = page.font();
    larger.setPointSize(larger.pointSize() * 2);
    page.setFont(larger);
    // The labels are not aligned again after the font change. The column has to follow the larger
    // font by itself: it grows wider, and the controls still share one x.
    corvane::testing::LayOut(&page);
    const auto grown = corvane::testing::BesideLabelXs(&page, column);
    EXPECT_GT(grown.at("txtLong"), x);
    EXPECT_EQ(grown.at("cbxShort"), grown.at("txtLong"));
    EXPECT_EQ(grown.at("txtShort"), grown.at("txtLong"));
}

// The chooser runs a modal dialog and returns when it closes, so everything to be done inside is
// queued with the driver beforehand. The first round ends with OK, the second with Cancel.
TEST(OnOffDays, TheDialogShowsAndReturnsTheDaysAndPassesTheModalBeginHook) {
    QWidget owner;
    std::vector<QObject*> senders;
    // The hook is a plain function with an object pointer, so the lambda captures nothing and
    // receives the list through the pointer. It is set globally and must be cleared before the
    // list goes out of scope.
    gui::SetOnModalBegin({[](void* object, QObject* sender) {
                              static_cast<std::vector<QObject*>*>(object)->push_back(sender);
                          },
                          &senders});
    const DayChooser choose = DialogDayChooser(&owner);
    testkit::ModalDialogDriver driver;
    QObject* shown = nullptr;
    // Monday arrives ticked from 0x01, and the caption passed to the chooser appears as the
    // group's title. The button is clicked last because that ends the dialog.
    driver.Expect([&](QWidget* dialog) {
        shown = dialog;
        EXPECT_EQ(dialog->windowTitle(), "Select Days of the Week");
        EXPECT_EQ(dialog->findChild<QGroupBox*>("grpOnOffDays")->title(), "Output 3 ON Days");
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("chkMon")->isChecked());
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("chkTue")->isChecked());
        EXPECT_EQ(TagOf(dialog->findChild<QCheckBox*>("chkSun")), 7);
        dialog->findChild<QCheckBox*>("chkSun")->setChecked(true);
        testkit::ModalDialogDriver::ClickButton(dialog, "btnOnOffDaysOk");
    });
    const auto days = choose("Output 3 ON Days", pagekit::DecodeDaySet(0x01));
    ASSERT_TRUE(days.has_value());
    // Monday's 0x01 and Sunday's 0x40, the bit for tag 7, add up to 0x41.
    EXPECT_EQ(pagekit::EncodeDaySet(*days, 0), 0x41);
    // The hook was called exactly once, with the dialog itself as the sender. Only the pointers
    // are compared, so the dialog need not exist any longer.
    EXPECT_EQ(senders, std::vector<QObject*>{shown});

    driver.Expect([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>("chkWed")->setChecked(true);
        testkit::ModalDialogDriver::ClickButton(dialog, "btnOnOffDaysCancel");
    });
    // Wednesday was ticked before cancelling. The result must be no value at all, which a caller
    // can tell from an empty set of days.
    EXPECT_EQ(choose("Days", {}), std::nullopt);
    // Clears the hook, which would otherwise keep pointing at the local list after this test has
    // ended.
    gui::SetOnModalBegin({});
}

}  // namespace
}  // namespace corvane::plugin::pages
