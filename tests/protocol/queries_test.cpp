// Identity, clock, cloud destination, partition and zone status against the simulated panel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "protocol/panelqueries.h"
#include "protocol/protocolerror.h"
#include "sessionfixture.h"

namespace corvane::protocol {
namespace {

using platform::Milliseconds;

using panelsim::FaultKind;
using panelsim::FaultRule;
using panelsim::PanelModel;

struct Flavour {
    const char* name;
    const ProtocolVariant& variant;
    PanelModel model;
};

class QueriesTest : public testing::SessionTest, public ::testing::WithParamInterface<Flavour> {
protected:
    void SetUp() override {
        silentPanelEndsWaits_ = true;
        Start(GetParam().variant, GetParam().model);
        Open();
        LetKeepAliveRunOnce();
        // Drops the pauses made while opening, so a test sees only those of its own calls.
        clock_.ClearPauses();
    }

    // The data of the last request of `group` and `sub` the PC sent.
    std::vector<uint8_t> LastRequest(uint8_t group, uint8_t sub) const {
        // Stays empty when no request matched; the callers' at(3) then throws and does not read
        // past the end.
        std::vector<uint8_t> data;
        for (const auto& frame : FramesFromPc()) {
            if (frame.DataAt(0) == group && frame.DataAt(2) == sub) {
                data = frame.data;
            }
        }
        return data;
    }
};

TEST_P(QueriesTest, IdentityFillsItsPositionsAndLeavesTheOthers) {
    Sim().WithState([](auto& s) { s.identity = {"5000", "HW01", "SERIAL000042", "280", 'Z'}; });
    char identity[PANEL_IDENTITY_LENGTH];
    // The marker shows which positions the call leaves alone. The buffer gets no terminator, hence
    // the string built from its size below, where the panel's 280 has become 2.80.
    std::memset(identity, '#', sizeof identity);
    ASSERT_TRUE(GetPanelID(*library_, identity));
    EXPECT_EQ(std::string(identity, sizeof identity), "5000##HW01##SERIAL000042#2.80##Z");
}

TEST_P(QueriesTest, SilentPanelGetsFiveIdentityTriesFromTheVFamilyAndOneFromTheM360) {
    ShortenTimeouts();
    Sim().Faults().Add(FaultRule{"identity", FaultKind::Silence, 0, {}, 0, -1});
    char identity[PANEL_IDENTITY_LENGTH] = {};
    EXPECT_FALSE(GetPanelID(*library_, identity));
    const bool v90 = GetParam().model == PanelModel::V90;
    EXPECT_EQ(FramesWith('D', 'V'), v90 ? 5 : 1);
    // Count and value in round brackets: five pauses of 2000 ms, one for each V90 try, or an empty
    // list for the M360.
    EXPECT_EQ(clock_.Pauses(), std::vector<Milliseconds>(v90 ? 5 : 0, Milliseconds(2000)));
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);
}

TEST_P(QueriesTest, ClockTravelsAsBcd) {
    Sim().WithState([](auto& s) { s.clock = {23, 59, 31, 12, 2024}; });
    PanelDateTime clock{};
    ASSERT_TRUE(GetPanelDateTime(*library_, &clock));
    EXPECT_EQ(clock.hour, 23);
    EXPECT_EQ(clock.minute, 59);
    EXPECT_EQ(clock.day, 31);
    EXPECT_EQ(clock.month, 12);
    EXPECT_EQ(clock.year, 2024);

    const PanelDateTime set{9, 5, 1, 2, 2026};
    ASSERT_TRUE(SetPanelDateTime(*library_, &set));
    // Byte 1 counts the bytes after it, 3 for the time and 4 for the date. The values are BCD, so
    // 9 travels as 0x09, and only the last two digits of 2026 go out, as 0x26.
    EXPECT_EQ(LastRequest('U', '('), (std::vector<uint8_t>{'U', 0x03, '(', 0x09, 0x05}));
    EXPECT_EQ(LastRequest('U', ')'), (std::vector<uint8_t>{'U', 0x04, ')', 0x01, 0x02, 0x26}));
    const auto panel = Sim().StateCopy().clock;
    EXPECT_EQ(panel.hour * 100 + panel.minute, 905);
    EXPECT_EQ(panel.year, 2026);

    // A value the panel cannot hold is refused before anything is sent.
    const std::size_t sent = FramesFromPc().size();
    // Hour 24, year 1999, month 13 and minute -1, each with its other fields in range, so one bad
    // field is enough.
    for (const PanelDateTime bad : {PanelDateTime{24, 0, 1, 1, 2026},
                                    {1, 0, 1, 1, 1999},
                                    {1, 0, 1, 13, 2026},
                                    {1, -1, 1, 1, 2026}}) {
        EXPECT_FALSE(SetPanelDateTime(*library_, &bad));
    }
    EXPECT_EQ(FramesFromPc().size(), sent);
}

TEST_P(QueriesTest, CorruptDateReplyFailsButKeepsTheTimeRead) {
    Sim().WithState([](auto& s) { s.clock = {7, 30, 1, 1, 2026}; });
    Sim().Faults().Add(FaultRule{"read-date", FaultKind::BadCheck, 0, {}, 0, 1});
    PanelDateTime clock{};
    EXPECT_FALSE(GetPanelDateTime(*library_, &clock));
    // Time and date are separate exchanges. The time was already stored when the date failed, and
    // the year keeps the 0 it was initialised with.
    EXPECT_EQ(clock.hour, 7);
    EXPECT_EQ(clock.minute, 30);
    EXPECT_EQ(clock.year, 0);
}

TEST_P(QueriesTest, ClockByteThatIsNoBcdRaisesAfterTheRelease) {
    // 100 has ten tens and no ones, so the high half of the byte becomes 10, which is the hex
    // digit A.
    Sim().WithState([](auto& s) { s.clock.hour = 100; });  // sent as 0xA0
    PanelDateTime clock{};
    try {
        GetPanelDateTime(*library_, &clock);
        ADD_FAILURE() << "no error";
    } catch (const ProtocolError& error) {
        EXPECT_STREQ(error.what(), "'A0' is not a valid integer value");
    }
    // The session was given back before the error came up, so a caller that catches it finds the
    // connection idle.
    EXPECT_EQ(library_->ConnectionState(), kStateIdle);
}

TEST_P(QueriesTest, CloudDestinationSendsFifteenCharactersPaddingAShortText) {
    ASSERT_TRUE(SetupNUBODestination(*library_, "356938035643809"));
    EXPECT_EQ(Sim().StateCopy().cloudDestination, "356938035643809");
    ASSERT_TRUE(SetupNUBODestination(*library_, "12345"));
    const auto request = LastRequest('D', 'I');
    // Three leading bytes and 15 characters. The five digits fill bytes 3 to 7, and bytes 8 to 17
    // are zero padding.
    ASSERT_EQ(request.size(), 18u);
    EXPECT_EQ(std::string(request.begin() + 3, request.begin() + 8), "12345");
    EXPECT_TRUE(std::all_of(request.begin() + 8, request.end(), [](uint8_t b) { return b == 0; }));
}

TEST_P(QueriesTest, PartitionStatusBothWays) {
    Sim().WithState([](auto& s) {
        // The lowest bit is partition 1 and the first character, so 0x81 marks partitions 1 and 8.
        // The away half comes first; the stay half starts at index 10, after the two separators.
        s.awayArmed = 0x81;
        s.stayArmed = 0x02;
    });
    char status[PANEL_STATUS_RECORD_LENGTH + 1] = "xxxxxxxx##xxxxxxxx";
    ASSERT_TRUE(GetPanelStatus(*library_, status));
    EXPECT_STREQ(status, "10000001##01000000");

    // Partition 1 away-armed, partition 2 stay-armed.
    ASSERT_TRUE(SetPanelStatus(*library_, "10000000##01000000"));
    // This request takes the partitions marked in neither half: away 0x01 and stay 0x02 leave
    // 0xFC. That includes partition 8, armed until now, so away ends up as 0x01.
    EXPECT_EQ(LastRequest('A', 'a').at(3), 0xFC);
    EXPECT_EQ(LastRequest('A', 'S').at(3), 0x02);
    EXPECT_EQ(LastRequest('A', 'A').at(3), 0x01);
    const auto panel = Sim().StateCopy();
    EXPECT_EQ(panel.awayArmed, 0x01);
    EXPECT_EQ(panel.stayArmed, 0x02);
}

// A status read answers true when at least one of its exchanges came; what was not read keeps
// what the caller put there, so the caller can tell it apart.
TEST_P(QueriesTest, PartlyReadStatusWritesOnlyWhatCame) {
    Sim().WithState([](auto& s) {
        s.awayArmed = 0x0F;
        s.stayArmed = 0x01;
        s.tampered[0] = 0x03;
    });
    // Spoils a single reply. With it used up, the second call loses the away half instead and gets
    // the stay half.
    Sim().Faults().Add(FaultRule{"read-stay", FaultKind::BadCheck, 0, {}, 0, 1});
    char status[PANEL_STATUS_RECORD_LENGTH + 1] = "xxxxxxxx##xxxxxxxx";
    EXPECT_TRUE(GetPanelStatus(*library_, status));
    EXPECT_STREQ(status, "11110000##xxxxxxxx");
    Sim().Faults().Add(FaultRule{"read-away", FaultKind::BadCheck, 0, {}, 0, 1});
    std::strcpy(status, "xxxxxxxx##xxxxxxxx");
    EXPECT_TRUE(GetPanelStatus(*library_, status));
    EXPECT_STREQ(status, "xxxxxxxx##10000000");

    Sim().Faults().Add(FaultRule{"read-bypassed", FaultKind::Silence, 0, {}, 0, 1});
    Sim().Faults().Add(FaultRule{"read-violated", FaultKind::BadCheck, 0, {}, 0, 1});
    ShortenTimeouts();
    std::string zones(ZONE_STATUS_RECORD_LENGTH, 'x');
    EXPECT_TRUE(GetZoneStatus(*library_, zones.data()));
    // Bypassed zones sit at 20 to 83, violated at 90 to 153 and tampered at 160 to 223; these 70
    // characters take in the gap before 90. Only the tampered zones came, and 0x03 marks zones 1
    // and 2.
    EXPECT_EQ(zones.substr(20, 70), std::string(70, 'x'));
    EXPECT_EQ(zones.substr(90, 64), std::string(64, 'x'));
    EXPECT_EQ(zones.substr(160, 64), "11" + std::string(62, '0'));

    // Nothing came at all: false.
    Sim().Faults().Add(FaultRule{"*", FaultKind::Silence, 0, {}, 0, -1});
    std::strcpy(status, "xxxxxxxx##xxxxxxxx");
    EXPECT_FALSE(GetPanelStatus(*library_, status));
    EXPECT_STREQ(status, "xxxxxxxx##xxxxxxxx");
    EXPECT_FALSE(GetZoneStatus(*library_, zones.data()));
}

TEST_P(QueriesTest, ZoneStatusBothWays) {
    Sim().WithState([](auto& s) {
        s.bypassed = {0x01, 0, 0, 0, 0, 0, 0, 0x80};
        // A zone's number is byte * 8 + bit + 1. Byte 1, bit 1 is zone 10, so nine zeros precede
        // its mark; byte 7, bit 7 is zone 64.
        s.violated[1] = 0x02;
    });
    std::string zones(ZONE_STATUS_RECORD_LENGTH, 'x');
    ASSERT_TRUE(GetZoneStatus(*library_, zones.data()));
    EXPECT_EQ(zones.substr(20, 64), "1" + std::string(62, '0') + "1");
    EXPECT_EQ(zones.substr(90, 64), std::string(9, '0') + "1" + std::string(54, '0'));
    EXPECT_EQ(zones.substr(0, 20), std::string(20, 'x'));
    EXPECT_EQ(zones.substr(84, 6), std::string(6, 'x'));

    std::string set(ZONE_STATUS_RECORD_LENGTH, '0');
    set[20] = '1';       // zone 1
    set[20 + 63] = '1';  // zone 64
    ASSERT_TRUE(SetZoneStatus(*library_, set.c_str()));
    EXPECT_EQ(Sim().StateCopy().bypassed, (std::array<uint8_t, 8>{0x01, 0, 0, 0, 0, 0, 0, 0x80}));
}

// Runs each test above for both flavours. The function at the end makes the flavour's name the
// test's suffix, which must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Libraries, QueriesTest,
                         ::testing::Values(Flavour{"V90", kQorV90Variant, PanelModel::V90},
                                           Flavour{"M360", kQorM360Variant, PanelModel::M360}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::protocol
