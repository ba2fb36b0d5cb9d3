// The panel's codes on the road a new installer takes: an account made in the wizard with the
// codes its panel holds, sent in full before anything was received, keeps the panel's codes, and
// connects again. Also the backward-compatible accounts of panels that older software programmed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <string_view>
#include <vector>

#include "app/formconnect.h"
#include "app/formnewclientacc.h"
#include "common/gui/messageboxflags.h"
#include "tests/app/fieldtext.h"
#include "tests/app/wizardroad.h"
#include "tests/panelsim/commandline.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

using testing::Text;
using testkit::ModalDialogDriver;

struct CodeRoad {
    const char* name;
    const char* model;      // the simulator's --model
    const char* panelType;  // the wizard's
    const char* firmware;
    const char* installer;  // typed alike on both command lines
    const char* link;
    bool backward = false;  // the wizard's backward-compatible box and the simulator's option
};

constexpr char kTypedDownload[] = "1234";

const CodeRoad kCodeRoads[] = {
    {"V90", "V90", "V90", "2.80", "123456", kDirectConnection},
    {"V40", "V40", "V40", "2.70", "1234", kDirectConnection},
    {"V20", "V20", "V20s", "2.60", "654321", kDirectConnection},
    {"M360", "M360", "M360", "1.00", "5678", kDirectConnection},
    {"M350", "M350", "M350", "1.04", "5A7F", kModemLink},
    {"M355", "M355", "M355", "1.02", "5A7F", kDirectConnection},
    {"M350BackwardCompatible", "M350", "M350", "1.04", "5A7F", kModemLink, true},
};

std::string CodeRoadName(const ::testing::TestParamInfo<CodeRoad>& info) {
    return info.param.name;
}

class CodeRoadTest : public testing::RoadWindowTest,
                     public ::testing::WithParamInterface<CodeRoad> {
protected:
    void StartPanel(const CodeRoad& road) {
        std::vector<std::string> line = {"--model",     road.model,    "--version",
                                         road.firmware, "--download",  kTypedDownload,
                                         "--installer", road.installer};
        if (road.backward) {
            line.emplace_back("--backward-compatible");
        }
        panelsim::SimulatorOptions options = panelsim::OptionsOf(panelsim::ParseCommandLine(line));
        // Behind a modem the panel keeps the modules' time (see the model road test).
        if (std::string_view(road.link) == kModemLink) {
            options.clock = &moduleTime_;
        }
        StartSimulator(std::move(options));
        StartMainWindow();
    }

    // The wizard, as a user fills it with the panel's codes; the new account's Seq.
    int64_t CreateInTheWizard(const CodeRoad& road) {
        dialogs_.Expect([&road](QWidget* dialog) {
            auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
            ASSERT_NE(wizard, nullptr);
            testing::FillClientDetails(dialog, {road.panelType, road.firmware, road.installer,
                                                kTypedDownload, road.link, road.backward});
            ModalDialogDriver::ClickButton(dialog, "btnNewClientAccountNextCreate");
            wizard->lvwTemplates->setCurrentRow(0);
            ModalDialogDriver::ClickButton(dialog, "btnCreate");
        });
        main_->AccNewActionExecute();
        ExpectNoBoxes();
        return database_.QueryInt("select max(Seq) from Accounts");
    }

    QString UsersPageText(const char* edit) {
        ShowPages({"btnUsers"});
        auto* line = main_->findChild<QLineEdit*>(QString::fromLatin1(edit));
        return line != nullptr ? line->text() : QStringLiteral("(no %1)").arg(edit);
    }

    void SendFull() {
        boxes_.QueueAnswer(IDYES);  // the overwrite question
        main_->PnlSendFullActionExecute();
        // The overwrite question first; the V20 then tells that it sends no access cards.
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_EQ(boxes_.Boxes().front().caption, QStringLiteral("Question"));
        boxes_.Clear();
    }

    void Reconnect(const char* link) {
        boxes_.QueueAnswer(IDNO);  // an offer to set the panel's clock, where the model makes one
        main_->DisconnectFromPanel(0);
        ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
        boxes_.Clear();
        Connect(link);
        ExpectNoBoxes();
    }

    panelsim::PanelCodes PanelHolds() {
        return Sim().WithState([](const panelsim::PanelState& s) { return LoginCodes(s); });
    }
};

TEST_P(CodeRoadTest, ASendBeforeAnyReceiveKeepsThePanelsCodes) {
    const CodeRoad& road = GetParam();
    StartPanel(road);
    const panelsim::PanelCodes before = PanelHolds();
    const int64_t seq = CreateInTheWizard(road);
    ASSERT_FALSE(HasFatalFailure());
    OpenThroughThePlugin(seq);
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    Connect(road.link);
    ExpectNoBoxes();

    // The users page shows the codes typed in the wizard.
    EXPECT_EQ(UsersPageText("txtInstallerCode"), QString::fromLatin1(road.installer));
    EXPECT_EQ(UsersPageText("txtDownloadCode"), QString::fromLatin1(kTypedDownload));

    SendFull();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelHolds().download, before.download);
    EXPECT_EQ(PanelHolds().installer, before.installer);
    const std::u16string download = road.backward ? u"4321" : u"1234";
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.DownloadCode), download);
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode),
              QString::fromLatin1(road.installer).toStdU16String());
    Reconnect(road.link);
    EXPECT_EQ(main_->AccountState().SessionState, kConnected);
}

INSTANTIATE_TEST_SUITE_P(Models, CodeRoadTest, ::testing::ValuesIn(kCodeRoads), CodeRoadName);

// An M360 account that older software kept backward compatible (the wizard no longer makes one):
// its users page writes the download code the other way round, the panel reads its digits in its
// one fixed order, and so does the read-back after a send, so the account connects again.
TEST_F(CodeRoadTest, ABackwardCompatibleM360AccountConnectsAgainAfterASend) {
    const CodeRoad road = kCodeRoads[3];
    StartPanel(road);
    const int64_t seq = CreateInTheWizard(road);
    ASSERT_FALSE(HasFatalFailure());
    database_.Exec("update Accounts set isBackwardCompatible = 1 where Seq = " +
                   std::to_string(seq));
    OpenThroughThePlugin(seq);
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    Connect(road.link);
    ExpectNoBoxes();

    // The installer types the download code into the users page, as with older software.
    UsersPageText("txtDownloadCode");
    main_->findChild<QLineEdit*>(QStringLiteral("txtDownloadCode"))
        ->setText(QString::fromLatin1(kTypedDownload));
    SendFull();
    ASSERT_FALSE(HasFatalFailure());
    // 607, 606, 605, 604 hold 1, 2, 3, 4, which the panel reads as 3412.
    EXPECT_EQ(PanelHolds().download, "3412");
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.DownloadCode), u"3412");
    Reconnect(road.link);
    EXPECT_EQ(main_->AccountState().SessionState, kConnected);
}

}  // namespace
}  // namespace corvane::app
