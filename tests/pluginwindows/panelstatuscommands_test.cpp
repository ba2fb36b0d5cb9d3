// The V-family status window's commands without the window, against the fake panel, and the
// busy guard every status window runs its commands under.
#include "plugin/core/windows/panelstatuscommands.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/core/windows/formpanelstatus.h"
#include "plugin/core/windows/statusbusyguard.h"
#include "tests/pluginwindows/fakepanel.h"

using namespace corvane::plugin;

namespace {

// The guard refuses a nested command rather than queueing it, and it drops its busy state even
// when the command throws. The callback list records each busy change it reports, in order.
TEST(StatusBusyGuardTest, OneCommandAtATimeAndIdleAgainAfterAThrow) {
    std::vector<bool> shown;
    StatusBusyGuard guard([&](bool busy) { shown.push_back(busy); });
    // Starts true so that the false checked below can only come from the refused inner Run.
    bool nestedRan = true;
    EXPECT_TRUE(guard.Run([&] { nestedRan = guard.Run([] {}); }));
    EXPECT_FALSE(nestedRan);
    EXPECT_THROW(guard.Run([] { throw std::runtime_error("lost line"); }), std::runtime_error);
    EXPECT_FALSE(guard.Busy());
    // AsTheyAre runs the command without calling the callback, so the list holds two pairs: one
    // from the first Run and one from the Run that threw. The refused inner Run adds nothing.
    EXPECT_TRUE(guard.Run([] {}, StatusBusyGuard::Controls::AsTheyAre));
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));

    // Closed: busy until shown again.
    guard.Hold();
    // A held guard turns commands away as a running one does, again without a callback; the last
    // pair in the list comes from Hold and Release alone.
    EXPECT_FALSE(guard.Run([] { ADD_FAILURE() << "ran while held"; }));
    guard.Release();
    EXPECT_FALSE(guard.Busy());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
}

class PanelStatusCommandsTest : public ::testing::Test {
protected:
    PanelStatusCommandsTest() { commands.SetProtocol(&panel); }

    FakePanel panel;
    std::vector<std::string> hooks;
    std::vector<RefusedStatusChange> refusals;
    bool retry = true;
    // Declared last because its hooks write to the members above through `this`; those are built
    // before it and destroyed after it.
    PanelStatusCommands commands{PanelStatusHooks{
        .statusLine =
            [this](StatusStep step) {
                hooks.push_back(step == StatusStep::Retrieving ? "retrieving"
                                : step == StatusStep::Sending  ? "sending"
                                                               : "ready");
            },
        .pump = [] {},
        .redraw = [this] { hooks.push_back("redraw"); },
        .hourglass = [this](bool wait) { hooks.push_back(wait ? "wait" : "arrow"); },
        .retry =
            [this](const RefusedStatusChange& refused) {
                refusals.push_back(refused);
                // The answer decides whether the refused change is sent again, so a test picks the
                // path by setting `retry` first.
                return retry;
            },
    }};
};

TEST_F(PanelStatusCommandsTest, ARefreshReadsBothPartsStepByStepAndMarksWhatDidNotCome) {
    panel.stayAnswers = false;
    panel.arm[1] = 2;
    commands.Refresh();
    // Each of the two parts has its own retrieving/ready pair. The redraw comes once, after both,
    // and the hourglass brackets the whole refresh.
    EXPECT_EQ(hooks, (std::vector<std::string>{"wait", "retrieving", "ready", "retrieving", "ready",
                                               "redraw", "arrow"}));
    // The missing stay answer marks the partitions as not read but does not cost the away flag,
    // taken from arm value 2, or the bypass part.
    EXPECT_EQ(commands.Current().away[1], '1');
    EXPECT_TRUE(PartitionsNotRead(commands.Current()));
    EXPECT_FALSE(BypassNotRead(commands.Current()));
}

TEST_F(PanelStatusCommandsTest, ARefusedArmChangeNamesItsPartitionsUntilTakenOrGivenUp) {
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again ? "retried" : "given up");
        // Assigning in place keeps the address that SetProtocol was given, so the commands talk to
        // the reset panel in the second pass too.
        panel = FakePanel{};
        panel.stuck = {2, 5};
        panel.stuckRounds = 1;
        retry = again;
        refusals.clear();
        commands.Refresh();
        commands.SetPartitionStates(kAwayArmed, 0, kStatusPartitions);
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_FALSE(refusals[0].zones);
        EXPECT_EQ(refusals[0].partitions, (std::set<int32_t>{2, 5}));
        // Partitions 2 and 5 refuse one round only. With a retry the second send arms them;
        // without one, a single send leaves partition 2 at 0 while partition 0 is armed all the
        // same.
        EXPECT_EQ(panel.Count("SetPanelStatus"), again ? 2 : 1);
        EXPECT_EQ(panel.arm[2], again ? 2 : 0);
        EXPECT_EQ(panel.arm[0], 2);
    }
}

TEST_F(PanelStatusCommandsTest, BypassCommandsReachTheZonesTheyName) {
    commands.Refresh();
    commands.SelectZoneSet(2);
    // The zone number counts within the selected set: shown zone 3 of set 2 is index 10 on the
    // panel.
    commands.SetShownZoneBypassed(3, true);
    EXPECT_TRUE(panel.bypassed[10]);
    EXPECT_EQ(panel.Count("SetZoneStatus"), 1);

    // A refused bypass of every zone is asked about as zones, and taken on the retry.
    panel.refusedZoneRounds = 1;
    commands.SetAllZonesBypassed(true);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(refusals[0].zones);
    EXPECT_TRUE(panel.bypassed[0] && panel.bypassed[63]);

    // Restore returns to the initial state; without one it sends nothing.
    const int sends = panel.Count("SetZoneStatus");
    commands.Restore();
    EXPECT_EQ(panel.Count("SetZoneStatus"), sends);
    // Works on a copy, so clearing the bypasses here changes neither the current status nor the
    // panel until Restore sends it.
    PanelStatusRecord initial = commands.Current();
    UnbypassAllZones(&initial);
    commands.SetInitial(initial);
    commands.Restore();
    EXPECT_FALSE(panel.bypassed[10]);
}

// The window reads for itself when the host asks for the status.
TEST(PanelStatusReadAndShowTest, ShowsWhatWasReadWithWhatDidNotComeMarked) {
    TfrmPanelStatus window(nullptr);
    EXPECT_FALSE(window.ReadAndShow());  // no connection yet
    EXPECT_FALSE(window.isVisible());

    FakePanel panel;
    panel.arm[0] = 1;
    // A part that does not answer is no failure: ReadAndShow still returns true and the window
    // opens with that part marked.
    panel.stayAnswers = false;
    window.SetProtocol(&panel);
    ASSERT_TRUE(window.ReadAndShow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.Busy());
    EXPECT_EQ(window.CurrentStatus().stay[0], kNotReadFlag);
    // Labels count partitions from 1 and the record from 0, so stay[0] belongs to label 1. The
    // lookup goes by object name and gives null if the label is renamed.
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblPartition1Status"))->text(),
              QStringLiteral("Not read"));
}

}  // namespace
