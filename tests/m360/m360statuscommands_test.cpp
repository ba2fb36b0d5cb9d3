// The M360 status window's commands without the window, against a fake panel.
#include "plugin/m360/m360statuscommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/pluginwindows/fakepanel.h"

namespace corvane::plugin::m360 {
namespace {

using Calls = std::vector<std::string>;

// The flags are characters, so '0' means read and off for the 8 partitions and 64 zones. Fields
// not filled here stay zero from the value initialisation.
PanelStatusRecord ReadRecord() {
    PanelStatusRecord record{};
    std::memset(record.away, '0', 8);
    std::memset(record.stay, '0', 8);
    std::memset(record.bypass, '0', 64);
    std::memset(record.violated, '0', 64);
    std::memset(record.tamper, '0', 64);
    return record;
}

class M360StatusCommandsTest : public ::testing::Test {
protected:
    M360StatusCommandsTest() { commands.SetProtocol(&panel); }

    // Declared before commands, which keeps a pointer to the panel and a callback that writes to
    // steps; both therefore outlive it.
    FakePanel panel;
    std::vector<StatusStep> steps;
    M360StatusCommands commands{[this](StatusStep step) { steps.push_back(step); }};
};

// Runs each command on a new panel and compares the complete list of calls and progress steps, so
// an extra or missing exchange fails as well as a wrong one.
TEST_F(M360StatusCommandsTest, EachCommandSendsItsChangeAndReadsThePanelBack) {
    const auto read = Calls{"GetPanelStatus", "GetZoneStatus"};
    const std::vector<StatusStep> readSteps = {StatusStep::Retrieving, StatusStep::Ready,
                                               StatusStep::Retrieving, StatusStep::Ready};
    struct Case {
        const char* name;
        std::function<void(M360StatusCommands&)> command;
        Calls calls;
        // How many times the panel's status is read after the send. A single zone's toggle reads
        // it twice, the other sending commands once.
        int readBacks;
        std::function<bool(const FakePanel&)> panelAfter;
    };
    const Case cases[] = {
        {"away arm",
         [](auto& c) { c.Arm(ArmCommand::AwayArm); },
         {"SetPanelStatus"},
         1,
         [](const FakePanel& p) { return p.arm[0] == 2 && p.arm[1] == 0; }},
        {"stay arm",
         [](auto& c) { c.Arm(ArmCommand::StayArm); },
         {"SetPanelStatus"},
         1,
         [](const FakePanel& p) { return p.arm[0] == 1; }},
        {"zone 3",
         [](auto& c) { c.ToggleZone(3); },
         {"SetZoneStatus"},
         2,
         [](const FakePanel& p) { return p.bypassed[2] && !p.bypassed[1]; }},
        {"bypass all",
         [](auto& c) { c.SetAllZones(true); },
         {"SetZoneStatus"},
         1,
         [](const FakePanel& p) { return p.bypassed[0] && p.bypassed[63]; }},
        {"zone 9 is no M360 zone",
         [](auto& c) { c.ToggleZone(9); },
         {},
         0,
         [](const FakePanel& p) { return !p.bypassed[8]; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Assigning keeps the object's address, so the pointer given to commands stays valid.
        panel = FakePanel{};
        commands.Open(ReadRecord());
        // Cleared after Open so that only the steps of the command itself are compared.
        steps.clear();
        test.command(commands);
        Calls expected = test.calls;
        std::vector<StatusStep> expectedSteps;
        if (!test.calls.empty()) {
            expectedSteps.push_back(StatusStep::Sending);
        }
        for (int n = 0; n < test.readBacks; ++n) {
            // For zone 3 this gives SetZoneStatus followed by two pairs of reads, five calls in
            // all, and nine steps: Sending and then two groups of four.
            expected.insert(expected.end(), read.begin(), read.end());
            expectedSteps.insert(expectedSteps.end(), readSteps.begin(), readSteps.end());
        }
        EXPECT_EQ(panel.calls, expected);
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_TRUE(test.panelAfter(panel));
    }
    // What the panel answered is the current record.
    panel = FakePanel{};
    // Set directly on the panel, so only a real read by Refresh can bring it into the current
    // record.
    panel.arm[0] = 2;
    commands.Refresh();
    EXPECT_EQ(commands.Current().away[0], '1');
}

// A part marked as not read at opening has no known earlier state, so Restore leaves that part of
// the panel alone.
TEST_F(M360StatusCommandsTest, RestoreSendsBackOnlyThePartsReadAtOpening) {
    PanelStatusRecord both = ReadRecord();
    both.stay[0] = '1';
    both.bypass[4] = '1';
    PanelStatusRecord partitionsOnly = both;
    MarkZonesNotRead(partitionsOnly);
    PanelStatusRecord bypassOnly = both;
    MarkPartitionsNotRead(bypassOnly);
    const struct {
        const char* name;
        const PanelStatusRecord* opening;
        Calls sends;
    } cases[] = {
        {"both read", &both, {"SetPanelStatus", "SetZoneStatus"}},
        {"zones not read", &partitionsOnly, {"SetPanelStatus"}},
        {"partitions not read", &bypassOnly, {"SetZoneStatus"}},
        {"never opened", nullptr, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        panel = FakePanel{};
        // A new object for each case, so that no opening record is carried over from the case
        // before.
        M360StatusCommands fresh([](StatusStep) {});
        fresh.SetProtocol(&panel);
        if (test.opening != nullptr) {
            fresh.Open(*test.opening);
        }
        fresh.Arm(ArmCommand::AwayArm);
        // Drops the calls made by Arm, leaving only those of Restore.
        panel.calls.clear();
        fresh.Restore();
        Calls sends;
        for (const std::string& call : panel.calls) {
            // A match at position 0 is a prefix test; it keeps the sends and leaves out the reads
            // that follow them.
            if (call.rfind("Set", 0) == 0) {
                sends.push_back(call);
            }
        }
        EXPECT_EQ(sends, test.sends);
    }
    EXPECT_EQ(panel.arm[0], 2);  // the last case restored nothing
    // Away arming sets arm[0] to 2, and Restore brings back the opening record's stay arm, 1, and
    // the bypass of zone 5, held at index 4.
    commands.Open(both);
    commands.Arm(ArmCommand::AwayArm);
    commands.Restore();
    EXPECT_EQ(panel.arm[0], 1);
    EXPECT_TRUE(panel.bypassed[4]);
}

// With no protocol set, commands still change the current record, and reading the identity answers
// false.
TEST_F(M360StatusCommandsTest, WithoutALayerNothingIsExchanged) {
    commands.SetProtocol(nullptr);
    commands.Open(ReadRecord());
    commands.Arm(ArmCommand::StayArm);
    commands.SetAllZones(true);
    PanelIdentity identity{};
    EXPECT_FALSE(commands.ReadIdentity(identity));
    EXPECT_TRUE(panel.calls.empty());
    // The window still shows the change asked for.
    EXPECT_EQ(commands.Current().stay[0], '1');
}

}  // namespace
}  // namespace corvane::plugin::m360
