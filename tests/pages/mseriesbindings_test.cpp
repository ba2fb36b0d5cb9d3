// The M-series binding kinds of the step tables: each over a Bytes buffer in the codings the
// models use, storing back byte for byte what it loaded and changing only the bytes it owns.
#include "plugin/pages/kit/mseriesbindings.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <functional>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"

namespace corvane::plugin::pages {
namespace {

using K = ControlKind;
using pagekit::LocationBuffer;
using pagekit::StepContext;
using pagekit::View;

// Item indices are 0 to 2. The list case has count 1, so index 2 is stored as 3, and a stored 9
// has no item.
constexpr const char* kMSeriesTestLevels[] = {"Low", "Middle", "High"};

// clang-format off
constexpr ControlDecl kMSeriesTestForm[] = {
    {K::Group, "grpZone", "", "Zone"},
    {K::CheckBox, "chkChime", "grpZone", "Chime"},
    {K::Group, "grpProfile", "", "Profile"},
    {K::RadioButton, "rdoStay", "grpProfile", "Stay", 0},
    {K::RadioButton, "rdoBuzz", "grpProfile", "Buzz", 1},
    {K::RadioButton, "rdoNone", "grpProfile", "None", 2},
    {K::CheckBox, "chkCount", "grpZone", "Count"},
    {K::SpinBox, "spnCount", "grpZone", "", kNoTag, {}, 1, 15},
    {K::ComboBox, "cbxLevel", "grpZone", "", kNoTag, kMSeriesTestLevels},
    {K::TimeEdit, "timeAt", "grpZone"},
    {K::Edit, "txtSerial", "grpZone"},
};
// clang-format on

class MSeriesBindings : public ::testing::Test {
protected:
    // googletest makes a fresh fixture for each test, so a test starts with newly built controls;
    // the cases inside one test share them.
    void SetUp() override { BuildForm(&page_, kMSeriesTestForm); }
    // Ties the row to its control on page_. A name that is absent, or a control that does not suit
    // the kind, throws UnknownControlError here, before a Load or Store can run.
    std::shared_ptr<const pagekit::IBinding> Resolved(const BindingDecl& row) {
        return ResolveBinding(&page_, row);
    }
    // Gives null when no child has both this name and type T. The callers dereference the result
    // at once, so the name must be one declared in kMSeriesTestForm with a matching kind.
    template <typename T>
    T* Find(const char* name) {
        return page_.findChild<T*>(QLatin1String(name));
    }
    QWidget page_;
};

// One byte per character and no terminator, so "0d02" gives four bytes.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Runs each case through a load, a store without an edit and a store after an edit. The first
// store proves that a value the control cannot show survives (0x1E in a spin that ends at 15), the
// second that an edit replaces it. A new binding kind or coding needs only a new entry in the
// table.
TEST_F(MSeriesBindings, EachKindStoresBackWhatItLoadedAndWritesOnlyItsBytes) {
    // The functions capture the fixture and run in the loop below, after the load, so they see the
    // controls as that case left them.
    struct Case {
        const char* what;
        BindingDecl row;
        std::vector<uint8_t> stored;    // the image
        std::function<void()> shown;    // what the load must have shown
        std::function<void()> edit;     // the user's change
        // Compared whole: filler such as 'x', '.', 0xEE and 0xFF around the value shows a write
        // outside the binding's own bytes.
        std::vector<uint8_t> expected;  // the image after the store
    };
    // Worked codings: the bit flag's count is a bit number, so count 2 clears value 4 and '6'
    // becomes '2'. In the nibble choice, picking stay turns 'd' (1101) into 'f' (1111) and '2'
    // into '0'. Decimal time holds hours then minutes, low digit first: 7, 0, 9, 5 is 07:59.
    // Hexadecimal time holds minutes first: "B371" is 0x3B = 59 and 0x17 = 23, and 00:10 becomes
    // "A000". The serial swaps each pair: 2, 1, 0, 3 shows "1230", and "98" is filled to "9800"
    // and stored as 8, 9, 0, 0.
    const Case cases[] = {
        // Zone 6 (item 5): bit 1 of the second byte; the first byte and the high nibble stay.
        {"nibble flag, values",
         {BindingKind::NibbleFlag, "chkChime", At(1)},
         {'x', 0xA2, 0xF3, 'y'},
         [this] { EXPECT_TRUE(Find<QCheckBox>("chkChime")->isChecked()); },
         [this] { Find<QCheckBox>("chkChime")->setChecked(false); },
         {'x', 0xA2, 0xF1, 'y'}},
        {"nibble flag, upper case",
         {.kind = BindingKind::NibbleFlag,
          .control = "chkChime",
          .position = At(0),
          .digit = ByteDigit::UpperHex},
         Bytes("bB"),
         [this] { EXPECT_TRUE(Find<QCheckBox>("chkChime")->isChecked()); },
         [this] { Find<QCheckBox>("chkChime")->setChecked(false); },
         Bytes("b9")},
        // Buzz set in the second pair; the first (stay) is cleared and the buzz flag stays.
        {"nibble choice",
         {.kind = BindingKind::NibbleChoice,
          .control = "grpProfile",
          .position = {0, 2},
          .count = 2,
          .digit = ByteDigit::LowerHex},
         Bytes("0d02"),
         [this] { EXPECT_TRUE(Find<QAbstractButton>("rdoBuzz")->isChecked()); },
         [this] { Find<QAbstractButton>("rdoStay")->setChecked(true); },
         Bytes("0f00")},
        {"value byte, spin keeps what it cannot show",
         {.kind = BindingKind::ValueByte, .control = "spnCount", .position = At(2)},
         {'.', '.', 0x1E, '.'},
         [this] { EXPECT_EQ(Find<QSpinBox>("spnCount")->value(), 15); },
         [this] { Find<QSpinBox>("spnCount")->setValue(7); },
         {'.', '.', 0x07, '.'}},
        {"value byte, spin keeps a character that is no digit",
         {.kind = BindingKind::ValueByte,
          .control = "spnCount",
          .position = At(0),
          .digit = ByteDigit::LowerHex},
         Bytes("G"),
         [] {},
         [this] { Find<QSpinBox>("spnCount")->setValue(12); },
         Bytes("c")},
        {"value byte, gated spin",
         {.kind = BindingKind::ValueByte,
          .control = "spnCount",
          .position = At(0),
          .partner = "chkCount",
          .digit = ByteDigit::LowerHex},
         Bytes("b"),
         [this] {
             // The partner box stands for "not zero": 'b' ticks it and shows 11, and clearing the
             // box alone stores '0', whatever the spin holds.
             EXPECT_TRUE(Find<QCheckBox>("chkCount")->isChecked());
             EXPECT_EQ(Find<QSpinBox>("spnCount")->value(), 11);
         },
         [this] { Find<QCheckBox>("chkCount")->setChecked(false); },
         Bytes("0")},
        {"value byte, list from 1 keeps a value without an item",
         {.kind = BindingKind::ValueByte, .control = "cbxLevel", .position = At(0), .count = 1},
         {0x09},
         [this] { EXPECT_EQ(Find<QComboBox>("cbxLevel")->currentIndex(), -1); },
         [this] { Find<QComboBox>("cbxLevel")->setCurrentIndex(2); },
         {0x03}},
        {"bit flag",
         {.kind = BindingKind::BitFlag,
          .control = "chkChime",
          .position = At(1),
          .count = 2,
          .digit = ByteDigit::LowerHex},
         Bytes("x6"),
         [this] { EXPECT_TRUE(Find<QCheckBox>("chkChime")->isChecked()); },
         [this] { Find<QCheckBox>("chkChime")->setChecked(false); },
         Bytes("x2")},
        {"value byte, check box",
         {.kind = BindingKind::ValueByte, .control = "chkCount", .position = At(0)},
         {1},
         [this] { EXPECT_TRUE(Find<QCheckBox>("chkCount")->isChecked()); },
         [this] { Find<QCheckBox>("chkCount")->setChecked(false); },
         {0}},
        {"time, decimal digits",
         {.kind = BindingKind::TimeDigits, .control = "timeAt", .position = At(1)},
         {0xEE, 7, 0, 9, 5, 0xEE},
         [this] { EXPECT_EQ(Find<QTimeEdit>("timeAt")->time(), QTime(7, 59)); },
         [this] { Find<QTimeEdit>("timeAt")->setTime(QTime(23, 4)); },
         {0xEE, 3, 2, 4, 0, 0xEE}},
        {"time, hexadecimal characters",
         {.kind = BindingKind::TimeDigits,
          .control = "timeAt",
          .position = At(0),
          .digit = ByteDigit::LowerHex},
         Bytes("B371"),
         [this] { EXPECT_EQ(Find<QTimeEdit>("timeAt")->time(), QTime(23, 59)); },
         [this] { Find<QTimeEdit>("timeAt")->setTime(QTime(0, 10)); },
         Bytes("A000")},
        {"swapped serial",
         {.kind = BindingKind::SwappedSerial,
          .control = "txtSerial",
          .position = At(1),
          .count = 4},
         {0xFF, 0x02, 0x01, 0x00, 0x03, 0xFF},
         [this] { EXPECT_EQ(Find<QLineEdit>("txtSerial")->text(), "1230"); },
         [this] { Find<QLineEdit>("txtSerial")->setText("98"); },
         {0xFF, 0x08, 0x09, 0x00, 0x00, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto binding = Resolved(c.row);
        LocationBuffer image = LocationBuffer::Cleared(View::Bytes, int32_t(c.stored.size()));
        image.bytes = c.stored;
        // In the nibble kinds the item picks the byte and the bit: 5 / 4 = 1 byte past the
        // position and bit 5 % 4 = 1, hence the two-byte images. The value, time and serial cases
        // stay at their position, so the item does not move them.
        const StepContext context{5, 0, pagekit::Direction::Load};  // zone 6
        binding->Load(image, context);
        c.shown();
        // The unedited store goes to a copy, so the store after the edit starts from the loaded
        // bytes and not from the result of the first store.
        LocationBuffer again = image;
        binding->Store(again, context);
        EXPECT_EQ(again.bytes, image.bytes) << "unedited, the control stores what it loaded";
        c.edit();
        binding->Store(image, context);
        EXPECT_EQ(image.bytes, c.expected);
    }
}

TEST_F(MSeriesBindings, AnEmptySerialAndAGatedZeroStoreNothingAndLeaveTheSpin) {
    const auto serial =
        Resolved({.kind = BindingKind::SwappedSerial, .control = "txtSerial", .count = 4});
    LocationBuffer image = LocationBuffer::Cleared(View::Bytes, 4);
    // 0x0A reads as '0' like the three zeros after it, and a serial of zeros only is shown as
    // empty text.
    image.bytes = {0x0A, 0, 0, 0};
    serial->Load(image, {});
    EXPECT_EQ(Find<QLineEdit>("txtSerial")->text(), "") << "digits above 9 show as '0'";
    // Typing the zeros out counts the same as leaving the field empty: nothing is written, and
    // 0x0A stays where a real store would have put 0.
    Find<QLineEdit>("txtSerial")->setText("0000");
    serial->Store(image, {});
    EXPECT_EQ(image.bytes, (std::vector<uint8_t>{0x0A, 0, 0, 0}));

    const auto count = Resolved({.kind = BindingKind::ValueByte,
                                 .control = "spnCount",
                                 .partner = "chkCount",
                                 .digit = ByteDigit::LowerHex});
    // Set before the load to show that a stored '0' only clears the box. The spin starts at 1 and
    // cannot show 0, so it keeps 4, which is then stored once the box is ticked again.
    Find<QSpinBox>("spnCount")->setValue(4);
    image.bytes = Bytes("0");
    count->Load(image, {});
    EXPECT_FALSE(Find<QCheckBox>("chkCount")->isChecked());
    EXPECT_EQ(Find<QSpinBox>("spnCount")->value(), 4);
    Find<QCheckBox>("chkCount")->setChecked(true);
    count->Store(image, {});
    EXPECT_EQ(image.bytes, Bytes("4"));

    // A zone digit that holds no character reads as no flag and is written as a digit.
    const auto chime = Resolved(
        {.kind = BindingKind::NibbleFlag, .control = "chkChime", .digit = ByteDigit::LowerHex});
    // Ticked first, so that the clear box after the load is the load's doing. Item 5 falls on 'z',
    // the second character; the store turns it into '0' and leaves the 'A' of the first four zones
    // alone.
    Find<QCheckBox>("chkChime")->setChecked(true);
    image.bytes = Bytes("Az");
    chime->Load(image, {5, 0, pagekit::Direction::Load});
    EXPECT_FALSE(Find<QCheckBox>("chkChime")->isChecked());
    chime->Store(image, {5, 0, pagekit::Direction::Store});
    EXPECT_EQ(image.bytes, Bytes("A0"));
}

TEST_F(MSeriesBindings, AValueByteOnAnotherKindOfControlIsATableFault) {
    // The control exists here but is a line edit, which a value byte cannot drive.
    EXPECT_THROW(Resolved({.kind = BindingKind::ValueByte, .control = "txtSerial"}),
                 UnknownControlError);
    // Here the form declares no control of that name; both faults raise the same error.
    EXPECT_THROW(Resolved({.kind = BindingKind::NibbleFlag, .control = "chkMissing"}),
                 UnknownControlError);
}

}  // namespace
}  // namespace corvane::plugin::pages
