/*
 * Drives a FramePanel with hand-built request frames and checks both its replies and the
 * PanelState behind it. Each test shapes the shared state or adds fault rules, feeds bytes through
 * Receive, and takes what the panel wrote to the recording line. Offsets into raw replies count
 * from the start byte: kind is at 1, second byte at 2, length at 3-4 and data from 5, with two
 * check bytes and an end byte last. Offsets into a decoded Frame's data are therefore five lower.
 * Multi-block reads move on only when the test answers each block with a status frame.
 */
#include "tests/panelsim/framepanel.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "abi/panelauth.h"
#include "common/platform/clock.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/recordingline.h"

namespace corvane::panelsim {
namespace {

using Bytes = std::vector<uint8_t>;

// A request as the PC builds it: kind, second byte, length, then group, count and the rest.
Bytes Request(uint8_t kind, Bytes body, uint8_t second = 0x01) {
    // The length is big-endian and counts the body alone, not these four header bytes. A 107-byte
    // body gives 0x00, 0x6B.
    Bytes payload = {kind, second, static_cast<uint8_t>(body.size() >> 8),
                     static_cast<uint8_t>(body.size() & 0xFF)};
    payload.insert(payload.end(), body.begin(), body.end());
    return BuildFrame(payload);
}

// Builds the PC's verdict on a block: kind 0x00, one data byte, and the counter in the second
// byte. 0x00 asks for the next block, 0x90 for the same one again.
Bytes Status(uint8_t verdict, uint8_t counter) {
    return Request(0x00, {verdict}, counter);
}

// Expects a four-character download code and an installer code of four or six. The order table
// indexes into the joined text, so a shorter code would read past its end.
Bytes AuthRequest(const std::string& download, const std::string& installer) {
    std::string padded = installer.size() == 4 ? installer + PANEL_AUTH_INSTALLER_PAD : installer;
    const std::string source = download + padded;
    Bytes body = {'D', 0x0B, 'A'};
    for (int i = 0; i < PANEL_AUTH_FIELD_LENGTH; ++i) {
        // The characters go out in the order the shared table gives, not as typed; a panel that
        // compared them in plain order would refuse matching codes.
        body.push_back(static_cast<uint8_t>(source[panelauth::kFieldOrder[i]]));
    }
    return Request(kKindWrite, body);
}

class FramePanelTest : public ::testing::Test {
protected:
    // Assigns into the existing object because the panel holds a reference to it. The panel sees
    // the new model at once, but keeps its own reader, conversation and card counter.
    void Use(PanelModel model, const std::string& version = "2.80") {
        state = MakePanelState(model, version);
    }

    // Feeds `request` and answers the raw bytes the panel sent back.
    Bytes AskRaw(const Bytes& request) {
        // Goes through the same line each time, so Take has to leave it empty; otherwise the next
        // call would return this reply as well.
        panel.Receive(request, line);
        return line.Take();
    }
    // Feeds `request` and answers the one frame the panel sent back.
    Frame Ask(const Bytes& request) {
        // A fresh reader for each call keeps leftovers of a spoiled reply out of the next one.
        // Silence counts as a failure here, so tests that expect no answer use AskRaw.
        FrameReader reader;
        auto frames = reader.Feed(AskRaw(request));
        EXPECT_EQ(frames.size(), 1u);
        // EXPECT does not stop the test, so an empty list must be handled before front() is
        // called.
        return frames.empty() ? Frame{} : frames.front();
    }

    platform::ManualClock clock;
    FaultPlan faults;
    PanelState state = MakePanelState(PanelModel::V90);
    // Declared after the state, faults and clock it refers to, because members are built in
    // declaration order and destroyed in reverse.
    FramePanel panel{state, faults, clock};
    RecordingLine line;
};

TEST_F(FramePanelTest, AuthenticationAnswersByCodesAndLoginAnswer) {
    struct Case {
        const char* name;
        LoginAnswer answer;
        std::string panelInstaller;
        std::string sentDownload;
        std::string sentInstaller;
        uint8_t status;
    };
    const Case cases[] = {
        {"matching six-digit code", LoginAnswer::Accept, "123456", "9876", "123456", 0x00},
        {"four-digit code padded", LoginAnswer::Accept, "1234", "9876", "1234", 0x00},
        {"wrong installer code", LoginAnswer::Accept, "123456", "9876", "123457", 0x01},
        {"wrong download code", LoginAnswer::Accept, "123456", "9875", "123456", 0x01},
        {"refusing panel", LoginAnswer::Refuse, "123456", "9876", "123456", 0x01},
        {"locked panel", LoginAnswer::Locked, "123456", "9876", "123456", 0x60},
        {"busy panel", LoginAnswer::Busy, "123456", "9876", "123456", 0x70},
        {"panel without codes", LoginAnswer::Accept, "", "", "", 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One state serves all cases, so the codes set by the case before must be switched off for
        // the last row to test a panel without any.
        state.codesSet = false;
        if (!c.panelInstaller.empty()) {
            SetPanelCodes(state, {"9876", c.panelInstaller});
        }
        state.loginAnswer = c.answer;
        // Empty codes in the table are sent as zeros, so the request keeps its full length and is
        // refused for the missing codes rather than for its shape.
        const Frame reply = Ask(AuthRequest(c.sentDownload.empty() ? "0000" : c.sentDownload,
                                            c.sentInstaller.empty() ? "000000" : c.sentInstaller));
        EXPECT_EQ(reply.kind, kKindAck);
        EXPECT_EQ(reply.data, Bytes{c.status});
        // The flag is not reset between cases. After the two accepted logins, the wrong installer
        // code must turn it back to false, so a failed login also ends an earlier one.
        EXPECT_EQ(state.authenticated, c.status == 0x00);
    }
}

TEST_F(FramePanelTest, KeepAliveIsAcknowledgedAndTheGoodbyeIsNot) {
    EXPECT_EQ(AskRaw(Request(kKindWrite, {'D', 0x01, 'K'})), BuildAck(0));
    state.authenticated = true;
    // Read raw because the panel must stay silent: the goodbye clears the login and counts a
    // disconnect without an acknowledgement.
    EXPECT_TRUE(AskRaw(Request(kKindWrite, {'D', 0x01, 'E'})).empty());
    EXPECT_FALSE(state.authenticated);
    EXPECT_EQ(state.disconnects, 1);
}

TEST_F(FramePanelTest, IdentityCarriesTheModelNumberAndVersionWhereThePcReadsThem) {
    struct Case {
        PanelModel model;
        std::string version;
        std::string modelNumber;
        std::string digits;
        std::size_t imageSize;
    };
    // V90 and M360 share the model number 1000, and the M360 row expects digits 100 although its
    // version is 2.80, so the digits do not follow the version on that model.
    const Case cases[] = {
        {PanelModel::V90, "2.80", "1000", "280", 6621},
        {PanelModel::V40, "2.80", "2000", "280", 6621},
        {PanelModel::V20, "2.10", "5000", "210", 6080},
        {PanelModel::M360, "2.80", "1000", "100", 701},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModelName(c.model));
        Use(c.model, c.version);
        EXPECT_EQ(state.eeprom.size(), c.imageSize);
        const Bytes raw = AskRaw(Request(kKindRead, {'D', 0x01, 'V'}));
        // Guards the iterators below, which reach up to offset 32.
        ASSERT_GE(raw.size(), 34u);
        ASSERT_LE(raw.size(), 50u);
        EXPECT_NE(raw[1], 0x00);
        EXPECT_EQ(std::string(raw.begin() + 9, raw.begin() + 13), c.modelNumber);
        EXPECT_EQ(std::string(raw.begin() + 29, raw.begin() + 32), c.digits);
    }
}

TEST_F(FramePanelTest, ClockIsReadAndSetInBcd) {
    state.clock = {23, 59, 31, 12, 2024};
    Bytes time = AskRaw(Request(kKindRead, {'U', 0x01, '('}));
    ASSERT_LE(time.size(), 25u);
    // Values start at 8, after the group, count and sub-command at 5 to 7. Hour 23 is sent as
    // 0x23, which would be 35 if read as plain binary.
    EXPECT_EQ(time[8], 0x23);
    EXPECT_EQ(time[9], 0x59);
    Bytes date = AskRaw(Request(kKindRead, {'U', 0x01, ')'}));
    EXPECT_EQ(Bytes(date.begin() + 8, date.begin() + 11), (Bytes{0x31, 0x12, 0x24}));

    EXPECT_EQ(Ask(Request(kKindWrite, {'U', 0x03, '(', 0x09, 0x05})).data, Bytes{0});
    // The year travels as two digits: 0x26 is stored as 2026, just as 2024 was read back as 0x24.
    EXPECT_EQ(Ask(Request(kKindWrite, {'U', 0x04, ')', 0x01, 0x02, 0x26})).data, Bytes{0});
    EXPECT_EQ(state.clock.hour, 9);
    EXPECT_EQ(state.clock.minute, 5);
    EXPECT_EQ(state.clock.day, 1);
    EXPECT_EQ(state.clock.month, 2);
    EXPECT_EQ(state.clock.year, 2026);

    // Not BCD, or out of range: refused, clock kept.
    EXPECT_EQ(Ask(Request(kKindWrite, {'U', 0x03, '(', 0x0A, 0x00})).data, Bytes{0x01});
    // 0x24 is well-formed BCD, but 24 is no valid hour. The request before it fails earlier,
    // because the low digit of 0x0A is above 9.
    EXPECT_EQ(Ask(Request(kKindWrite, {'U', 0x03, '(', 0x24, 0x00})).data, Bytes{0x01});
    EXPECT_EQ(state.clock.hour, 9);
}

TEST_F(FramePanelTest, PartitionsFollowDisarmStayAndAwayCommands) {
    // Bit 0 is partition 1, so partitions 5 to 8 start out armed away and 3 and 4 armed stay.
    state.awayArmed = 0xF0;
    state.stayArmed = 0x0C;
    // Partition 1 away, partition 2 stay, every other one disarmed.
    for (const Bytes& body :
         {Bytes{'A', 0x02, 'a', 0xFC}, Bytes{'A', 0x02, 'S', 0x02}, Bytes{'A', 0x02, 'A', 0x01}}) {
        // The disarm mask 0xFC covers partitions 3 to 8 and clears both starting masks: 0xF0 and
        // 0x0C have no bits outside it. The two arming commands then each set one bit without
        // touching the other mask.
        EXPECT_EQ(Ask(Request(kKindWrite, body)).data, Bytes{0});
    }
    EXPECT_EQ(state.awayArmed, 0x01);
    EXPECT_EQ(state.stayArmed, 0x02);
    const Bytes away = AskRaw(Request(kKindRead, {'S', 0x01, 'A'}));
    const Bytes stay = AskRaw(Request(kKindRead, {'S', 0x01, 'S'}));
    ASSERT_EQ(away.size(), 12u);
    EXPECT_EQ(away[8], 0x01);
    EXPECT_EQ(stay[8], 0x02);
}

TEST_F(FramePanelTest, ZonesReportTheirMasksAndBypassIsSetWhole) {
    state.violated = {0, 0, 0, 0, 0, 0, 0, 0x40};
    state.tampered = {0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Ask(Request(kKindWrite, {'Q', 0x09, 'B', 0x01, 0, 0, 0, 0, 0, 0, 0x80})).data,
              Bytes{0});
    // All eight bytes are replaced by those sent, so a zone is released by sending its bit as 0.
    EXPECT_EQ(state.bypassed, (std::array<uint8_t, 8>{0x01, 0, 0, 0, 0, 0, 0, 0x80}));
    struct Case {
        uint8_t sub;
        std::array<uint8_t, 8> masks;
    };
    for (const Case& c :
         {Case{'B', state.bypassed}, Case{'V', state.violated}, Case{'T', state.tampered}}) {
        const Bytes raw = AskRaw(Request(kKindRead, {'Q', 0x01, c.sub}));
        // 19 bytes are 5 of header, 3 for group, count and sub-command, 8 mask bytes and 3 at the
        // end.
        ASSERT_EQ(raw.size(), 19u);
        EXPECT_TRUE(std::equal(c.masks.begin(), c.masks.end(), raw.begin() + 8));
    }
}

TEST_F(FramePanelTest, EepromReadsCarryTheAddressAndDataWhereThePcLooks) {
    std::iota(state.eeprom.begin(), state.eeprom.end(), uint8_t{0});
    // Plain: n + 13 bytes, address at 7-8, data from 10.
    const Bytes plain = AskRaw(Request(kKindRead, {'E', 0x03, 0x19, 0x6B, 114}));
    ASSERT_EQ(plain.size(), 114u + 13);
    EXPECT_EQ((plain[7] << 8) | plain[8], 6507);
    EXPECT_EQ(plain[10 + 113], state.eeprom[6620]);
    // Extended: n + 14 bytes, data from 11; the last byte of a 6621-byte image is readable.
    const Bytes extended = AskRaw(Request(kKindRead, {'G', 0x04, 0x17, 0xDD, 0x02, 0x00}));
    ASSERT_EQ(extended.size(), 512u + 14);
    EXPECT_EQ((extended[7] << 8) | extended[8], 0x17DD);
    EXPECT_EQ(extended[11 + 511], state.eeprom[6620]);
    // Past the end of the image: refused, never read out of bounds.
    const Frame past = Ask(Request(kKindRead, {'E', 0x03, 0x19, 0xDD, 1}));
    EXPECT_EQ(past.kind, kKindAck);
    EXPECT_NE(past.data, Bytes{0});
}

TEST_F(FramePanelTest, EepromWritesLandInTheImageAndBadOnesAreRefused) {
    // The count byte covers the two address bytes, the length byte and the data, hence 3 + 3 for
    // three bytes.
    Bytes plain = {'R', 3 + 3, 0x00, 0x10, 3, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(Ask(Request(kKindWrite, plain)).data, Bytes{0});
    EXPECT_EQ(Bytes(state.eeprom.begin() + 16, state.eeprom.begin() + 19),
              (Bytes{0xAA, 0xBB, 0xCC}));

    // 0x19DB is 6619, so two bytes fill the image up to its last byte; starting one address later,
    // as in the list below, is already too far.
    Bytes extended = {'L', 0x00, 0x19, 0xDB, 0x00, 0x02, 0x11, 0x22};
    EXPECT_EQ(Ask(Request(kKindWrite, extended)).data, Bytes{0});
    EXPECT_EQ(state.eeprom[6619], 0x11);
    EXPECT_EQ(state.eeprom[6620], 0x22);

    const Bytes before = state.eeprom;
    const Bytes bad[] = {
        {'R', 6, 0x19, 0xDC, 3, 1, 2, 3},           // runs past the image
        {'R', 6, 0x00, 0x00, 3, 1, 2},              // fewer bytes than its length says
        {'L', 0x00, 0x19, 0xDC, 0x00, 0x02, 1, 2},  // runs past the image
    };
    for (const Bytes& body : bad) {
        EXPECT_NE(Ask(Request(kKindWrite, body)).data, Bytes{0});
    }
    // Compares the whole image, so a write that stores the bytes that fit and then refuses the
    // rest fails here too.
    EXPECT_EQ(state.eeprom, before);
}

// Walks a block read: accepts every block with the counter the PC would use, answers the blocks.
std::vector<Frame> WalkBlocks(FramePanel& panel, RecordingLine& line, const Bytes& request,
                              int firstCounter) {
    std::vector<Frame> blocks;
    FrameReader reader;
    panel.Receive(request, line);
    int counter = firstCounter;
    // The walk ends when the panel stays silent after its last block is accepted. The limit of
    // 200, twice the longest log below, stops a panel that never finishes and keeps the counter
    // within one byte.
    for (int guard = 0; guard < 200; ++guard) {
        auto frames = reader.Feed(line.Take());
        if (frames.empty()) {
            break;
        }
        blocks.push_back(frames.front());
        // The counter rises before it is used: a walk started with 1 accepts its first block with
        // 2.
        panel.Receive(Status(0x00, static_cast<uint8_t>(++counter)), line);
    }
    return blocks;
}

TEST_F(FramePanelTest, EventLogBlocksFollowTheModelAndRecordSize) {
    struct Case {
        const char* name;
        PanelModel model;
        std::string version;
        uint8_t group;
        std::size_t blocks;
        std::size_t firstBytes;
        std::size_t lastBytes;
    };
    // Each read asks for 0x03E8 = 1000 records. With 9-byte records, 108 bytes hold 12, so 83 full
    // blocks leave 4 records, or 36 bytes, for the 84th. With 6-byte records, 114 bytes hold 19,
    // so 52 blocks leave 12 records, or 72 bytes.
    const Case cases[] = {
        {"V90 plain, 9-byte records", PanelModel::V90, "2.80", 'L', 84, 108, 36},
        {"V90 plain, 6-byte records", PanelModel::V90, "2.10", 'L', 53, 114, 72},
        {"M360 plain", PanelModel::M360, "", 'L', 100, 90, 90},
        {"V90 extended", PanelModel::V90, "2.80", 'C', 9, 1080, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.model, c.version);
        const std::vector<Frame> blocks =
            WalkBlocks(panel, line, Request(kKindRead, {c.group, 0x02, 0x03, 0xE8}), 1);
        ASSERT_EQ(blocks.size(), c.blocks);
        EXPECT_EQ(blocks.front().data.size() - 5, c.firstBytes);
        EXPECT_EQ(blocks.back().data.size() - 5, c.lastBytes);
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            EXPECT_NE(blocks[k].kind, 0x00);
            const bool more = blocks[k].kind == kKindMoreFollows;
            // Only the extended read marks its blocks as having more to follow; in a plain read
            // even the middle blocks lack that kind.
            EXPECT_EQ(more, c.group == 'C' && k + 1 < blocks.size());
        }
    }
}

TEST_F(FramePanelTest, EventLogWrapsTheRingAndRepeatsARejectedBlock) {
    for (int r = 0; r < kEventLogRecords; ++r) {
        // Each record's first byte identifies it. The remainder by 251 keeps it within a byte
        // while giving neighbouring records different values.
        state.eventLog[static_cast<std::size_t>(r) * 9] = static_cast<uint8_t>(r % 251);
    }
    state.eventLogStart = 995;
    Frame first = Ask(Request(kKindRead, {'L', 0x02, 0x03, 0xE8}));
    EXPECT_EQ((first.data[2] << 8) | first.data[3], 995);
    EXPECT_EQ(first.data[5 + 5 * 9], 0);  // the sixth record is ring record 0
    // Rejected: the same block again; accepted: the next one, 12 records on.
    EXPECT_EQ(Ask(Status(0x90, 1)).data, first.data);
    const Frame second = Ask(Status(0x00, 2));
    // 995 + 12 is 1007, which wraps to 7 in a ring of 1000. The rejection before it must not move
    // the position, or this would be 19.
    EXPECT_EQ((second.data[2] << 8) | second.data[3], 7);
}

TEST_F(FramePanelTest, CardsAreDeletedAddedOnceAndReadFromTheFirstEnrolledDoor) {
    state.doors[3].enrolled = true;
    state.doors[3].cards.assign(3, CardRecord{1, 2, 3, 4, 0, 5, 6, 7, 8});
    EXPECT_EQ(Ask(Request(kKindWrite, {0x58, 0x01, 'D'}, 0x00)).data, Bytes{0});
    EXPECT_TRUE(state.doors[3].cards.empty());

    for (int i = 0; i < 15; ++i) {
        const Bytes add = {0x58, 0x0A, 'A',  0x12, 0x34, 0x56, static_cast<uint8_t>(i),
                           0x00, 0x81, 0x11, 0x22, 0x33};
        // The second byte acts as the sequence number of the card, from 1 to 15. A new number for
        // each card is what separates a new card from a repeat.
        EXPECT_EQ(Ask(Request(kKindWrite, add, static_cast<uint8_t>(i + 1))).data, Bytes{0});
        if (i == 4) {
            // The PC tries again with the same counter: the card is not added twice.
            EXPECT_EQ(Ask(Request(kKindWrite, add, 5)).data, Bytes{0});
        }
    }
    // 16 requests were sent and all were acknowledged, but the repeat of counter 5 stored nothing.
    ASSERT_EQ(state.doors[3].cards.size(), 15u);

    // Doors 1 to 3 are not enrolled; door 4 answers in blocks of 12 cards.
    for (uint8_t door = 0; door < 3; ++door) {
        const Frame refused = Ask(Request(kKindRead, {0x58, 0x02, 'C', door}, 0x00));
        EXPECT_EQ(refused.kind, kKindAck);
        EXPECT_EQ(refused.data, Bytes{0x01});
    }
    const auto blocks = WalkBlocks(panel, line, Request(kKindRead, {0x58, 0x02, 'C', 3}, 0x00), 0);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].kind, kKindMoreFollows);
    EXPECT_EQ(blocks[0].data.size(), 4u + 12 * 9);
    EXPECT_NE(blocks[1].kind, kKindMoreFollows);
    EXPECT_EQ(blocks[1].data.size(), 4u + 3 * 9);
    // A card record starts at byte 3 of the add request, so its fourth byte is the loop number.
    // The second block begins with the thirteenth card, which carries 12.
    EXPECT_EQ(blocks[1].data[4 + 3], 12);  // card numbers in the order they were added
}

TEST_F(FramePanelTest, DoorLogComesInBlocksAndAnEmptyLogInAShortFrame) {
    state.doors[0].transactions.clear();
    const Frame empty = Ask(Request(kKindRead, {0x58, 0x02, 'T', 0}, 0x00));
    EXPECT_EQ(empty.kind, 0x01);
    // Nine bytes leave room for just one data byte after the header, so an empty log comes without
    // the four bytes that precede the entries in a normal block.
    EXPECT_EQ(BuildFrame(empty.kind, empty.second, empty.data).size(), 9u);

    // 720 bytes make exactly three blocks of 240, so the last one is full and its kind alone shows
    // that nothing follows.
    state.doors[1].transactions.resize(72 * 10);
    std::iota(state.doors[1].transactions.begin(), state.doors[1].transactions.end(), uint8_t{0});
    const auto blocks = WalkBlocks(panel, line, Request(kKindRead, {0x58, 0x02, 'T', 1}, 0x00), 0);
    ASSERT_EQ(blocks.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(blocks[k].data.size(), 4u + 240);
        EXPECT_EQ(blocks[k].kind == kKindMoreFollows, k < 2);
        // 244 data bytes plus 8 of framing make 252, which stays under the 255 limit.
        EXPECT_LE(BuildFrame(blocks[k].kind, 0, blocks[k].data).size(), 255u);
    }
    EXPECT_EQ(blocks[2].data[4], state.doors[1].transactions[480]);
}

TEST_F(FramePanelTest, RemotesAreStoredPerHubAndAbsentHubsEndTheHub) {
    state.hubs[2].present = true;
    // The count 0x6B is 107: the sub-command, the hub, the first remote and 104 bytes of data.
    Bytes write = {'B', 0x6B, 'R', 2, 4};
    for (int i = 0; i < 104; ++i) {
        write.push_back(static_cast<uint8_t>(i + 1));
    }
    EXPECT_EQ(Ask(Request(kKindWrite, write, 7)).data, Bytes{0});
    // The 4 in the request selects a 26-byte entry, not a 104-byte group, so the data starts at 4
    // * 26 = 104 and fills entries 4 to 7.
    EXPECT_EQ(state.hubs[2].remotes[4 * 26], 1);
    Bytes absentHub = {'B', 0x6B, 'R', 1, 0};
    absentHub.resize(5 + 104, 0);
    EXPECT_EQ(Ask(Request(kKindWrite, absentHub, 8)).data, Bytes{0x11});

    const Bytes read = AskRaw(Request(kKindRead, {'B', 0x03, 'R', 2, 4}, 0x00));
    ASSERT_EQ(read.size(), 104u + 13);
    EXPECT_EQ(read[8], 2);
    EXPECT_EQ(read[9], 4);
    EXPECT_EQ(Bytes(read.begin() + 10, read.end() - 3), Bytes(write.begin() + 5, write.end()));
    // A rejected group is sent again.
    EXPECT_EQ(AskRaw(Status(0x90, 0)), read);
    // The block above was never accepted, so this also shows that a new request is answered while
    // an earlier read is still open.
    EXPECT_EQ(Ask(Request(kKindRead, {'B', 0x03, 'R', 0, 0}, 0x00)).data, Bytes{0x11});
}

TEST_F(FramePanelTest, FaultsSpoilTheChosenReplies) {
    const Bytes keepAlive = Request(kKindWrite, {'D', 0x01, 'K'});
    const Bytes good = BuildAck(0);
    struct Case {
        const char* name;
        FaultRule rule;
        Bytes expected;
        int drops;
    };
    Bytes badCheck = good;
    // In a nine-byte acknowledgement the status is at 5 and the check bytes at 6 and 7, so this
    // damages the check and leaves the status intact.
    badCheck[6] ^= 0xFF;
    const Case cases[] = {
        {"silence", {"keepalive", FaultKind::Silence}, {}, 0},
        {"bad check bytes", {"keepalive", FaultKind::BadCheck}, badCheck, 0},
        {"wrong status", {"keepalive", FaultKind::WrongStatus, 0x42}, BuildAck(0x42), 0},
        {"short reply",
         {"keepalive", FaultKind::Short, 4},
         Bytes(good.begin(), good.begin() + 4),
         0},
        {"dropped line",
         {"keepalive", FaultKind::DropLine, 3},
         Bytes(good.begin(), good.begin() + 3),
         1},
        {"other command", {"identity", FaultKind::Silence}, good, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule for another command never fires, so it would stay in the plan if it were not
        // cleared.
        faults.Clear();
        line.drops = 0;
        faults.Add(c.rule);
        EXPECT_EQ(AskRaw(keepAlive), c.expected);
        EXPECT_EQ(line.drops, c.drops);
        EXPECT_EQ(AskRaw(keepAlive), good);  // one reply spoiled, then back to normal
    }

    faults.Clear();
    faults.Add({"keepalive", FaultKind::Foreign});
    FrameReader reader;
    // Bytes may arrive, but the reader must find no frame in them.
    EXPECT_TRUE(reader.Feed(AskRaw(keepAlive)).empty());

    faults.Add({"keepalive", FaultKind::Delay, 0, std::chrono::milliseconds(1500)});
    EXPECT_EQ(AskRaw(keepAlive), good);
    // The reply itself is unchanged; the delay shows up as a pause noted by the line, so the test
    // compares it without timing anything.
    EXPECT_EQ(line.pauses, std::vector{std::chrono::milliseconds(1500)});
}

TEST_F(FramePanelTest, SkipAndTimesPickWhichRepliesAreSpoiled) {
    // The last two values are how many matching replies to let through and how many to spoil:
    // replies 1 and 2 pass, 3 and 4 are silenced, 5 and 6 pass again.
    faults.Add({"eeprom-read", FaultKind::Silence, 0, {}, 2, 2});
    std::vector<bool> answered;
    for (int i = 0; i < 6; ++i) {
        answered.push_back(!AskRaw(Request(kKindRead, {'E', 0x03, 0x00, 0x00, 4})).empty());
    }
    EXPECT_EQ(answered, (std::vector<bool>{true, true, false, false, true, true}));
}

TEST_F(FramePanelTest, ReplyForAnotherAddressAndEndByteAtAPieceBoundary) {
    std::iota(state.eeprom.begin(), state.eeprom.end(), uint8_t{0});
    faults.Add({"eeprom-read", FaultKind::OtherAddress, 50});
    const Frame other = Ask(Request(kKindRead, {'E', 0x03, 0x00, 0x64, 50}));
    // 0x64 is 100, and the rule's 50 is added to the address in the reply, giving 150. The frame
    // still decodes, so only the address tells the PC that the data is not what it asked for.
    EXPECT_EQ((other.data[2] << 8) | other.data[3], 150);

    faults.Add({"eeprom-extended-read", FaultKind::EndByteInData});
    const Bytes raw = AskRaw(Request(kKindRead, {'G', 0x04, 0x00, 0x00, 0x00, 0x80}));
    ASSERT_EQ(raw.size(), 128u + 14);
    EXPECT_EQ(raw[53], kFrameEnd);  // the last byte of the PC's second piece (4 + 50)
    FrameReader reader;
    // Data starts at 11, so offset 53 lies inside it. The reader must go by the length field, and
    // the check bytes must match the altered data.
    EXPECT_EQ(reader.Feed(raw).size(), 1u);  // still a sound frame
}

TEST_F(FramePanelTest, APartialRequestIsDroppedAfterTheLineGoesQuiet) {
    const Bytes keepAlive = Request(kKindWrite, {'D', 0x01, 'K'});
    // Five bytes hold the whole header but none of the body. If they were kept, the reader would
    // take the next request's first bytes as the rest of this one.
    panel.Receive(std::span(keepAlive).first(5), line);
    clock.Advance(std::chrono::milliseconds(600));
    // Moving the clock alone discards nothing; the partial frame is dropped when Tick runs or
    // bytes arrive after the silence.
    panel.Tick(line);
    EXPECT_EQ(AskRaw(keepAlive), BuildAck(0));
}

}  // namespace
}  // namespace corvane::panelsim
