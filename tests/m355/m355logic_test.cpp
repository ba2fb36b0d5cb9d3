// The M355 plug-in's logic without a panel: the image forms, the byte blocks of its sections, the
// identity's version, the panel codes and the status window's commands against a mock library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355identity.h"
#include "plugin/m355/m355scan.h"
#include "plugin/m355/m355statuscommands.h"
#include "plugin/m355/m355transfers.h"
#include "plugin/pages/mseries/m35xsections.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace corvane::plugin::m355 {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

// Feeds the M355 logic small hand-made inputs and compares the exact bytes, texts and return codes
// that come out. The conversion, section, version and code tests call plain functions. Where a
// panel has to answer, a mocked protocol layer does so: in the status tests its default actions
// keep a model of the panel, so a command's send changes what the next read gives back. The arm
// check and the scan make a new mock for each table row, so one row's expectations do not reach
// the next.
TEST(M355ImageTest, ValuesBecomeUpperCaseDigitsAndDigitsOfEitherCaseBecomeValues) {
    // A value above 15 has two hexadecimal digits and the first of them is what is written: 0x2A
    // gives '2', not 'A', and 0xFF gives 'F'.
    const std::vector<uint8_t> values = {0, 9, 10, 15, 0x2A, 0xFF};
    std::vector<uint8_t> digits(values.size());
    ValuesToHexDigits(values.data(), digits.data(), uint32_t(values.size()));
    EXPECT_EQ(std::string(digits.begin(), digits.end()), "09AF2F");

    // The length 8 is given because the text has a NUL inside; built from the literal alone it
    // would end after "09AFaf". NUL and 'z' are no hexadecimal digits and both become 0.
    const std::string text("09AFaf\0z", 8);
    std::vector<uint8_t> back(text.size());
    HexDigitsToValues(reinterpret_cast<const uint8_t*>(text.data()), back.data(),
                      uint32_t(text.size()));
    EXPECT_EQ(back, (std::vector<uint8_t>{0, 9, 10, 15, 10, 15, 0, 0}));
}

class TickedSections : public IPartialSelection {
public:
    explicit TickedSections(std::set<QString> ticked, bool all = false)
        : ticked_(std::move(ticked)), all_(all) {}
    bool IsChecked(QStringView key) const override { return ticked_.count(key.toString()) != 0; }
    int32_t CountChecked() const override { return int32_t(ticked_.size()); }
    bool AllChecked() const override { return all_; }

private:
    std::set<QString> ticked_;
    bool all_;
};

struct BlockCase {
    const char* name;
    std::set<QString> ticked;
    bool partial;
    bool all;
    // Half-open byte ranges, first byte and the byte past the last: {0, 130} is the whole image,
    // 260 locations at two to a byte.
    AddressBlockList bytes;
};

TEST(M355SectionsTest, LocationBlocksBecomeTheBytesThatHoldThem) {
    // The byte of a location is its number halved. The codes row shows it: the installer code's
    // locations 136 to 139 are bytes 68 and 69, so {68, 70}, and the download code's 256 to 259
    // are bytes 128 and 129, so {128, 130}. A transfer that is not partial, and a partial one with
    // all true, give one block over the whole image.
    const BlockCase cases[] = {
        {"full", {}, false, false, {{0, 130}}},
        {"every box ticked", {"ZoneTimers"}, true, true, {{0, 130}}},
        {"global options", {"GlobalSystemOptions"}, true, false, {{4, 11}, {75, 76}}},
        {"codes", {"SystemSecurityCodes"}, true, false, {{68, 70}, {128, 130}}},
        {"user codes", {"UserCodeConfig"}, true, false, {{98, 128}}},
        {"trouble and timers, table order, not merged",
         {"SystemTimers", "TroubleDisplay"},
         true,
         false,
         {{72, 73}, {74, 75}, {73, 75}, {94, 98}}},
    };
    for (const BlockCase& c : cases) {
        AddressBlockList blocks;
        mseries::M35xTransferRanges(TickedSections(c.ticked, c.all), blocks, kLocationsPerByte,
                                    c.partial);
        // The lists must agree in order as well as content. The last row's {74, 75} lies inside
        // {73, 75} and still has its own block, so a caller has to cope with overlapping and
        // unsorted blocks.
        EXPECT_EQ(blocks, c.bytes) << c.name;
    }
}

TEST(M355SectionsTest, APartialTransferWithNothingTickedFailsWithItsText) {
    AddressBlockList blocks;
    try {
        mseries::M35xTransferRanges(TickedSections({}), blocks, kLocationsPerByte, true);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(),
                     "No partial transfer check boxes have been ticked. Please tick one and try "
                     "again.");
    }
    // The error comes before a block is added, so the caller's list is as it was.
    EXPECT_TRUE(blocks.empty());
}

TEST(M355IdentityTest, TheVersionIsReadWithinTheRecordAndComparedAsANumber) {
    PanelIdentity identity{};
    std::memset(identity.text, 'x', sizeof(identity.text));  // no NUL anywhere
    std::memcpy(identity.text + 25, "1.02345", 7);
    // The record ends without a terminator, so the reader has to stop by length; the text starts
    // at offset 25 and the 'x' before it must not appear.
    EXPECT_EQ(VersionText(identity), QStringLiteral("1.02345"));

    common::FormatSettings point;
    point.DecimalSeparator = QLatin1Char('.');
    // Numbers decide, not texts: "1.020" equals 1.02 though it is longer. Text that is no number
    // gives nullopt, which is kept apart from false, another version.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"1.02", true}, {"1.020", true}, {"1.01", false}, {"0.10", false}, {"abc", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(IsFirmware102(QString::fromLatin1(text), point), expected) << text;
    }
}

TEST(M355CodesTest, CodesAreTheUpperCaseDigitsOfTheirLocationsWithoutTerminator) {
    std::vector<uint8_t> image(260, 0);
    const uint8_t installer[] = {1, 10, 15, 0};
    const uint8_t download[] = {12, 3, 4, 11};
    std::memcpy(image.data() + 136, installer, 4);
    std::memcpy(image.data() + 256, download, 4);
    // Seven 'z' and the literal's own NUL fill the buffer. Four characters are overwritten and the
    // 'z' after them stay, which shows that no terminator is written: a caller has to provide its
    // own.
    char installerOut[8] = "zzzzzzz";
    char downloadOut[8] = "zzzzzzz";
    GetPanelCodes(installerOut, downloadOut, image.data(), uint32_t(image.size()));
    EXPECT_STREQ(installerOut, "1AF0zzz");
    EXPECT_STREQ(downloadOut, "C34Bzzz");
    // A host image shorter than the codes' locations reads as zeros there.
    GetPanelCodes(installerOut, downloadOut, image.data(), 200);
    // The vector still holds {12, 3, 4, 11} at location 256, so "0000" shows that the length of
    // 200 was honoured.
    EXPECT_STREQ(downloadOut, "0000zzz");
}

// The records the mock library was sent, and what it reports back.
class M355StatusCommandsTest : public ::testing::Test {
protected:
    // The setters get the same record layout but each takes its own part: bytes 0 and 1 are the
    // arm state, the zone characters follow from byte 2. sent_ keeps the whole record, while
    // panel_ changes just in the part the call is for. The getters split the record in the same
    // way, so a full status takes both.
    void SetUp() override {
        ON_CALL(library_, SetPanelStatus(_)).WillByDefault(Invoke([this](const char* bytes) {
            std::memcpy(&panel_, bytes, 2);
            sent_.push_back(Copy(bytes));
            return uint8_t{1};
        }));
        ON_CALL(library_, SetZoneStatus(_)).WillByDefault(Invoke([this](const char* bytes) {
            std::memcpy(panel_.zones, bytes + 2, sizeof(panel_.zones));
            sent_.push_back(Copy(bytes));
            return uint8_t{1};
        }));
        ON_CALL(library_, GetPanelStatus(_)).WillByDefault(Invoke([this](char* bytes) {
            std::memcpy(bytes, &panel_, 2);
            return uint8_t{1};
        }));
        ON_CALL(library_, GetZoneStatus(_)).WillByDefault(Invoke([this](char* bytes) {
            std::memcpy(bytes + 2, panel_.zones, sizeof(panel_.zones));
            return uint8_t{1};
        }));
    }

    static PanelStatusM355 Copy(const char* bytes) {
        PanelStatusM355 status;
        std::memcpy(&status, bytes, sizeof(status));
        return status;
    }

    static std::string Zones(const PanelStatusM355& status) {
        // The zone array has no terminator, so its size sets the length. Zone 8 comes first and
        // zone 1 last: zone k is at index 8 - k.
        return std::string(status.zones, sizeof(status.zones));
    }

    ::testing::NiceMock<MockProtocolLayer> library_;
    PanelStatusM355 panel_ = FreshStatus();
    std::vector<PanelStatusM355> sent_;
    std::vector<QString> errors_;
    // Declared last because it takes library_'s address and its callback writes to errors_;
    // members are destroyed in reverse order, so both are still there while it exists.
    M355StatusCommands commands_{&library_,
                                 [this](const QString& text) { errors_.push_back(text); }};
};

TEST_F(M355StatusCommandsTest, AZoneCommandSendsItsCharacterAmongThoseLastShown) {
    PanelStatusM355 shown = FreshStatus();
    ZoneCharacter(shown, 1) = '1';
    ZoneCharacter(shown, 8) = '1';
    EXPECT_EQ(Zones(shown), "10000001");
    panel_ = shown;
    commands_.TakeShown(shown);
    commands_.ToggleZone(3);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(Zones(sent_[0]), "10000101");  // zone 3 is byte 7 of the record
    EXPECT_TRUE(IsBypassed(commands_.Current(), 3));
    commands_.ToggleZone(1);
    // Zone 1 was bypassed, so the toggle clears it, and zone 3 stays set because the first
    // command's result has become the current status.
    EXPECT_EQ(Zones(sent_[1]), "10000100");
}

TEST_F(M355StatusCommandsTest, ArmingFromTheShownArmedStateDisarmsFirst) {
    panel_.stayArmed = 1;
    PanelStatusM355 shown = FreshStatus();
    ASSERT_TRUE(commands_.ReadQuietly(shown));
    commands_.TakeShown(shown);
    commands_.Arm(true);
    // One call sends two records: the first clears both arm flags, the second sets the new one, so
    // stay goes to away by way of disarmed.
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[0].awayArmed + sent_[0].stayArmed, 0);
    EXPECT_EQ(sent_[1].awayArmed, 1);
    EXPECT_EQ(sent_[1].stayArmed, 0);
    EXPECT_EQ(panel_.awayArmed, 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(M355StatusCommandsTest, RestoreSendsTheOpeningBypassMapOnlyWhenThePanelWasDisarmed) {
    for (const bool armedAtOpening : {true, false}) {
        sent_.clear();
        PanelStatusM355 opening = FreshStatus();
        opening.awayArmed = armedAtOpening ? 1 : 0;
        ZoneCharacter(opening, 2) = '1';
        commands_.SetOpening(opening);
        commands_.TakeShown(FreshStatus());
        commands_.Restore();
        // Disarm, un-bypass all, the opening arm state, and the map only when it was disarmed.
        ASSERT_EQ(sent_.size(), armedAtOpening ? 3u : 4u) << armedAtOpening;
        EXPECT_EQ(Zones(sent_[1]), "00000000");
        EXPECT_EQ(sent_[2].awayArmed, opening.awayArmed);
        EXPECT_EQ(Zones(panel_), armedAtOpening ? "00000000" : "00000010");  // zone 2
        // The opening record follows the panel. When it was armed at opening the map is not sent,
        // so the '1' for zone 2 is dropped from the opening record too.
        EXPECT_EQ(Zones(commands_.Opening()), Zones(panel_));
    }
}

TEST_F(M355StatusCommandsTest, AFailedSendIsReportedAndThePanelIsStillReadBack) {
    // WillOnce replaces the default action for this call, so panel_ is not changed and zone 5
    // stays bypassed in it.
    EXPECT_CALL(library_, SetZoneStatus(_)).WillOnce(Return(uint8_t{0}));
    ZoneCharacter(panel_, 5) = '1';
    commands_.SetAllZones(false);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0],
              "An error occurred and the panel status could not be updated, please try again.");
    // What the panel reports wins over what was asked.
    EXPECT_TRUE(IsBypassed(commands_.Current(), 5));

    // Set up only now, since the read back above had to succeed through the default action.
    EXPECT_CALL(library_, GetZoneStatus(_)).WillOnce(Return(uint8_t{0}));
    commands_.ReadFresh();
    EXPECT_EQ(errors_.back(),
              "An error occurred and the zone status could not be retrieved, please try again.");
}

TEST(M355StatusTest, AFirmware100PanelShowsItsVersionAs100) {
    EXPECT_EQ(ShownVersion(QStringLiteral("0.10")), QStringLiteral("1.00"));
    EXPECT_EQ(ShownVersion(QStringLiteral("1.02")), QStringLiteral("1.02"));
}

TEST(M355ArmCheckTest, AnArmedPanelRefusesEveryTransferAnUnreadOneOnlyAWrite) {
    struct Case {
        uint8_t read;  // GetPanelStatus answer
        uint8_t away;
        uint8_t stay;
        bool sending;
        bool refused;
        const char* caption;  // of the box shown, "" for none
    };
    // The last two rows both have a failed status read: receiving goes on without a box, while
    // sending is refused under a caption of its own.
    const Case cases[] = {
        {1, 0, 0, true, false, ""},
        {1, 1, 0, false, true, "Panel Armed"},
        {1, 0, 1, true, true, "Panel Armed"},
        {0, 0, 0, false, false, ""},
        {0, 0, 0, true, true, "Panel Status"},
    };
    for (const Case& c : cases) {
        ::testing::NiceMock<MockProtocolLayer> library;
        EXPECT_CALL(library, GetPanelStatus(_)).WillOnce(Invoke([&c](char* bytes) {
            bytes[0] = char(c.away);
            bytes[1] = char(c.stay);
            return c.read;
        }));
        testkit::MessageBoxRecorder boxes;
        EXPECT_EQ(RefuseIfPanelArmed(library, c.sending), c.refused);
        const auto shown = boxes.Boxes();
        EXPECT_EQ(shown.empty() ? QString() : shown.back().caption, QString::fromLatin1(c.caption));
    }
}

TEST(M355ScanTest, ProbesADirectLinkAndRefusesAnotherFirmwareClosingTheLinkEachTime) {
    struct Case {
        const char* name;
        uint8_t direct;
        int32_t login;
        const char* version;  // null: the identity read fails
        int32_t expected;
    };
    // The scan gives -1 without a direct link or for another firmware, while a failed login gives
    // back the login's own code. An identity that cannot be read is not held against the panel:
    // the result is 0, as for a matching version.
    const Case cases[] = {
        {"modem", 0, PANEL_AUTH_ACCEPTED, "1.02", -1},
        {"1.02", 1, PANEL_AUTH_ACCEPTED, "1.02", 0},
        {"1.020", 1, PANEL_AUTH_ACCEPTED, "1.020", 0},
        {"firmware 1.00", 1, PANEL_AUTH_ACCEPTED, "0.10", -1},
        {"no identity", 1, PANEL_AUTH_ACCEPTED, nullptr, 0},
        {"wrong codes", 1, PANEL_AUTH_REFUSED, "1.02", PANEL_AUTH_REFUSED},
    };
    for (const Case& c : cases) {
        ::testing::NiceMock<MockProtocolLayer> library;
        platform::ManualClock clock;
        std::string codes;
        ON_CALL(library, ConnectPanel(_)).WillByDefault(Return(PANEL_CONNECT_OK));
        ON_CALL(library, Authenticate(_, _, _))
            .WillByDefault(Invoke([&](const char* b, const char* a, KeepAliveHandle**) {
                // Authenticate gets codeB first and then codeA, each with its characters reversed:
                // "567" and "1234" arrive as "765" and "4321". The reversal is done in a copy, as
                // the check of codeA below shows.
                codes = std::string(b) + "," + a;
                return c.login;
            }));
        ON_CALL(library, GetPanelID(_)).WillByDefault(Invoke([&](char* identity) {
            if (c.version == nullptr) {
                return uint8_t{0};
            }
            std::strcpy(identity + 25, c.version);
            return uint8_t{1};
        }));
        // A direct link is closed once whatever the outcome, also after refused codes or another
        // firmware; the modem row must not close one.
        EXPECT_CALL(library, DisconnectPanel(1)).Times(c.direct != 0 ? 1 : 0);
        PanelConnectionParams params{};
        params.directLink = c.direct;
        char codeA[8] = "1234";
        char codeB[8] = "567";
        EXPECT_EQ(ScanForPanel(params, codeA, codeB, library, clock), c.expected) << c.name;
        EXPECT_EQ(codes, c.direct != 0 ? "765,4321" : "") << c.name;
        EXPECT_STREQ(codeA, "1234");
        ::testing::Mock::VerifyAndClearExpectations(&library);
    }
}

}  // namespace
}  // namespace corvane::plugin::m355
