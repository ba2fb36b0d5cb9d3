// The M360 module's logic without a panel: the section table turned into blocks, the identity
// check, the codes of an image, the panel probe against a mocked protocol layer and the status
// record the arm and bypass commands send.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/m360/m360identity.h"
#include "plugin/m360/m360scan.h"
#include "plugin/m360/m360sections.h"
#include "plugin/m360/m360status.h"
#include "plugin/pages/kit/mseriespage.h"
#include "tests/plugin/fakeprotocollayer.h"
#include "tests/plugin/fakeselection.h"

namespace corvane::plugin::m360 {
namespace {

using ::testing::_;
using ::testing::NotNull;
using ::testing::Return;
using ::testing::StrEq;

// The keys are read from the section table itself, so a new section needs no change here. The
// std::set sorts them, which means the table's own order is lost.
std::set<QString> AllKeys() {
    std::set<QString> keys;
    for (const mseries::Section& section : Sections()) {
        keys.insert(QString::fromUtf16(section.key));
    }
    return keys;
}

// Builds a selection that knows each key of the table but has just `ticked` set, runs the transfer
// code and copies out the blocks in the order they were added. The tests compare vectors, so that
// order counts.
std::vector<AddressRange> Blocks(const std::set<QString>& ticked, bool partial) {
    FakeSelection selection(AllKeys(), ticked);
    AddressBlockList blocks;
    M360TransferRanges(selection, blocks, partial);
    return {blocks.begin(), blocks.end()};
}

TEST(M360SectionsTest, BlocksFollowTheTickedSectionsInTableOrder) {
    struct Case {
        const char* name;
        std::set<QString> ticked;
        bool partial;
        std::vector<AddressRange> expected;
    };
    // With `partial` false the empty tick set is ignored and one block spans the image. Every box
    // ticked with `partial` true must give that same single block, not one block per section. In
    // the timers case 600 comes before 538, so sorting the blocks by address would fail it.
    const std::vector<Case> cases = {
        {"full", {}, false, {{0, 701}}},
        {"every box ticked is the whole image", AllKeys(), true, {{0, 701}}},
        {"timers keep their unsorted order",
         {QStringLiteral("SystemTimers")},
         true,
         {{146, 149}, {600, 604}, {538, 542}}},
        {"two keys in key order",
         {QStringLiteral("GlobalReportCodes"), QStringLiteral("GlobalSystemOptions")},
         true,
         {{9, 22}, {150, 151}, {80, 85}, {102, 133}}},
        {"codes", {QStringLiteral("SystemSecurityCodes")}, true, {{136, 140}, {604, 608}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Blocks(c.ticked, c.partial), c.expected) << c.name;
    }
}

TEST(M360SectionsTest, NothingTickedIsRefusedBeforeAnyBlock) {
    FakeSelection selection(AllKeys(), {});
    // Declared outside the try so that it can still be inspected after the throw, to show that no
    // block was added first.
    AddressBlockList blocks;
    try {
        M360TransferRanges(selection, blocks, true);
        FAIL() << "no error";
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), mseries::kNothingTickedText);
    }
    EXPECT_TRUE(blocks.empty());
}

TEST(M360SectionsTest, EverySectionLiesInTheImageAndEachPageCarriesItsBoxes) {
    int boxes = 0;
    for (PageKind page : {PageKind::SystemConfiguration, PageKind::Zones, PageKind::Outputs,
                          PageKind::Users, PageKind::ReportCodes, PageKind::Communications}) {
        // A section whose page is not one of these six would be counted nowhere, and the sum would
        // fall short of the table's size.
        boxes += int(mseries::SectionsOf(Sections(), page).size());
    }
    EXPECT_EQ(boxes, int(Sections().size()));
    for (const mseries::Section& section : Sections()) {
        for (const mseries::LocationRange& range : section.ranges) {
            // `first` may equal `last`, so a one-byte range is valid. `last` is itself an address
            // in the image, hence the strict comparison with kImageLength below.
            EXPECT_LE(range.first, range.last);
            EXPECT_LT(range.last, kImageLength);
        }
    }
}

// Puts two separate strings into the one `text` buffer. The record is zeroed first, so an empty
// argument leaves an empty field.
PanelIdentity Identity(const char* hardware, const char* version) {
    PanelIdentity identity{};
    std::strcpy(identity.text, hardware);
    // The hardware text has to end before this offset, because the version is copied second and
    // would overwrite its tail and terminator.
    std::strcpy(identity.text + PANEL_IDENTITY_VERSION_OFFSET, version);
    return identity;
}

TEST(M360IdentityTest, AcceptsOnlyA1xxM360) {
    struct Case {
        const char* hardware;
        const char* version;
        const char* caption;  // empty: accepted
    };
    // An empty field counts as a failed read, whichever of the two it is. The hardware text must
    // have the right length as well as the right start: "100" and "10001" are both refused. The
    // version is looser, since "1", "1.5" and "1.00" all pass while "2.00" does not.
    const Case cases[] = {
        {"1000", "1.00", ""},
        {"1000", "1.5", ""},
        {"1000", "1", ""},
        {"", "1.00", "Get panel ID Failed"},
        {"1000", "", "Get panel ID Failed"},
        {"100", "1.00", "Incompatible panel type."},
        {"10001", "1.00", "Incompatible panel type."},
        {"1000", "2.00", "Incompatible panel version."},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckIdentity(Identity(c.hardware, c.version));
        if (std::string(c.caption).empty()) {
            EXPECT_FALSE(refusal) << c.hardware << " " << c.version;
        } else {
            // ASSERT stops the test here, because the next line dereferences the refusal.
            ASSERT_TRUE(refusal) << c.hardware << " " << c.version;
            EXPECT_EQ(refusal->caption, QString::fromLatin1(c.caption));
        }
    }
    // The "version" quoted in this message is the hardware text, 3000, and not the version field,
    // 1.00.
    EXPECT_TRUE(CheckIdentity(Identity("3000", "1.00"))
                    ->message.contains(QStringLiteral("identified itself as version 3000.")));
}

// The installer digits are read straight from 136 to 139. The download digits are stored with each
// pair swapped and are read in the order 605, 604, 607, 606, so the bytes 5, 6, 7, 8 come out as
// 6587.
TEST(M360IdentityTest, CodesComeInTheirFixedDigitOrder) {
    std::vector<uint8_t> image(kImageLength, 0);
    const uint8_t installer[] = {1, 2, 3, 4};
    const uint8_t download[] = {5, 6, 7, 8};
    std::memcpy(image.data() + 136, installer, 4);
    std::memcpy(image.data() + 604, download, 4);
    // Five zeroed characters for four digits: PanelCodes writes no terminator, so the fifth has to
    // be zero beforehand.
    char installerOut[5] = {};
    char downloadOut[5] = {};
    PanelCodes(image.data(), kImageLength, installerOut, downloadOut);
    EXPECT_STREQ(installerOut, "1234");
    EXPECT_STREQ(downloadOut, "6587");

    // A byte above 9 takes more characters; only four are written, and no terminator.
    image[605] = 12;
    // The text builds up as "12" from 605, "5" from 604 and "8" from 607, and is then full, so the
    // 7 at 606 is dropped. The fifth x shows that nothing was written past the fourth character,
    // and the final 0 ends the string for the comparison.
    char wide[6] = {'x', 'x', 'x', 'x', 'x', 0};
    PanelCodes(image.data(), kImageLength, installerOut, wide);
    EXPECT_STREQ(wide, "1258x");
}

TEST(M360IdentityTest, AShortImageIsNotReadPastItsEnd) {
    // A host image that ends before the download code: those digits read as 0.
    std::vector<uint8_t> image(600, 7);
    char installerOut[5] = {};
    char downloadOut[5] = {};
    // With a length of 600 the installer digits at 136 to 139 are inside the image and read as 7,
    // while 604 to 607 are outside it.
    PanelCodes(image.data(), uint32_t(image.size()), installerOut, downloadOut);
    EXPECT_STREQ(installerOut, "7777");
    EXPECT_STREQ(downloadOut, "0000");
}

// Gives each scan a mocked protocol layer, a manual clock and two codes of different lengths, 4
// and 6 digits, so that swapping, padding or cutting them would show in the Authenticate
// arguments.
class M360ScanTest : public ::testing::Test {
protected:
    PanelConnectionParams Modem() {
        PanelConnectionParams params{};
        params.directLink = 0;
        return params;
    }

    MockProtocolLayer protocol_;
    platform::ManualClock clock_;
    char codeA_[8] = "1234";
    char codeB_[8] = "567890";
};

TEST_F(M360ScanTest, ADirectLinkIsNotScanned) {
    PanelConnectionParams params = Modem();
    params.directLink = 1;
    EXPECT_CALL(protocol_, ConnectPanel(_)).Times(0);
    // The -1 is returned without a connection attempt.
    EXPECT_EQ(ScanForPanel(params, codeA_, codeB_, protocol_, clock_), -1);
    EXPECT_STREQ(codeA_, "1234");
}

// The M360's Authenticate export passes the codes as held, so its scan does too.
TEST_F(M360ScanTest, AuthenticatesTheCodesAsItsConnectDoesWithAHandleAndClosesTheLink) {
    const PanelConnectionParams params = Modem();
    ::testing::InSequence order;
    // Matching on the address means that the scan must hand on the caller's own parameters, not a
    // copy.
    EXPECT_CALL(protocol_, ConnectPanel(&params)).WillOnce(Return(PANEL_CONNECT_OK));
    // The order is reversed here: the scan's second code is the first argument of Authenticate.
    EXPECT_CALL(protocol_, Authenticate(StrEq("567890"), StrEq("1234"), NotNull()))
        .WillOnce(Return(PANEL_AUTH_ACCEPTED));
    EXPECT_CALL(protocol_, DisconnectPanel(1)).WillOnce(Return(1));
    EXPECT_EQ(ScanForPanel(params, codeA_, codeB_, protocol_, clock_), PANEL_AUTH_ACCEPTED);
    // The caller's texts stay as they were.
    EXPECT_STREQ(codeA_, "1234");
    EXPECT_STREQ(codeB_, "567890");
}

TEST_F(M360ScanTest, AFailedConnectIsNotAuthenticatedOver) {
    const PanelConnectionParams params = Modem();
    EXPECT_CALL(protocol_, ConnectPanel(_)).WillOnce(Return(PANEL_CONNECT_PORT_FAILED));
    EXPECT_CALL(protocol_, Authenticate(_, _, _)).Times(0);
    // The result is an authentication code even though Authenticate was not reached: a failed
    // connect is reported as no reply.
    EXPECT_EQ(ScanForPanel(params, codeA_, codeB_, protocol_, clock_), PANEL_AUTH_NO_REPLY);
}

TEST_F(M360ScanTest, ARefusalStillClosesTheLink) {
    const PanelConnectionParams params = Modem();
    EXPECT_CALL(protocol_, ConnectPanel(_)).WillOnce(Return(PANEL_CONNECT_OK));
    EXPECT_CALL(protocol_, Authenticate(_, _, _)).WillOnce(Return(PANEL_AUTH_REFUSED));
    // The link was opened, so it must be closed on a refusal too, and the refusal must still be
    // what the scan returns.
    EXPECT_CALL(protocol_, DisconnectPanel(1)).WillOnce(Return(1));
    EXPECT_EQ(ScanForPanel(params, codeA_, codeB_, protocol_, clock_), PANEL_AUTH_REFUSED);
}

// Builds a record whose flags are all off except the first away and stay flags.
PanelStatusRecord Record(char away, char stay) {
    PanelStatusRecord record;
    // The flags are the characters '0' and '1', so the fill is the character '0' and not a zero
    // byte.
    std::memset(record.Bytes(), '0', sizeof record);
    record.away[0] = away;
    record.stay[0] = stay;
    return record;
}

TEST(M360StatusTest, ArmStateShowsBothFlagsAndDisarmedOnlyWithoutThem) {
    struct Case {
        char away, stay;
        bool disarmed, stayArmed, awayArmed;
    };
    // Away and stay are reported independently, so with both flags set both show as armed.
    const Case cases[] = {{'1', '1', false, true, true},
                          {'0', '0', true, false, false},
                          {'1', '0', false, false, true},
                          {'0', '1', false, true, false}};
    for (const Case& c : cases) {
        const ArmView view = ArmStateOf(Record(c.away, c.stay));
        EXPECT_EQ(view.disarmed, c.disarmed) << c.away << c.stay;
        EXPECT_EQ(view.stayArmed, c.stayArmed) << c.away << c.stay;
        EXPECT_EQ(view.awayArmed, c.awayArmed) << c.away << c.stay;
    }
}

TEST(M360StatusTest, CommandsChangeOnlyTheirBytes) {
    PanelStatusRecord record = Record('0', '1');
    record.away[3] = '1';     // partition 4, never shown
    record.bypass[20] = '1';  // zone 21, never shown
    record.bypass[2] = '1';   // zone 3 bypassed
    // Copied after the flags for partition 4 and zone 21 are set, so the memcmp calls below also
    // prove that the commands leave those alone.
    PanelStatusRecord expected = record;

    // Arming one way clears the other flag: the record goes from stay to away in a single command.
    ApplyArmCommand(record, ArmCommand::AwayArm);
    expected.away[0] = '1';
    expected.stay[0] = '0';
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);

    // Zones are numbered from 1 and the array from 0, so zone 3 is bypass[2]. The toggle is tried
    // both ways: zone 3 goes from '1' to '0' and zone 5 from '0' to '1'.
    ToggleZoneBypass(record, 3);
    expected.bypass[2] = '0';
    ToggleZoneBypass(record, 5);
    expected.bypass[4] = '1';
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);

    ApplyArmCommand(record, ArmCommand::Disarm);
    EXPECT_EQ(record.away[0], '0');
    EXPECT_EQ(record.stay[0], '0');
    ApplyArmCommand(record, ArmCommand::StayArm);
    EXPECT_EQ(record.away[0], '0');
    EXPECT_EQ(record.stay[0], '1');
}

// The text up to and including the first dash is kept, then a space and the item are added, so
// "A-B-C" gives "A- Zone 3". Without a dash nothing of the caption is kept, which leaves the item
// with its leading space.
TEST(M360CaptionTest, TheItemReplacesWhatFollowsTheFirstDash) {
    const struct {
        const char* caption;
        const char* expected;
    } cases[] = {
        {"Zone Properties - Zone 1", "Zone Properties - Zone 3"},
        {"A-B-C", "A- Zone 3"},
        {"Zone Properties", " Zone 3"},
        {"", " Zone 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pages::CaptionAfterDash(QString::fromLatin1(c.caption), QStringLiteral("Zone 3")),
                  QString::fromLatin1(c.expected))
            << c.caption;
    }
}

}  // namespace
}  // namespace corvane::plugin::m360
