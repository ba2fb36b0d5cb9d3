// The M350 status window's commands without the window, against a panel that takes what it is
// sent and reads it back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstring>
#include <functional>
#include <string>

#include "plugin/m350/m350statuscommands.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace corvane::plugin::m350 {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Return;

// Builds the string from an explicit length, so the slice needs no terminator: 0 and 16 give the
// panel text, 20 and 16 the zone text.
std::string Text(const M350StatusRecord& record, int from, int count) {
    return std::string(record.bytes.data() + from, std::size_t(count));
}

// The mock's default actions work on the members below, so what a command sends is what the next
// panel read returns, unless an EXPECT_CALL replaces the action.
class M350StatusCommandsTest : public ::testing::Test {
protected:
    M350StatusCommandsTest() {
        ON_CALL(protocol, GetPanelStatus(_)).WillByDefault(Invoke([this](char* out) {
            std::memcpy(out, panel.data(), 16);
            return uint8_t{1};
        }));
        // Both reads fill the same record, the panel text at 0 to 15 and the zone text at 20 to
        // 35.
        ON_CALL(protocol, GetZoneStatus(_)).WillByDefault(Invoke([this](char* out) {
            std::memcpy(out + 20, zones.data(), 16);
            return uint8_t{1};
        }));
        // The panel string takes the text even when accepts is false; a refusal shows in the
        // return value alone.
        ON_CALL(protocol, SetPanelStatus(_)).WillByDefault(Invoke([this](const char* text) {
            sent = text;
            panel = sent;
            return uint8_t(accepts ? 1 : 0);
        }));
        commands.SetProtocol(&protocol);
    }

    // Opens on the panel's state, as the window does.
    void Open() {
        M350StatusRecord read{};
        ASSERT_TRUE(commands.Read(read));
        commands.Take(read);
        // Restore sends the state remembered here, so this has to run before a test changes
        // anything.
        commands.RememberRestoreState(read);
    }

    // Zone n's bypass flag is at index 8 - n: zone 3 is index 5, zone 8 is index 0.
    std::string panel = "0000000000010100";
    std::string zones = "0000000100000001";
    std::string sent;
    bool accepts = true;
    QStringList errors;
    NiceMock<MockProtocolLayer> protocol;
    M350StatusCommands commands{[this](const QString& text) { errors << text; }};
};

TEST_F(M350StatusCommandsTest, EachCommandSendsTheChangedTextAndShowsWhatThePanelTook) {
    const struct {
        const char* name;
        std::function<bool(M350StatusCommands&)> command;
        const char* sent;
    } cases[] = {
        {"zone 3", [](auto& c) { return c.ToggleZone(3); }, "1000010000010100"},
        {"zone 8 back", [](auto& c) { return c.ToggleZone(8); }, "0000010000010100"},
        {"bypass all", [](auto& c) { return c.SetAllZones(true); }, "1111111100010100"},
        {"away arm", [](auto& c) { return c.AwayArm(); }, "1111111100010001"},
        {"disarm", [](auto& c) { return c.Disarm(); }, "1111111100010000"},
        {"restore", [](auto& c) { return c.Restore(); }, "1000000000010100"},
    };
    // The cases share one command object and run in order, each starting from the text the one
    // before left. Zone 8 starts bypassed, so its toggle clears index 0, and the last case comes
    // back to this text.
    panel = "1000000000010100";
    Open();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(test.command(commands));
        EXPECT_EQ(sent, test.sent);
        EXPECT_EQ(Text(commands.Record(), 0, 16), test.sent);
        EXPECT_EQ(Text(commands.Record(), 20, 16), zones);
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(M350StatusCommandsTest, ARefusalIsReportedAndAFailedReadKeepsTheRecord) {
    Open();
    accepts = false;
    // True although the panel refused: the refusal arrives through the error callback instead.
    EXPECT_TRUE(commands.Disarm());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0],
              "An error occurred and the panel status could not be updated, please try again.");

    const std::string before = Text(commands.Record(), 0, 36);
    // The panel read succeeds with this new text before the zone read fails, so a record taken
    // half-way would show ones.
    panel = "1111111111111111";
    EXPECT_CALL(protocol, GetZoneStatus(_)).WillOnce(Return(0));
    EXPECT_FALSE(commands.Refresh());
    EXPECT_EQ(Text(commands.Record(), 0, 36), before);

    M350Identity identity{};
    EXPECT_CALL(protocol, GetPanelID(_)).WillOnce(Return(0));
    EXPECT_FALSE(commands.ReadIdentity(identity));
    // The refused command gave the first message; the failed refresh and the failed identity read
    // add one between them.
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(M350StatusCommandsTest, WithoutALayerNothingIsSentOrReported) {
    ::testing::StrictMock<MockProtocolLayer> strict;
    M350StatusCommands alone([this](const QString& text) { errors << text; });
    M350StatusRecord read{};
    M350Identity identity{};
    EXPECT_FALSE(alone.Read(read));
    EXPECT_FALSE(alone.ToggleZone(1));
    EXPECT_FALSE(alone.SetAllZones(true));
    EXPECT_FALSE(alone.AwayArm());
    EXPECT_FALSE(alone.Restore());
    EXPECT_FALSE(alone.ReadIdentity(identity));
    alone.Send();
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
}  // namespace corvane::plugin::m350
