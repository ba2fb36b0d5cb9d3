// The users, report codes and communications pages of the M350 and the M355 on the road through
// the program's main window with the real plug-in and the simulated panel: receive, change one
// value on each page, save, reopen, send, and the panel's memory then differs from what was
// received at exactly those locations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTreeWidget>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/accountwizardrules.h"
#include "app/formconnect.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "tests/m350/m35xpagesimage.h"
#include "tests/roadkit/roadimages.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

using testing::RoadValues;

constexpr int kCodesRoadLocations = 260;

const testing::RoadAccount kCodesRoadM350{.panel = "M350",
                                          .firmware = "1.04",
                                          .locations = kCodesRoadLocations,
                                          .data = "'48'",
                                          .code = "C3",
                                          .telephone = "0123456789"};
const testing::RoadAccount kCodesRoadM355{.panel = "M355",
                                          .firmware = "1.02",
                                          .locations = kCodesRoadLocations,
                                          .code = "C3",
                                          .telephone = "0123456789"};

class CodesPagesRoadTest : public testing::RoadWindowTest {
protected:
    // Receives, changes through `change`, saves, reopens and sends: the panel then differs from
    // what it held at exactly the changed locations, and the reopened account holds them.
    void Road(const char* link, const std::function<std::vector<uint8_t>()>& panelImage,
              const std::function<void()>& change, const RoadValues& changes) {
        OpenConnectAndReceive(nullptr, link);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<uint8_t> received = panelImage();
        RoadValues expected;
        for (const auto& [location, value] : changes) {
            if (received[size_t(location)] != value) {
                expected[location] = value;
            }
        }
        ASSERT_FALSE(expected.empty());
        // The plug-in builds a page when its button is first clicked.
        EXPECT_EQ(main_->findChild<QWidget*>(QStringLiteral("frmUsers")), nullptr);

        change();
        ExpectKeptAfterReopening(changes);
        ASSERT_FALSE(HasFatalFailure());

        Connect(link);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(0, 0), 1);
        EXPECT_EQ(testing::RoadImageChanges(received, panelImage()), expected);
        ExpectNoBoxes();
    }
};

TEST_F(CodesPagesRoadTest, M350OneChangePerCodePageIsSavedKeptAndSentToExactlyItsLocations) {
    panelsim::SimulatorOptions options;
    options.state = panelsim::MakePanelState(panelsim::PanelModel::M350);
    for (size_t b = 0; b < options.state.locations.size(); ++b) {
        // Upper-case letters, as the panel keeps them; no '0' that would end a telephone
        // number or turn a report code off.
        options.state.locations[b] = {'7', char('A' + b % 6), '3', char('1' + b % 9)};
    }
    // The settings pages' locations hold what those pages show (in the panel's upper case), so
    // only the changes move.
    for (int32_t location = 0; location < kCodesRoadLocations; ++location) {
        char& c = options.state.locations[size_t(location / 4)][size_t(3 - location % 4)];
        c = char(std::toupper(corvane::testing::M350PagesCharacter(location, c)));
    }
    options.modem = true;
    // Behind the modem the panel keeps the modules' time, so the guard times around each escape
    // pass at once for both.
    options.clock = &moduleTime_;
    SetPanelCodes(options.state, {"1234", "5678"});
    StartSimulator(std::move(options));
    StartWindowWithAccount(kCodesRoadM350);
    ASSERT_FALSE(HasFatalFailure());

    Road(
        kModemLink,
        [this] { return testing::M350RoadImage(Sim().StateCopy(), kCodesRoadLocations); },
        [this] {
            ShowPages({"btnUsers", "btnReportCodes", "btnComms"});
            Edit("frmUsers", "txtUserCode", "4321");
            Tick("frmReportCodes", "chkEnableZoneReporting");
            Edit("frmReportCodes", "txtZoneReportCode", "1C");
            Edit("frmCommunications", "txtPrimaryCommAccountCode", "AB12");
        },
        {
            {196, '1'},
            {197, '2'},
            {198, '3'},
            {199, '4'},  // users: user 1, reversed
            {86, '1'},
            {87, 'C'},  // report codes: zone 1
            {43, 'A'},
            {44, 'B'},
            {45, '1'},
            {46, '2'},  // communications: account code
        });
}

TEST_F(CodesPagesRoadTest, M355OneChangePerCodePageIsSavedKeptAndSentToExactlyItsLocations) {
    panelsim::SimulatorOptions options;
    options.state = panelsim::MakePanelState(panelsim::PanelModel::M355);
    for (size_t b = 0; b < options.state.m355Memory.size(); ++b) {
        // No zero in either nibble: no telephone number ends early, no report code is off.
        options.state.m355Memory[b] = uint8_t(0x11 * (1 + b % 9) + (b % 5 == 0 ? 0x10 : 0));
    }
    // The settings pages' locations hold what those pages show, so only the changes move.
    const std::vector<uint8_t> pattern = testing::M355RoadImage(options.state, kCodesRoadLocations);
    for (int32_t location = 0; location < kCodesRoadLocations; ++location) {
        testing::SetM355RoadLocation(
            options.state, location,
            corvane::testing::M35xSettingsValue(location, pattern[size_t(location)]));
    }
    testing::SetM355RoadLocation(options.state, 47, 0);   // format disabled
    testing::SetM355RoadLocation(options.state, 54, 1);   // serial code sync on
    testing::SetM355RoadLocation(options.state, 156, 0);  // the format's copy
    SetPanelCodes(options.state, {"1234", "5678"});
    StartSimulator(std::move(options));
    StartWindowWithAccount(kCodesRoadM355);
    ASSERT_FALSE(HasFatalFailure());

    Road(
        kDirectConnection,
        [this] { return testing::M355RoadImage(Sim().StateCopy(), kCodesRoadLocations); },
        [this] {
            ShowPages({"btnUsers", "btnReportCodes", "btnComms"});
            auto* users = Control<QTreeWidget>("frmUsers", "lvwUsers");
            if (users == nullptr) {
                ADD_FAILURE() << "no lvwUsers";
                return;
            }
            users->setCurrentItem(users->topLevelItem(0));
            Edit("frmUsers", "txtUserCode", "4321");
            Edit("frmReportCodesM355", "txtZoneReportCode", "1c");
            Edit("frmCommunications", "txtSerialCode", "12A");
        },
        {
            {196, 1},
            {197, 2},
            {198, 3},
            {199, 4},  // users: user 1, reversed
            {86, 1},
            {87, 12},  // report codes: zone 1
            {48, 1},
            {49, 2},
            {50, 10},
            {51, 0},
            {52, 0},
            {53, 0},  // serial code, completed
        });
}

}  // namespace
}  // namespace corvane::app
