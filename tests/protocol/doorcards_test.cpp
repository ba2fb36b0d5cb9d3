// The access-control cards against the simulated panel: a card block written and read back from
// every door interface, the search for the first enrolled door interface, the delete that must be
// confirmed, the add frame's layout and counter, and the status bits of SetDoorInterface.
#include "protocol/doorcards.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "progressrecorder.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelModel;
using platform::Milliseconds;
using testing::progressRecord;
using testing::RecordProgress;
using testing::SessionTest;

// DoorFrames matches this value against the first data byte of a frame, and the layout test
// expects it there in an add frame.
constexpr uint8_t kGroupDoors = 0x58;

// Pairs a protocol variant with the simulated panel that speaks it; name only labels the traces.
// The variant is held by reference, so it must outlive the table.
struct Library {
    const char* name;
    const ProtocolVariant& variant;
    PanelModel model;
};
const Library kLibraries[] = {{"V90", kQorV90Variant, PanelModel::V90},
                              {"M360", kQorM360Variant, PanelModel::M360}};

using Block = std::vector<uint8_t>;

// A card block with `cards` numbered cards at every third record and empty cards of all three
// kinds between them.
Block CardBlock(int cards) {
    Block block(kCardAreaBytes, 0x00);
    // Picked by i % 3. The middle value is used only once the numbered cards have run out: with 30
    // cards, records 1, 4, ... 88 are cards, and record 91 is the first one filled with 0xFF.
    const uint8_t fills[] = {0x00, 0xFF, '0'};
    for (int i = 0; i < kCardRecords; ++i) {
        uint8_t* record = block.data() + i * kCardRecordBytes;
        if (i % 3 == 1 && i / 3 < cards) {
            // The one-based record number goes into bytes 2 and 3, high byte first, so each card
            // is distinct and a swapped or lost record shows. Record 4 gets 0x00 0x05. Byte 4 is a
            // non-zero 0x77, so that its clearing on the way to the panel can be seen.
            const int n = i + 1;
            const uint8_t bytes[] = {
                0x10, 0x20, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n),
                0x77, 0x81, static_cast<uint8_t>(i),      0x22,
                0x33};
            std::copy(std::begin(bytes), std::end(bytes), record);
        } else {
            // Only the first four bytes make a record empty. The 0x44 in byte 5 is there so that a
            // check over the whole nine bytes would take the record for a card and send it.
            std::fill(record, record + 4, fills[i % 3]);
            record[5] = 0x44;
        }
    }
    return block;
}

// What a read brings back for that block: the non-empty cards in order, byte 4 sent as 0.
Block ExpectedCards(const Block& block) {
    Block cards(kCardAreaBytes, 0x00);
    // Moves on only when a card is kept, so the cards close up at the front and the tail stays
    // zero. With CardBlock(30), record 1 lands at offset 0 and record 4 at offset 9.
    std::size_t at = 0;
    for (int i = 0; i < kCardRecords; ++i) {
        const uint8_t* record = block.data() + i * kCardRecordBytes;
        // All four bytes must hold the same fill value. A mixture such as '0' '0' '0' '1' counts
        // as a card.
        const bool empty = std::all_of(record, record + 4, [](uint8_t b) { return b == 0; }) ||
                           std::all_of(record, record + 4, [](uint8_t b) { return b == 0xFF; }) ||
                           std::all_of(record, record + 4, [](uint8_t b) { return b == '0'; });
        if (!empty) {
            std::copy(record, record + kCardRecordBytes, cards.begin() + at);
            cards[at + 4] = 0x00;
            at += kCardRecordBytes;
        }
    }
    return cards;
}

// Fixture for the card tests. A test that loops over libraries calls OpenDoors and TearDown itself
// in each pass, and the framework calls TearDown once more after the body, so TearDown has to bear
// a second call. If an ASSERT leaves a pass early, that last call does the cleaning up.
class DoorCardsTest : public SessionTest {
protected:
    void SetUp() override {
        // The recorder is shared by the tests of the program, so texts left from an earlier test
        // could satisfy a Saw() here. SetUp runs once per test, not once per library pass.
        progressRecord = {};
        silentPanelEndsWaits_ = true;
    }

    // Opens a session with the given doors enrolled. The door states are set between Start and
    // Open, so the panel already holds them when the session begins. The list may be shorter than
    // the panel's doors: {false, false, false, true} enrols door 4 alone, and {} enrols none.
    void OpenDoors(const Library& library, std::vector<bool> enrolled) {
        Start(library.variant, library.model);
        Sim().WithState([&](auto& s) {
            for (std::size_t d = 0; d < s.doors.size(); ++d) {
                // The size test has to come first, as it keeps a short list from being read past
                // its end.
                s.doors[d].enrolled = d < enrolled.size() && enrolled[d];
            }
        });
        Open();
        LetKeepAliveRunOnce();
        ShortenTimeouts();
        // Drops the pauses made while connecting and by the keep-alive, so that pause counts in a
        // test belong to the operation under test. It must stay the last step.
        clock_.ClearPauses();
    }

    // The frames of group 0x58 with sub-command `sub` that the PC sent.
    std::vector<panelsim::Frame> DoorFrames(uint8_t sub) const {
        std::vector<panelsim::Frame> frames;
        for (const auto& frame : FramesFromPc()) {
            // Frames of kind 0x00 are the PC's status frames, whose first data byte is a status
            // and not a group, so they are left out before the group is compared.
            if (frame.kind != 0x00 && frame.DataAt(0) == kGroupDoors && frame.DataAt(2) == sub) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
};

TEST_F(DoorCardsTest, CardsWrittenAreReadBackFromEveryDoorInterface) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        OpenDoors(library, std::vector<bool>(8, true));
        // 30 cards: three blocks of the panel's twelve, the last one short.
        const Block block = CardBlock(30);
        ASSERT_TRUE(DorvoCardsWrite(*library_, block.data(), 3, &RecordProgress));
        // One add frame per numbered card; the empty records between them cost no frame.
        EXPECT_EQ(DoorFrames('A').size(), 30u);
        // The write names no door, yet each of the eight doors must give back the same cards.
        for (int door = 1; door <= 8; ++door) {
            SCOPED_TRACE(door);
            // A fresh buffer for each door, because a read leaves the bytes after the last
            // received card as they were. A reused one could hide a door that sent too little.
            Block cards(kCardAreaBytes, 0x00);
            ASSERT_TRUE(DorvoCardsRead(*library_, door, cards.data(), 6, &RecordProgress));
            EXPECT_EQ(cards, ExpectedCards(block));
            EXPECT_TRUE(progressRecord.Saw("Receiving Cards (Door " + std::to_string(door) + ")"));
        }
        EXPECT_EQ(library_->ConnectionState(), kStateIdle);
        TearDown();
    }
}

TEST_F(DoorCardsTest, WriteDeletesThenSendsEachCardWithItsCounterAndLayout) {
    OpenDoors(kLibraries[0], {true});
    // Starts from a block of empty records and sets three by hand: the first, the sixth and the
    // last. The '0001' and 00 00 00 01 numbers differ from an empty card in one byte only, so they
    // show that emptiness needs all four bytes to match.
    Block block = CardBlock(0);
    const uint8_t first[] = {0x12, 0x34, 0x56, 0x78, 0x05, 0x81, 0x11, 0x22, 0x33};
    std::copy(std::begin(first), std::end(first), block.begin());
    const uint8_t asciiOne[] = {'0', '0', '0', '1'};
    std::copy(std::begin(asciiOne), std::end(asciiOne), block.begin() + 9 * 5);
    const uint8_t binaryOne[] = {0x00, 0x00, 0x00, 0x01};
    std::copy(std::begin(binaryOne), std::end(binaryOne), block.begin() + 9 * 127);
    ASSERT_TRUE(DorvoCardsWrite(*library_, block.data(), 3, &RecordProgress));

    ASSERT_EQ(DoorFrames('D').size(), 1u);
    const std::vector<panelsim::Frame> adds = DoorFrames('A');
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(adds[0].kind, 0x02);
    // The counter starts at 1 and rises with each card sent, not with each record: record 5 gets 2
    // and record 127 gets 3.
    EXPECT_EQ(adds[0].second, 1);
    // Three leading bytes, then the nine-byte record as the caller gave it, except that byte 4
    // goes out as 0x00 although the block holds 0x05.
    EXPECT_EQ(adds[0].data, (std::vector<uint8_t>{kGroupDoors, 0x0A, 'A', 0x12, 0x34, 0x56, 0x78,
                                                  0x00, 0x81, 0x11, 0x22, 0x33}));
    EXPECT_EQ(adds[1].second, 2);
    EXPECT_EQ(adds[2].second, 3);
    EXPECT_EQ(progressRecord.texts[0], "Deleting System Cards");
    EXPECT_EQ(progressRecord.texts[1], "Deleting System Cards, Waiting for Reply");
    // The texts number records from one, so index 127 is shown as 128.
    EXPECT_TRUE(progressRecord.Saw("Sending dOrvo Card (128) Details..."));
    // Every record moves the progress on, the empty ones as well.
    EXPECT_TRUE(progressRecord.Saw("Skipping Empty dOrvo Card (2)"));
    // The first two callback calls belong to the delete and are skipped. What remains must be
    // exactly 0 to 127, one call per record.
    std::vector<int32_t> positions(progressRecord.positions.begin() + 2,
                                   progressRecord.positions.end());
    std::vector<int32_t> everyRecord(128);
    std::iota(everyRecord.begin(), everyRecord.end(), 0);
    EXPECT_EQ(positions, everyRecord);

    // The pause between the two claims, then one 100 ms pause per record.
    const auto pauses = clock_.Pauses();
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), Milliseconds(2500)), 1);
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), Milliseconds(100)), 128);
}

TEST_F(DoorCardsTest, DeleteThatIsRefusedOrUnansweredSendsNoCard) {
    struct Case {
        const char* name;
        FaultKind fault;
        int value;
    };
    const Case cases[] = {
        {"non-zero status", FaultKind::WrongStatus, 0x01},
        {"no answer", FaultKind::Silence, 0},
        {"bad check", FaultKind::BadCheck, 0},
    };
    for (const Library& library : kLibraries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(library.name) + " " + c.name);
            OpenDoors(library, {true});
            // The skip of 0 and the count of -1 spoil every delete, so no retry can get through.
            Sim().Faults().Add(FaultRule{"cards-delete", c.fault, c.value, {}, 0, -1});
            const Block block = CardBlock(5);
            EXPECT_FALSE(DorvoCardsWrite(*library_, block.data(), 2, nullptr));
            EXPECT_TRUE(DoorFrames('A').empty());
            EXPECT_EQ(library_->ConnectionState(), kStateIdle);
            TearDown();
        }
    }
}

TEST_F(DoorCardsTest, CardThatIsNeverAcknowledgedEndsTheWriteAndRetriesKeepTheCounter) {
    OpenDoors(kLibraries[1], {true});
    // The second card is refused on all three tries.
    Sim().Faults().Add(FaultRule{"card-add", FaultKind::WrongStatus, 0x05, {}, 1, 3});
    const Block block = CardBlock(5);
    EXPECT_FALSE(DorvoCardsWrite(*library_, block.data(), 3, nullptr));
    const std::vector<panelsim::Frame> adds = DoorFrames('A');
    ASSERT_EQ(adds.size(), 4u);
    EXPECT_EQ(adds[1].second, 2);
    // The last try still carries 2: a retry repeats the counter of its card instead of taking a
    // new one.
    EXPECT_EQ(adds[3].second, 2);
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);
}

TEST_F(DoorCardsTest, ReadAsksDoorInterfacesInTurnUntilOneIsEnrolled) {
    // Only door 4 is enrolled and only it holds a card, so 0x34 in byte 3 of the buffer can have
    // come from no other door.
    OpenDoors(kLibraries[0], {false, false, false, true});
    Sim().WithState([](auto& s) {
        s.doors[3].cards.push_back({0x00, 0x00, 0x12, 0x34, 0, 1, 2, 3, 4});
    });
    Block cards(kCardAreaBytes, 0xEE);
    ASSERT_TRUE(DorvoCardsRead(*library_, 1, cards.data(), 6, &RecordProgress));
    EXPECT_EQ(cards[3], 0x34);
    EXPECT_EQ(cards[9], 0xEE);  // nothing past the records received
    const std::vector<panelsim::Frame> asks = DoorFrames('C');
    ASSERT_EQ(asks.size(), 4u);
    for (std::size_t i = 0; i < asks.size(); ++i) {
        // Door interfaces travel zero-based: door 1 is asked as 0 and door 4 as 3. These requests
        // all carry the counter 0.
        EXPECT_EQ(asks[i].DataAt(3), i);
        EXPECT_EQ(asks[i].second, 0);
    }
    EXPECT_TRUE(progressRecord.Saw("Detecting Enrolled Door Interface (4)"));
}

TEST_F(DoorCardsTest, ReadWithoutAnyEnrolledDoorInterfaceFails) {
    OpenDoors(kLibraries[1], {});
    Block cards(kCardAreaBytes, 0x00);
    EXPECT_FALSE(DorvoCardsRead(*library_, 6, cards.data(), 6, &RecordProgress));
    // One request for each of the eight doors, although the search was told to start at door 6 and
    // six retries were allowed: a door that is not enrolled is not asked again.
    EXPECT_EQ(DoorFrames('C').size(), 8u);
    EXPECT_EQ(progressRecord.texts.back(), "Error: No Enrolled Doors");
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);
}

TEST_F(DoorCardsTest, SpoiledBlockIsRejectedWithTheCurrentCounterAndStoredOnce) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        // SetUp clears the record only before the first library, so without this the error texts
        // of one pass would satisfy the checks of the next.
        progressRecord = {};
        OpenDoors(library, std::vector<bool>(8, true));
        const Block block = CardBlock(30);
        ASSERT_TRUE(DorvoCardsWrite(*library_, block.data(), 3, nullptr));
        // Lets the first block through and spoils the second, so there is already an accepted
        // counter for the reject to repeat.
        Sim().Faults().Add(FaultRule{"cards-read", FaultKind::BadCheck, 0, {}, 1});
        // Taken after the write, so that the wait further down counts the frames of the read
        // alone.
        const std::size_t before = FramesFromPc().size();
        Block cards(kCardAreaBytes, 0x00);
        ASSERT_TRUE(DorvoCardsRead(*library_, 2, cards.data(), 6, &RecordProgress));
        EXPECT_EQ(cards, ExpectedCards(block));
        EXPECT_TRUE(progressRecord.Saw("Error: Could not verify packet - The CRC check failed."));
        EXPECT_TRUE(progressRecord.Saw("dOrvo Cards Error. Retry x2"));
        // The request, a reject and three accepts.
        ASSERT_TRUE(WaitForFramesFromPc(before + 5));
        std::vector<std::pair<int, int>> statuses;
        for (const auto& frame : FramesFromPc()) {
            if (frame.kind == 0x00) {
                statuses.emplace_back(frame.DataAt(0), frame.second);
            }
        }
        // The reject repeats counter 1 of the last accepted block, and the block sent again is
        // accepted with 2. The loop covers the frames of the write too, so the list also shows
        // that the write sent no status frame.
        EXPECT_EQ(statuses,
                  (std::vector<std::pair<int, int>>{{0x00, 1}, {0x90, 1}, {0x00, 2}, {0x00, 3}}));
        TearDown();
    }
}

TEST_F(DoorCardsTest, MoreCardsThanTheBufferHoldsEndTheReadWithoutWritingPastIt) {
    OpenDoors(kLibraries[0], {true});
    Sim().WithState([](auto& s) {
        // 140 cards against room for 128. At twelve cards a block, ten blocks bring 120 and the
        // eleventh would reach 132, so the overflow comes in the middle of a block.
        for (int i = 0; i < 140; ++i) {
            s.doors[0].cards.push_back(
                {0x01, 0x02, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i), 0, 0, 0, 0, 0});
        }
    });
    // The 16 extra bytes are a guard zone: whatever is stored past the card area changes their
    // 0xEE.
    Block cards(kCardAreaBytes + 16, 0xEE);
    EXPECT_FALSE(DorvoCardsRead(*library_, 1, cards.data(), 2, nullptr));
    EXPECT_TRUE(std::all_of(cards.begin() + kCardAreaBytes, cards.end(),
                            [](uint8_t b) { return b == 0xEE; }));
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);
}

TEST_F(DoorCardsTest, SetDoorInterfaceWritesBothStatusBytesAsBits) {
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.name);
        OpenDoors(library, {});
        Sim().WithState([](auto& s) {
            // 0x05 has bits 0 and 2 set, 0x80 has bit 7 alone. The lopsided values show the bit
            // order as well as which byte goes where.
            s.awayArmed = 0x05;
            s.stayArmed = 0x80;
        });
        char bits[18];
        std::fill(std::begin(bits), std::end(bits), 'x');
        ASSERT_TRUE(SetDoorInterface(*library_, bits));
        // Lowest bit first: 0x05 becomes 10100000 in characters 0 to 7 and 0x80 becomes 00000001
        // in characters 10 to 17. Characters 8 and 9 keep their 'x', and no terminator is written
        // within the 18, hence the explicit length.
        EXPECT_EQ(std::string(bits, 18), "10100000xx00000001");
        TearDown();
    }
}

}  // namespace
}  // namespace corvane::protocol
