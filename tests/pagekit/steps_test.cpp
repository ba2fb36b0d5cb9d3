// The step runner over a small layout: the order of data-handler calls (and so of warnings), what
// each mode reads and writes, and failures that never leave the runner.
#include "plugin/core/pagekit/steps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corvane::plugin::pagekit {
namespace {

// Every result in order; refusals as result -100.
class RecordingSink : public ILocationResultSink {
public:
    void Result(int32_t location, int32_t result) override { calls.emplace_back(location, result); }
    // Lands in both lists: calls keeps the refusal's place among the results, refusals keeps its
    // text.
    void Refused(int32_t location, const std::string& text) override {
        calls.emplace_back(location, -100);
        refusals.push_back(text);
    }
    std::vector<std::pair<int32_t, int32_t>> calls;
    std::vector<std::string> refusals;
};

// Sets byte `index` to `value` on store and remembers what it saw on load.
class ByteBinding : public IBinding {
public:
    ByteBinding(int32_t index, uint8_t value) : index_(index), value_(value) {}
    void Store(LocationBuffer& buffer, const StepContext&) const override {
        // The index is not checked here: the buffer must hold more than index_ bytes.
        buffer.bytes[size_t(index_)] = value_;
    }
    void Load(const LocationBuffer& buffer, const StepContext& context) const override {
        loaded.emplace_back(context.location, buffer.bytes[size_t(index_)]);
    }
    // Mutable because Load is const; a test that wants the list keeps its own shared_ptr to the
    // binding.
    mutable std::vector<std::pair<int32_t, int32_t>> loaded;

private:
    int32_t index_;
    uint8_t value_;
};

// One byte of a location by default. Two rows with the same number, as 5 has, make a location of
// two bytes.
PanelConfig Row(int32_t number, int32_t address, int32_t bits = 8) {
    return PanelConfig{1, 1, number, 0, address, bits, 0};
}

class StepsTest : public testing::Test {
protected:
    // 5: bytes 0-1; 6: byte 2; 7: byte 3; 8: byte 4; 9: a row the handler refuses.
    std::vector<PanelConfig> rows_ = {Row(5, 0), Row(5, 1), Row(6, 2),
                                      Row(7, 3), Row(8, 4), Row(9, 5, 12)};
    std::vector<uint8_t> image_ = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    // Members are built in the order declared, and access_ takes the handler, the image's data
    // pointer and the sink, so it has to come after them. Resizing image_ would leave that pointer
    // behind.
    CEepromDataHandler handler_{&rows_, 8};
    RecordingSink sink_;
    LocationAccess access_{handler_, image_.data(), sink_};
};

// Leaves scope at Step's default and gives the location no item divisor; tests for item steps set
// both afterwards.
Step MakeStep(int32_t location, Mode mode, View view = View::Bytes, int32_t size = 16) {
    Step step;
    step.location = {location, 0};
    step.mode = mode;
    step.view = view;
    step.bufferSize = size;
    return step;
}

TEST_F(StepsTest, EachModeReadsAndWritesAsItSaysInTheStepsOrder) {
    Step modify = MakeStep(5, Mode::ReadModifyWrite);
    modify.bindings = {std::make_shared<ByteBinding>(1, 0xAA)};
    // Nothing is read first, so location 6 reports once and its byte goes from 0x33 to 0.
    Step cleared = MakeStep(6, Mode::WriteFromCleared);
    Step check = MakeStep(7, Mode::ReadOnly);
    check.bindings = {std::make_shared<ByteBinding>(0, 0x00)};  // changes only the buffer
    // On store location 8 reports twice and keeps 0x55, as no binding changes the buffer; the load
    // below passes it over.
    Step unread = MakeStep(8, Mode::WriteWithoutReading);

    StoreSteps({modify, cleared, check, unread}, access_, -1);

    EXPECT_EQ(sink_.calls, (std::vector<std::pair<int32_t, int32_t>>{
                               {5, 2}, {5, 2}, {6, 1}, {7, 1}, {8, 1}, {8, 1}}));
    EXPECT_EQ(image_, (std::vector<uint8_t>{0x11, 0xAA, 0x00, 0x44, 0x55, 0x66, 0x77, 0x88}));

    sink_.calls.clear();
    LoadSteps({modify, cleared, check, unread}, access_, -1);
    // Load reads every step but the one written without reading.
    EXPECT_EQ(sink_.calls, (std::vector<std::pair<int32_t, int32_t>>{{5, 2}, {6, 1}, {7, 1}}));
}

TEST_F(StepsTest, ItemStepsWaitForAnItemAndFindTheirLocationFromIt) {
    Step perItem = MakeStep(5, Mode::ReadModifyWrite);
    perItem.scope = Scope::Item;
    perItem.location = {5, 2};  // items 0-1 use 5, items 2-3 use 6
    auto binding = std::make_shared<ByteBinding>(0, 0);
    perItem.bindings = {binding};
    Step page = MakeStep(7, Mode::ReadOnly);

    // An item of -1 means none is selected: the item step is left out and the page step still
    // runs.
    LoadSteps({perItem, page}, access_, -1);
    EXPECT_EQ(sink_.calls, (std::vector<std::pair<int32_t, int32_t>>{{7, 1}}));
    sink_.calls.clear();
    // Item 3 gives 5 + 3 / 2 = 6 in whole numbers, so the binding sees byte 2, 0x33.
    LoadSteps({perItem, page}, access_, 3);
    EXPECT_EQ(sink_.calls, (std::vector<std::pair<int32_t, int32_t>>{{6, 1}, {7, 1}}));
    EXPECT_EQ(binding->loaded, (std::vector<std::pair<int32_t, int32_t>>{{6, 0x33}}));
}

TEST_F(StepsTest, FailuresAreReportedInOrderAndTheStepsGoOn) {
    // No row has number 42, so both its read and its write report -1 and 0x99 reaches no byte.
    Step missing = MakeStep(42, Mode::ReadModifyWrite);
    missing.bindings = {std::make_shared<ByteBinding>(0, 0x99)};
    Step small = MakeStep(5, Mode::ReadModifyWrite, View::BitText, 8);  // 5 needs 16 characters
    Step refused = MakeStep(9, Mode::ReadModifyWrite);
    Step fine = MakeStep(6, Mode::ReadModifyWrite);
    fine.bindings = {std::make_shared<ByteBinding>(0, 0x5A)};

    EXPECT_NO_THROW(StoreSteps({missing, small, refused, fine}, access_, -1));

    // Two entries per step: a failed read does not keep the write from being tried.
    EXPECT_EQ(sink_.calls,
              (std::vector<std::pair<int32_t, int32_t>>{
                  {42, -1}, {42, -1}, {5, -2}, {5, -2}, {9, -100}, {9, -100}, {6, 1}, {6, 1}}));
    ASSERT_EQ(sink_.refusals.size(), 2u);
    // rfind with start 0 can match only at the beginning, which makes this a prefix test.
    EXPECT_EQ(sink_.refusals[0].rfind("Unsupported EEPROM property", 0), 0u) << sink_.refusals[0];
    EXPECT_EQ(image_, (std::vector<uint8_t>{0x11, 0x22, 0x5A, 0x44, 0x55, 0x66, 0x77, 0x88}));
}

// A page with one rule, bound to a step by member pointer.
struct TriplingPage {
    void Triple(LocationBuffer& buffer, const StepContext& context) {
        seen.push_back(std::to_string(context.item) + "@" + std::to_string(context.location) +
                       (context.direction == Direction::Store ? "s" : "l"));
        buffer.bytes[0] = uint8_t(buffer.bytes[0] * 3);
    }
    std::vector<std::string> seen;
};

TEST_F(StepsTest, ABoundRuleRunsAfterTheBindingsOfItsStepBothWays) {
    TriplingPage page;
    Step step = WithRule(ItemStep({5, 2}, View::Bytes, Mode::ReadModifyWrite, 1, 16), &page,
                         &TriplingPage::Triple);
    step.bindings = {std::make_shared<ByteBinding>(0, 0x01)};
    EXPECT_EQ(step.scope, Scope::Item);
    StoreSteps({step}, access_, 4);
    // The binding puts 1 in the buffer and the rule then makes it 3. The other way round, the rule
    // would turn 0x44 into 0xCC and the binding would leave 1.
    EXPECT_EQ(image_[3], 0x03);  // location 5 + 4 / 2 = 7
    LoadSteps({step}, access_, 4);
    EXPECT_EQ(page.seen, (std::vector<std::string>{"4@7s", "4@7l"}));
    const Step whole = PageStep(9, View::BitText, Mode::ReadOnly, 2, 32);
    EXPECT_EQ(whole.scope, Scope::Page);
    // A page step's location is the same for any item.
    EXPECT_EQ(whole.location.For(6), 9);
    EXPECT_EQ(whole.bufferSize, 32);
}

// Sixteen items at eight to a location give locations 1 and 2, once each. A buffer size of 1024
// becomes a limit in bytes by view: 1024 for bytes, 128 for bit text at eight characters a byte,
// 512 for digits at two a byte.
TEST_F(StepsTest, UsedLocationsListEachLocationOnceWithTheSizesItsBufferAccepts) {
    Step type = MakeStep(1, Mode::ReadModifyWrite, View::Bytes, 1024);
    type.scope = Scope::Item;
    type.location = {1, 8};
    type.needBytes = 8;
    Step bits = MakeStep(101, Mode::ReadModifyWrite, View::BitText, 1024);
    bits.needBytes = 120;
    Step digits = MakeStep(2602, Mode::ReadOnly, View::Digits, 1024);
    digits.needBytes = 384;
    const std::set<LocationUse> uses = UsedLocations({type, bits, digits}, 16);
    EXPECT_EQ(uses, (std::set<LocationUse>{{1, View::Bytes, 8, 1024},
                                           {2, View::Bytes, 8, 1024},
                                           {101, View::BitText, 120, 128},
                                           {2602, View::Digits, 384, 512}}));
}

}  // namespace
}  // namespace corvane::plugin::pagekit
