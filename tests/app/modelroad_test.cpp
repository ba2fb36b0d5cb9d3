// Every model's road as a user meets it: the simulator started from the command line a user types,
// an account created in the wizard with the same codes, then open, connect, receive, save, send and
// connect again through the main window and the model's real plug-in.
#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/formconnect.h"
#include "app/formnewclientacc.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "tests/app/fieldtext.h"
#include "tests/app/wizardroad.h"
#include "tests/panelsim/commandline.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

using testing::Text;
using testkit::ModalDialogDriver;

struct ModelRoad {
    const char* model;  // the simulator's --model and the wizard's panel type
    const char* firmware;
    const char* installer;  // typed alike on both command lines
    const char* tooShortInstaller;
    const char* link;
};

constexpr char kDownloadCode[] = "1234";

const ModelRoad kRoads[] = {
    {"V90", "2.80", "123456", "12", kDirectConnection},
    {"M360", "1.00", "5678", "567", kDirectConnection},
    {"M350", "1.04", "5A7F", "123456", kModemLink},
    {"M355", "1.02", "5A7F", "5A7", kDirectConnection},
};

std::string NameOf(const ::testing::TestParamInfo<ModelRoad>& info) {
    return info.param.model;
}

class ModelRoadTest : public testing::RoadWindowTest,
                      public ::testing::WithParamInterface<ModelRoad> {
protected:
    void SetUp() override {
        const ModelRoad& road = GetParam();
        panelsim::SimulatorOptions options = panelsim::OptionsOf(panelsim::ParseCommandLine(
            {"--model", road.model, "--download", kDownloadCode, "--installer", road.installer}));
        // Behind a modem the panel keeps the modules' time: the guard times around an escape,
        // which the modules pause out at once, are then as long for the modem as for the program.
        if (std::string_view(road.link) == kModemLink) {
            options.clock = &moduleTime_;
        }
        StartSimulator(std::move(options));
        StartMainWindow();
    }

    static std::string Scrambled(std::u16string_view code) {
        Account account{};
        testing::Copy(account.InstallerCode, code);
        security::ScrambleAccount(account);
        return QString::fromStdU16String(Text(account.InstallerCode)).toStdString();
    }
};

TEST_P(ModelRoadTest, WizardAccountConnectsReceivesSavesSendsAndConnectsAgain) {
    const ModelRoad& road = GetParam();
    // The wizard, as a user fills it: a code the model does not take is refused first.
    dialogs_.Expect([&road, this](QWidget* dialog) {
        auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
        ASSERT_NE(wizard, nullptr);
        testing::FillClientDetails(
            dialog, {road.model, road.firmware, road.tooShortInstaller, kDownloadCode, road.link});
        ModalDialogDriver::ClickButton(dialog, "btnNewClientAccountNextCreate");
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_TRUE(boxes_.Last().text.contains(QStringLiteral("Installer Code")));
        EXPECT_EQ(wizard->pgcNewClientAccount->currentWidget(), wizard->tabClientDetails);
        boxes_.Clear();
        ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", road.installer);
        ModalDialogDriver::ClickButton(dialog, "btnNewClientAccountNextCreate");
        wizard->lvwTemplates->setCurrentRow(0);
        ModalDialogDriver::ClickButton(dialog, "btnCreate");
    });
    main_->AccNewActionExecute();
    ExpectNoBoxes();
    ASSERT_EQ(database_.QueryInt("select count(*) from Accounts"), 1);
    const int64_t seq = database_.QueryInt("select Seq from Accounts");

    OpenThroughThePlugin(seq);
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    ExpectLink(road.link);
    main_->ConnectToPanel(false);
    ExpectNoBoxes();
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);

    main_->PnlReceiveFullActionExecute();
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();
    boxes_.QueueAnswer(IDYES);  // the overwrite question
    main_->PnlSendFullActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, QStringLiteral("Question"));
    boxes_.Clear();

    // The codes read back from the image sent are the panel's own, as typed.
    const std::u16string installer = QString::fromLatin1(road.installer).toStdU16String();
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode), installer);
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.DownloadCode), u"1234");
    const std::string where = " from Accounts where Seq = " + std::to_string(seq);
    EXPECT_EQ(database_.QueryText("select InstallerCode" + where), Scrambled(installer));
    EXPECT_EQ(database_.QueryText("select DownloadCode" + where), Scrambled(u"1234"));

    boxes_.QueueAnswer(IDNO);  // an offer to set the panel's clock, where the model makes one
    main_->DisconnectFromPanel(0);
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    boxes_.Clear();
    ExpectLink(road.link);
    main_->ConnectToPanel(false);
    ExpectNoBoxes();
    EXPECT_EQ(main_->AccountState().SessionState, kConnected);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelRoadTest, ::testing::ValuesIn(kRoads), NameOf);

}  // namespace
}  // namespace corvane::app
