// The door-log rule of the 2.60 build from the event-log window to the panel simulator: with two
// door interfaces ticked, the first failing and the second read, the 2.60 build counts the read
// as done and shows the second door's log; the 2.70 build, which needs every ticked door read,
// does not.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "tests/eventlog/logbytes.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

struct DoorLog260Build {
    const char* moduleTag;
    const char* version;
    int32_t imageLength;
    bool read;  // the rule counts the read as done
};

void PrintTo(const DoorLog260Build& build, std::ostream* out) {
    *out << build.moduleTag;
}

class DoorLog260Test : public testing::RoadWindowTest,
                       public ::testing::WithParamInterface<DoorLog260Build> {
protected:
    void SetUp() override {
        const DoorLog260Build& build = GetParam();
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90, build.version);
        for (std::size_t door : {0u, 2u}) {
            options.state.doors[door].enrolled = true;
        }
        options.state.doors[2].transactions =
            eventlog::testing::Join({eventlog::testing::Access(3, 14, 10, 0, 0, 0, 55),
                                     eventlog::testing::Access(3, 14, 10, 15, 0, 16, 77)});
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));
        // The first door's request goes unanswered: that door's read fails after its tries.
        Sim().Faults().Add({.command = "doorlog-read", .kind = panelsim::FaultKind::Silence});

        ConnectHostedAccount({.moduleTag = build.moduleTag,
                              .firmware = build.version,
                              .imageLength = build.imageLength,
                              .code = "D3",
                              .name = "Doors"});
    }

    static QWidget* Viewer() { return TopLevelWindow("frmEventLogVela"); }
};

TEST_P(DoorLog260Test, OneTickedDoorFailingAndAnotherReadFollowsTheBuildsRule) {
    main_->PnlEventLogActionExecute();
    ASSERT_NE(Viewer(), nullptr);
    Viewer()->findChild<QCheckBox*>("chkEventLogs")->setChecked(false);
    auto* doors = Viewer()->findChild<QListWidget*>("chkDoorInterfaces");
    ASSERT_NE(doors, nullptr);
    doors->item(1)->setCheckState(Qt::Checked);
    doors->item(3)->setCheckState(Qt::Checked);
    Viewer()->findChild<QPushButton*>("btnreceiveLog")->click();

    auto* list = Viewer()->findChild<QTreeWidget*>("lvwEvents");
    std::vector<std::string> events;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        events.push_back(list->topLevelItem(i)->text(4).toStdString());
    }
    // Read: the window loads the door buffers as they stand; not read: it comes back unloaded.
    // Neither asks the user anything.
    EXPECT_EQ(events.size(), GetParam().read ? 2u : 0u);
    EXPECT_TRUE(boxes_.Boxes().empty());
    Viewer()->close();
}

INSTANTIATE_TEST_SUITE_P(Builds, DoorLog260Test,
                         ::testing::Values(DoorLog260Build{"V90260", "2.60", 6334, true},
                                           DoorLog260Build{"V90270", "2.70", 6495, false}));

}  // namespace
}  // namespace corvane::app
