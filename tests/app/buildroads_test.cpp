// Every plug-in module of the table of builds on the host's roads, through the real module against
// the simulator: open, connect, receive, a changed download code sent, a partial receive, the
// status window, the event log, save, disconnect and close. A build's row may leave exports out;
// no road may reach one ("Function pointer to ... does not exist"), and the send keeps the codes
// it read back in the account's row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QWidget>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/formconnect.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/fieldtext.h"
#include "tests/app/fieldtext.h"
#include "tests/kit/guimodulerows.h"
#include "tests/panelsim/commandline.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

using testkit::GuiModuleRow;
using testkit::kGuiModules;

// What the road needs of a model: the codes its panel takes and the link it is reached over.
struct BuildRoadModel {
    const char* library;  // the module tag's model, the simulator's --model
    const char* installer;
    const char* link;
};

const BuildRoadModel kBuildRoadModels[] = {
    {"V90", "123456", kDirectConnection}, {"V40", "1234", kDirectConnection},
    {"V20", "654321", kDirectConnection}, {"M360", "5678", kDirectConnection},
    {"M350", "5A7F", kModemLink},         {"M355", "5A7F", kDirectConnection},
};

constexpr char kBuildRoadDownload[] = "1234";
constexpr char kChangedDownload[] = "4321";

// "GUIV90280": the model "V90" and the firmware "2.80".
struct BuildRoad {
    std::string module;
    std::string library;
    std::string firmware;
};

BuildRoad RoadOf(const std::string& module) {
    const std::string tag = module.substr(3);
    const std::string digits = tag.substr(tag.size() - 3);
    return {module, tag.substr(0, tag.size() - 3), digits.substr(0, 1) + "." + digits.substr(1)};
}

// One window and one database for the whole table, as a user works through one account after
// another in one session; each build gets its own simulator and account.
class BuildRoadsTest : public testing::RoadWindowTest {
protected:
    // Starts the build's simulator as a user starts it, the window with the first build, and puts
    // an account of the build (`seq`, one stored location: the open completes the image from the
    // model's) in the database for the window to open.
    void StartBuild(const BuildRoad& road, int64_t seq) {
        model_ = nullptr;
        for (const BuildRoadModel& candidate : kBuildRoadModels) {
            if (road.library == candidate.library) {
                model_ = &candidate;
            }
        }
        ASSERT_NE(model_, nullptr) << "no road for the model " << road.library;
        panelsim::SimulatorOptions options = panelsim::OptionsOf(panelsim::ParseCommandLine(
            {"--model", road.library, "--version", road.firmware, "--download", kBuildRoadDownload,
             "--installer", model_->installer, "--doors", "1", "--hubs", "1"}));
        // Behind a modem the panel keeps the modules' time (see the model road test).
        if (std::string_view(model_->link) == kModemLink) {
            options.clock = &moduleTime_;
        }
        moduleTime_.SetPeerQuiet(nullptr);
        StartSimulator(std::move(options));
        if (main_ == nullptr) {
            StartMainWindow();
            ASSERT_FALSE(HasFatalFailure());
        } else {
            testhost::TiePausesToSimulator(moduleTime_, Sim());
        }

        const std::string panel =
            database_.QueryText("select Seq from Panels where Library = '" + road.library + "'");
        ASSERT_FALSE(panel.empty()) << road.library;
        const std::string key = std::to_string(seq);
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Firmware, FirmwareDisplay) values (" + key +
            ", " + panel + ", '" + road.firmware + "', '" + road.firmware + "')");
        database_.Exec(
            "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) values (" + key +
            ", 0, '0', 'D')");
        database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
        ASSERT_EQ(accounts.SelectBySeq(seq), 1);
        Account account = accounts.Records.at(0);
        account.IsScrambled = 0;
        database::CopyToField16(account.Code, road.module.c_str());
        database::CopyToField16(account.Name, "Road");
        database::CopyToField16(account.DownloadCode, kBuildRoadDownload);
        database::CopyToField16(account.InstallerCode, model_->installer);
        database::CopyToField16(account.PanelTelNo, "0123456789");
        security::ScrambleAccount(account);
        accounts.Update(account);
        OpenThroughThePlugin(seq);
        seq_ = seq;
    }

    // Runs one step as the program's event loop would: what it throws is kept as a failure.
    void Step(const char* name, const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            failures_.push_back(std::string(name) + " threw: " + error.what());
        }
        for (const auto& box : boxes_.Boxes()) {
            shown_.push_back(std::string(name) + ": [" + box.caption.toStdString() + "] " +
                             box.text.toStdString());
        }
        boxes_.Clear();
    }

    // Runs `action` and closes the windows it opened beside the main window.
    void WindowStep(const char* name, const std::function<void()>& action) {
        QSet<QWidget*> before;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                before.insert(widget);
            }
        }
        Step(name, action);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && !before.contains(widget)) {
                widget->close();
            }
        }
        QApplication::processEvents();
    }

    void SetDownloadCode(const char* code) {
        ShowPages({"btnUsers"});
        auto* line = main_->findChild<QLineEdit*>(QStringLiteral("txtDownloadCode"));
        ASSERT_NE(line, nullptr) << "no download code on the users page";
        line->setText(QString::fromLatin1(code));
    }

    std::string StoredDownload() const {
        return database_.QueryText("select DownloadCode from Accounts where Seq = " +
                                   std::to_string(seq_));
    }
    static std::string Scrambled(std::u16string_view code) {
        Account account{};
        testing::Copy(account.DownloadCode, code);
        security::ScrambleAccount(account);
        return QString::fromStdU16String(testing::Text(account.DownloadCode)).toStdString();
    }

    std::string Report() const {
        std::string text;
        for (const std::string& line : failures_) {
            text += "\n  " + line;
        }
        for (const std::string& line : shown_) {
            text += "\n  " + line;
        }
        return text;
    }

    // Open, connect, receive, a changed download code sent, a partial receive, the status
    // window, the event log, save, disconnect and close.
    void WalkRoads() {
        failures_.clear();
        shown_.clear();
        Step("open", [this] { OpenAccount(); });
        ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline) << Report();
        Step("connect", [this] {
            ExpectLink(model_->link);
            main_->ConnectToPanel(false);
        });
        ASSERT_EQ(main_->AccountState().SessionState, kConnected) << Report();
        Step("receive", [this] { main_->PnlReceiveFullActionExecute(); });

        // The send stores the codes it read back: the account row holds them before any save,
        // so the next connection logs in with them.
        SetDownloadCode(kChangedDownload);
        auditStart_ = database_.LastAuditSeq();
        Step("send", [this] {
            boxes_.QueueAnswer(IDYES);  // the overwrite question
            main_->PnlSendFullActionExecute();
        });
        const std::vector<std::string> sent = AuditLines();
        EXPECT_TRUE(!sent.empty() && sent.front().starts_with("Upload to panel complete "))
            << (sent.empty() ? "no audit line" : sent.front());
        EXPECT_EQ(testing::Text(main_->AccountState().OpenAccount.DownloadCode), u"4321");
        EXPECT_EQ(StoredDownload(), Scrambled(u"4321"));

        // With every section ticked, a partial transfer asks the plug-in for the tick of each
        // section it has beside the image; the receive asks as the send does.
        GUIWrapper::IGUILayer& plugin = *main_->GuiWrapper;
        if (plugin.SupportsDorvoControl() != 0 || plugin.SupportsSkyra2Control() != 0) {
            Step("tick every section", [this] { main_->PnlCheckPartialAreasActionExecute(); });
            Step("partial receive", [this] { main_->PnlReceivePartialActionExecute(); });
        }
        WindowStep("status", [this] { main_->PnlStatusActionExecute(); });
        WindowStep("event log", [this] { main_->PnlEventLogActionExecute(); });
        Step("save", [this] { main_->AccSaveActionExecute(); });
        Step("disconnect", [this] { main_->DisconnectFromPanel(0); });
        Step("close", [this] { main_->AccCloseActionExecute(); });
        EXPECT_EQ(main_->AccountState().SessionState, kNoAccount) << Report();

        EXPECT_TRUE(failures_.empty()) << Report();
        for (const std::string& line : shown_) {
            EXPECT_EQ(line.find("does not exist"), std::string::npos) << line;
            EXPECT_EQ(line.find("[Error]"), std::string::npos) << line;
        }
    }

    const BuildRoadModel* model_ = nullptr;
    int64_t seq_ = 0;
    std::vector<std::string> failures_;
    std::vector<std::string> shown_;
};

TEST_F(BuildRoadsTest, EveryBuildsRoadsReachOnlyExportsTheBuildHas) {
    ASSERT_FALSE(kGuiModules.empty());
    int64_t seq = 10;
    for (const GuiModuleRow& row : kGuiModules) {
        SCOPED_TRACE(row.module);
        StartBuild(RoadOf(row.module), seq++);
        if (HasFatalFailure()) {
            return;
        }
        WalkRoads();
        // A road that stopped half-way leaves the account open: the next build starts afresh.
        if (main_->AccountState().PanelConnected) {
            main_->DisconnectFromPanel(0);
        }
        if (main_->AccountState().SessionState != kNoAccount) {
            boxes_.QueueAnswer(IDYES);
            main_->AccCloseActionExecute();
        }
        boxes_.Clear();
    }
}

}  // namespace
}  // namespace corvane::app
