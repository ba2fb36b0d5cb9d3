/*
 * Runs the M350 operations against a scripted line and checks three things: the frame texts sent,
 * the data stored or returned, and the pauses asked of the test clock. The fixture's answer
 * function plays the panel, and a test changes single answers through the replies map or swaps the
 * whole function. Block transfers report progress through a plain callback that records into
 * globals, which SetUp resets before each test. A recurring rule is that a mode once opened is
 * closed again on failure too: G05 is paired with G06 for reading, G03 with G04 for writing.
 */
#include "protocol/qorm350/operations.h"

#include <gtest/gtest.h>

#include <map>

#include "protocol/protocolerror.h"
#include "protocol/qorm350/blocktransfer.h"
#include "tests/protocolm350/m350testing.h"

namespace corvane::protocol::m350 {
namespace {

using testing::kAckText;
using testing::kNakText;
using Ms = platform::Milliseconds;
using Texts = std::vector<std::string>;

struct Report {
    std::string text;
    int32_t position;
    bool operator==(const Report&) const = default;
};

std::vector<Report> g_reports;
// The number of reports let through before the callback asks to cancel; a negative value never
// cancels. With 1, the first report returns 0 and the second returns 1.
int g_cancelAfter = -1;

// The callback is a plain function pointer with no context argument, so its record and its cancel
// limit have to be globals.
uint8_t RecordReport(const char* text, int32_t position) {
    g_reports.push_back({text, position});
    return g_cancelAfter >= 0 && static_cast<int>(g_reports.size()) > g_cancelAfter ? 1 : 0;
}

// A panel that acknowledges every command and answers block reads with the block's text
// ("12A0" answers "2A0x").
class M350OperationsTest : public testing::M350Fixture {
protected:
    void SetUp() override {
        g_reports.clear();
        g_cancelAfter = -1;
        // The replies map is asked first, so a test can override any text. An entry holding an
        // empty string means silence, since the scripted line queues nothing for it. Block writes
        // also start with 1 but carry four more characters, so the length test leaves them to the
        // plain acknowledgement.
        line->answer = [this](const std::string& text) -> std::string {
            if (auto found = replies.find(text); found != replies.end()) {
                return found->second;
            }
            if (text.size() == 4 && text[0] == '1') {
                return BuildTextFrame(text.substr(1, 3) + "x");
            }
            return kAckText;
        };
    }

    // Texts the panel answers otherwise than the default.
    std::map<std::string, std::string> replies;
};

// The reply 44350104 is split into 44 at offset 0, 350 at offset 5 and 104 at offset 10. The
// buffer starts as dots to show that the gaps between the parts are left alone. A reply of only
// four characters is refused.
TEST_F(M350OperationsTest, IdentityFillsItsEightPositionsOnly) {
    replies["G01"] = BuildTextFrame("44350104");
    char identity[PANEL_IDENTITY_LENGTH + 1] = "................................";
    ASSERT_TRUE(GetPanelID(*library, identity));
    EXPECT_EQ(std::string(identity, 16), "44...350..104...");
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>{Ms(1000)});

    replies["G01"] = BuildTextFrame("4435");
    EXPECT_FALSE(GetPanelID(*library, identity));
}

TEST_F(M350OperationsTest, ModeCommandsWantAnAck) {
    EXPECT_TRUE(SendModeCommand(*library, PanelMode::EnableUploading));
    replies["G06"] = kNakText;
    EXPECT_FALSE(SendModeCommand(*library, PanelMode::DisableDownloading));
    EXPECT_EQ(line->Texts(), (Texts{"G03", "G06"}));
}

TEST_F(M350OperationsTest, ClockTravelsAsHexadecimalInsideItsMode) {
    struct Case {
        int hour;
        int minute;
        const char* text;
    };
    // Hour and minute each become two hexadecimal digits after G0B: 9 is 09, 30 is 1E and 43 is
    // 2B.
    for (const Case& c : {Case{9, 30, "G0B091E"}, Case{9, 43, "G0B092B"}}) {
        line->Purge();
        const PanelDateTime clockValue{c.hour, c.minute, 1, 1, 2026};
        EXPECT_TRUE(SetPanelDateTime(*library, clockValue));
        // Purge drops queued replies but not the record of sent texts, so the list grows from case
        // to case and only its last three entries belong to this call.
        const auto texts = line->Texts();
        EXPECT_EQ(Texts(texts.end() - 3, texts.end()), (Texts{"G03", c.text, "G04"}));
    }

    replies["G0A"] = BuildTextFrame("092B");
    PanelDateTime read{};
    ASSERT_TRUE(GetPanelDateTime(*library, read));
    EXPECT_EQ(read.hour, 9);
    EXPECT_EQ(read.minute, 43);
    const auto texts = line->Texts();
    EXPECT_EQ(Texts(texts.end() - 3, texts.end()), (Texts{"G05", "G0A", "G06"}));
}

TEST_F(M350OperationsTest, ClockReadFailuresStillCloseTheMode) {
    replies["G0A"] = BuildTextFrame("0G2B");  // a sound frame around a bad digit
    // The -1 values show that a failed read leaves the caller's hour as it was.
    PanelDateTime read{-1, -1, 0, 0, 0};
    EXPECT_FALSE(GetPanelDateTime(*library, read));
    EXPECT_EQ(read.hour, -1);
    EXPECT_EQ(line->Texts().back(), "G06");

    // A mode that never opens is not closed; five tries, a second apart.
    replies["G05"] = kNakText;
    clock.ClearPauses();
    // Texts sent earlier stay in the record, so the new ones are counted from this point.
    const auto before = line->Texts().size();
    EXPECT_FALSE(GetPanelDateTime(*library, read));
    const auto texts = line->Texts();
    EXPECT_EQ(Texts(texts.begin() + static_cast<long>(before), texts.end()), Texts(5, "G05"));
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>(5, Ms(1000)));

    // An hour of 256 would need three hexadecimal digits (100), which the two-digit field cannot
    // hold.
    EXPECT_FALSE(SetPanelDateTime(*library, PanelDateTime{256, 0, 1, 1, 2026}));
    // Minute 48 is 30 in hexadecimal, so this silences the clock command itself while the mode
    // commands are still acknowledged. G04 must follow all the same.
    replies["G0B0930"] = "";
    EXPECT_FALSE(SetPanelDateTime(*library, PanelDateTime{9, 48, 1, 1, 2026}));
    EXPECT_EQ(line->Texts().back(), "G04");
}

TEST_F(M350OperationsTest, StatusWritesOnlyAWholeBitText) {
    struct Case {
        const char* bits;
        bool sent;
    };
    const Case cases[] = {
        {"1000010000100001", true},
        {"10000100001000011", false},  // longer than the status
        {"100001000010000", false},    // shorter: the panel would get bits nobody chose
    };
    for (const Case& c : cases) {
        line->Purge();
        const auto before = line->Texts().size();
        EXPECT_EQ(SetPanelStatus(*library, c.bits), c.sent) << c.bits;
        EXPECT_EQ(line->Texts().size() - before, c.sent ? 1u : 0u) << c.bits;
    }
    // The refused texts sent nothing, so the one good status is still the last text: 1000 0100
    // 0010 0001 becomes 8421 after G08.
    EXPECT_EQ(line->Texts().back(), "G088421");
}

TEST_F(M350OperationsTest, StatusReadsDecodeDigitsAndRefuseABadOne) {
    replies["G07"] = BuildTextFrame("842A");
    replies["G09"] = BuildTextFrame("00F1");
    std::string bits(PANEL_STATUS_RECORD_LENGTH, '.');
    ASSERT_TRUE(GetPanelStatus(*library, bits.data()));
    EXPECT_EQ(bits, "1000010000101010..");
    // The zone bits land at offsets 20 to 35 of the caller's buffer, and the dots on both sides
    // must survive. 00F1 decodes to 0000 0000 1111 0001.
    std::string zones(40, '.');
    ASSERT_TRUE(GetZoneStatus(*library, zones.data()));
    EXPECT_EQ(zones, std::string(20, '.') + "0000000011110001" + "....");
    EXPECT_EQ(clock.Pauses(), (std::vector<Ms>{Ms(766), Ms(766)}));

    // Two good digits come before the Z, yet nothing is stored: the reply is accepted whole or not
    // at all. The exported DecodePanelStatus differs, as it keeps the bits decoded before a bad
    // digit.
    replies["G07"] = BuildTextFrame("84Z1");
    std::string untouched(PANEL_STATUS_RECORD_LENGTH, '.');
    EXPECT_FALSE(GetPanelStatus(*library, untouched.data()));
    EXPECT_EQ(untouched, std::string(PANEL_STATUS_RECORD_LENGTH, '.'));
}

TEST_F(M350OperationsTest, DestinationSendsItsPayloadAsOneFrame) {
    ASSERT_TRUE(SetupNUBODestination(*library, "356938035643809"));
    // The explicit length of 7 is needed because the third byte is zero, which would otherwise end
    // the string there.
    EXPECT_EQ(line->Texts().back(),
              std::string("\x02\x01\x00\x12\x44\x10\x49", 7) + "356938035643809");
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>{Ms(2100)});
    // One digit too few, one too many, and a letter in the last place. Each is refused before
    // anything is sent, so the count of texts stays at one.
    for (const char* imei : {"35693803564380", "3569380356438090", "35693803564380X"}) {
        EXPECT_FALSE(SetupNUBODestination(*library, imei)) << imei;
    }
    EXPECT_EQ(line->Texts().size(), 1u);
}

TEST_F(M350OperationsTest, BlockReadStoresEachBlockReversedBetweenG05AndG06) {
    replies["12A0"] = BuildTextFrame("ABCD");
    std::vector<uint8_t> image(4 * 0x2C, '.');
    // The range is half-open, so 0x29 to 0x2C covers three blocks, and block b is stored at offset
    // 4 * b. The default reply for block 0x29 is "290x", which is stored backwards as "x092".
    ASSERT_TRUE(ReadBlocks(*library, image.data(), 0x29, 0x2C, 3, &RecordReport));
    EXPECT_EQ(line->Texts(), (Texts{"G05", "1290", "12A0", "12B0", "G06"}));
    EXPECT_EQ(std::string(image.begin() + 4 * 0x29, image.end()), "x092DCBAx0B2");
    EXPECT_EQ(image[4 * 0x29 - 1], '.');
    EXPECT_EQ(g_reports, (std::vector<Report>{{"Reading EEPROM Data...", 0x29},
                                              {"Reading EEPROM Data...", 0x2A},
                                              {"Reading EEPROM Data...", 0x2B}}));
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>(3, Ms(833)));
}

TEST_F(M350OperationsTest, EventLogBlocksLandFromTheImageStart) {
    std::vector<uint8_t> log(4 * 190, '.');
    ASSERT_TRUE(ReadBlocks(*library, log.data(), 65, 255, 1, &RecordReport));
    // Storage is relative to the first block here: block 65 is 0x41, its reply "410x" goes to
    // offset 0 as "x014", and block 254 (0xFE) fills the last four bytes. The reported positions
    // remain block numbers.
    EXPECT_EQ(std::string(log.begin(), log.begin() + 8), "x014x024");
    EXPECT_EQ(std::string(log.end() - 4, log.end()), "x0EF");
    EXPECT_EQ(g_reports.front(), (Report{"Receiving Event Log...", 65}));
    EXPECT_EQ(g_reports.size(), 190u);
}

TEST_F(M350OperationsTest, ABadBlockReplyIsReportedAndTriedAgain) {
    const std::string sound = BuildTextFrame("ABCD");
    std::string badCrc = sound;
    // The frame is STX, four text characters, two CRC characters and ETX, so index 5 is the first
    // CRC character. The swap guarantees a different one while the rest of the frame stays sound.
    badCrc[5] = badCrc[5] == '0' ? '1' : '0';
    struct Case {
        std::string reply;
        const char* text;
    };
    // The second reply has a zero byte in place of C but keeps its eight bytes, and it is reported
    // as a size mismatch. Its literal is split after \x02 because A and B would otherwise be read
    // as part of the hex escape. The third reply only lacks its ETX.
    const Case cases[] = {
        {"", "Error: Packet Empty"},
        {std::string("\x02"
                     "AB\0D",
                     5) +
             sound.substr(5),
         "Error: Could not verify packet - "
         "The expected size did not match the "
         "actual packet size."},
        {sound.substr(0, 7),
         "Error: Could not verify packet - The STX or ETX characters were "
         "missing."},
        {badCrc, "Error: Could not verify packet - The CRC check failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_reports.clear();
        int asked = 0;
        // Only the first request for block 0x2A gets the spoiled reply; the repeat gets the sound
        // one, so two tries are enough.
        line->answer = [&](const std::string& text) {
            return text == "12A0" ? (++asked == 1 ? c.reply : sound) : kAckText;
        };
        std::vector<uint8_t> image(4 * 0x2B, 0);
        ASSERT_TRUE(ReadBlocks(*library, image.data(), 0x2A, 0x2B, 2, &RecordReport));
        EXPECT_EQ(std::string(image.end() - 4, image.end()), "DCBA");
        // The repeated try does not announce the block again, so there is one reading report, then
        // the cause, then the retry notice.
        EXPECT_EQ(g_reports, (std::vector<Report>{{"Reading EEPROM Data...", 0x2A},
                                                  {c.text, 0x2A},
                                                  {"EEPROM Read Error. Retry x2", 0x2A}}));
    }
}

TEST_F(M350OperationsTest, ReadEndsOnCancelOnUsedUpTriesAndOnAnErrorAlwaysClosingItsMode) {
    std::vector<uint8_t> image(16, '.');
    // The report comes before its block is requested. Block 0 is therefore read, and the cancel on
    // the second report keeps 1010 from being sent.
    g_cancelAfter = 1;
    EXPECT_FALSE(ReadBlocks(*library, image.data(), 0, 4, 3, &RecordReport));
    EXPECT_EQ(line->Texts(), (Texts{"G05", "1000", "G06"}));

    // Block 0 is answered but block 1 stays silent. With a try count of 0 the block is still asked
    // for once, and a null callback is accepted.
    replies["1010"] = "";
    line->Purge();
    EXPECT_FALSE(ReadBlocks(*library, image.data(), 0, 4, 0, nullptr));
    EXPECT_EQ(line->Texts().back(), "G06");
    const auto texts = line->Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1010"), 1);

    // The line records the text before it throws. The exception must reach the caller, but only
    // after G06 has been sent and the wire given up.
    line->raiseOnText = "1000";
    EXPECT_THROW(ReadBlocks(*library, image.data(), 0, 4, 1, nullptr), std::runtime_error);
    line->raiseOnText.clear();
    EXPECT_EQ(line->Texts().back(), "G06");
    EXPECT_TRUE(library->TryHoldWire());  // released
    library->ReleaseWire();
}

TEST_F(M350OperationsTest, ReadRangesItCannotServe) {
    uint8_t image[4] = {};
    // An empty range succeeds and still opens and closes the mode. A negative start, a null image
    // and an end above kBlockLimit fail with no text sent, so the count stays at two.
    EXPECT_TRUE(ReadBlocks(*library, image, 5, 5, 1, nullptr));
    EXPECT_EQ(line->Texts(), (Texts{"G05", "G06"}));
    EXPECT_FALSE(ReadBlocks(*library, image, -1, 1, 1, nullptr));
    EXPECT_FALSE(ReadBlocks(*library, nullptr, 0, 1, 1, nullptr));
    EXPECT_FALSE(WriteBlocks(*library, image, 0, kBlockLimit + 1, 1, nullptr));
    EXPECT_EQ(line->Texts().size(), 2u);
}

TEST_F(M350OperationsTest, BlockWriteSendsWireOrderAndRetriesAMissingAck) {
    std::vector<uint8_t> image(4 * 0x2C, '0');
    const char block[] = {'1', '2', '3', '4'};
    std::copy(block, block + 4, image.begin() + 4 * 0x2A);
    int asked = 0;
    replies.clear();
    // The block's bytes 1234 travel reversed as 4321 after the address 12A0. Only the first
    // sending goes unanswered, so the same text must appear twice.
    line->answer = [&](const std::string& text) {
        return text == "12A04321" && ++asked == 1 ? std::string() : kAckText;
    };
    ASSERT_TRUE(WriteBlocks(*library, image.data(), 0x2A, 0x2C, 2, &RecordReport));
    EXPECT_EQ(line->Texts(), (Texts{"G03", "12A04321", "12A04321", "12B00000", "G04"}));
    EXPECT_EQ(g_reports, (std::vector<Report>{{"Writing EEPROM Data...", 0x2A},
                                              {"EEPROM Write Error. Retry x2", 0x2A},
                                              {"Writing EEPROM Data...", 0x2B}}));
    // There is one pause for each block frame sent, the repeat included, and none for the mode
    // commands.
    EXPECT_EQ(clock.Pauses(), std::vector<Ms>(3, Ms(533)));

    // No acknowledgement at all: the write fails and upload mode is closed.
    line->answer = [](const std::string& text) {
        // Only the mode commands are acknowledged, so the failure comes from the block itself.
        return text.rfind("G0", 0) == 0 ? kAckText : std::string();
    };
    EXPECT_FALSE(WriteBlocks(*library, image.data(), 0x2A, 0x2B, 1, nullptr));
    EXPECT_EQ(line->Texts().back(), "G04");

    // A block that cannot travel in a frame ends the write.
    image[4 * 0x2A] = 0x03;
    EXPECT_THROW(WriteBlocks(*library, image.data(), 0x2A, 0x2B, 1, nullptr), ProtocolError);
    EXPECT_EQ(line->Texts().back(), "G04");
}

}  // namespace
}  // namespace corvane::protocol::m350
