// The users, report codes and communications pages of the M350 and the M355 on the road through
// the program's main window with the real plug-in and the simulated panel: receive, change one
// value on each page, save, reopen, send, and the panel's memory then differs from what was
// received at exactly those locations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "app/accountwizardrules.h"
#include "app/formconnect.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/fieldtext.h"
#include "tests/app/simulatorwindowtest.h"
#include "tests/m350/m35xpagesimage.h"

namespace corvane::app {
namespace {

constexpr int kCodesRoadLocations = 260;
constexpr int64_t kCodesRoadAccount = 3;

using LocationValues = std::map<int32_t, uint8_t>;

// The M350 keeps four characters a block, in wire order: the image holds each block reversed.
std::vector<uint8_t> M350PanelImage(const panelsim::PanelState& state) {
    std::vector<uint8_t> image;
    for (int32_t location = 0; location < kCodesRoadLocations; ++location) {
        image.push_back(uint8_t(state.locations[size_t(location / 4)][size_t(3 - location % 4)]));
    }
    return image;
}

// The M355 keeps two locations a byte, the lower one in the low nibble.
std::vector<uint8_t> M355PanelImage(const panelsim::PanelState& state) {
    std::vector<uint8_t> image;
    for (int32_t location = 0; location < kCodesRoadLocations; ++location) {
        const uint8_t byte = state.m355Memory[size_t(location / 2)];
        image.push_back(location % 2 == 0 ? uint8_t(byte & 0x0F) : uint8_t(byte >> 4));
    }
    return image;
}

void SetM355Location(panelsim::PanelState& state, int32_t location, uint8_t value) {
    uint8_t& byte = state.m355Memory[size_t(location / 2)];
    byte = location % 2 == 0 ? uint8_t((byte & 0xF0) | value) : uint8_t((byte & 0x0F) | value << 4);
}

class CodesPagesRoadTest : public testing::SimulatorWindowTest {
protected:
    void CreateAccount(const char* panel, const char* firmware, const char* data) {
        const std::string panelSeq =
            database_.QueryText(std::string("select Seq from Panels where Name = '") + panel + "'");
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Firmware, FirmwareDisplay) values (" +
            std::to_string(kCodesRoadAccount) + ", " + panelSeq + ", '" + firmware + "', '" +
            firmware + "')");
        database_.Exec(
            "with recursive n(a) as (select 0 union all select a + 1 from n where a < 259) "
            "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
            "select 3, a, '" +
            std::string(data) + "', 'D' from n");
        StartMainWindow();
        if (HasFatalFailure()) {
            return;
        }
        database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
        accounts.SelectAll();
        Account account = accounts.Records.at(0);
        account.IsScrambled = 0;
        database::CopyToField16(account.Code, "C3");
        database::CopyToField16(account.Name, "Sim");
        database::CopyToField16(account.DownloadCode, "1234");
        database::CopyToField16(account.InstallerCode, "5678");
        database::CopyToField16(account.PanelTelNo, "0123456789");
        security::ScrambleAccount(account);
        accounts.Update(account);
        main_->ChooseClientAccount = [](TfrmMain&) {
            return std::optional<int64_t>(kCodesRoadAccount);
        };
        main_->CreatePlugin = [](const std::string& tag) {
            return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
        };
    }

    void Connect(const char* link) {
        const QString port = QString::fromStdString(DevicePath());
        const QString kind = QString::fromLatin1(link);
        dialogs_.Expect([port, kind](QWidget* dialog) {
            auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
            kinds->setCurrentIndex(kinds->findText(kind));
            dialog->findChild<QComboBox*>("cbxPortList")->setEditText(port);
            testkit::ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
        });
        main_->ConnectToPanel(false);
        ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    }

    // Each page is built when its button is first clicked, as a user opens it.
    void ShowPages(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            auto* pageButton = main_->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(pageButton, nullptr) << button;
            ASSERT_TRUE(pageButton->isEnabled()) << button;
            pageButton->click();
        }
    }

    QWidget* Control(const char* page, const char* name) const {
        QWidget* form = main_->findChild<QWidget*>(QString::fromLatin1(page));
        return form != nullptr ? form->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    }
    void Edit(const char* page, const char* name, const char* text) {
        auto* line = qobject_cast<QLineEdit*>(Control(page, name));
        ASSERT_NE(line, nullptr) << name;
        line->setText(QString::fromLatin1(text));
    }

    // Receives, changes through `change`, saves, reopens and sends: the panel then differs from
    // what it held at exactly the changed locations, and the reopened account holds them.
    void Road(const char* link, const std::function<std::vector<uint8_t>()>& panelImage,
              const std::function<void()>& change, const LocationValues& changes) {
        main_->AccOpenActionExecute();
        ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
        Connect(link);
        ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
        const std::vector<uint8_t> received = panelImage();
        LocationValues expected;
        for (const auto& [location, value] : changes) {
            if (received[size_t(location)] != value) {
                expected[location] = value;
            }
        }
        ASSERT_FALSE(expected.empty());
        // The plug-in builds a page when its button is first clicked.
        EXPECT_EQ(main_->findChild<QWidget*>(QStringLiteral("frmUsers")), nullptr);

        change();
        main_->AccSaveActionExecute();
        main_->DisconnectFromPanel(0);
        boxes_.Clear();
        boxes_.QueueAnswer(IDYES);
        main_->AccCloseActionExecute();
        ASSERT_EQ(main_->AccountState().SessionState, kNoAccount);
        boxes_.Clear();
        main_->AccOpenActionExecute();
        ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
        for (const auto& [location, value] : changes) {
            EXPECT_EQ(main_->AccountState().PanelData[size_t(location)], value)
                << "kept at " << location;
        }

        Connect(link);
        ASSERT_EQ(main_->GuiWrapper->WriteEEPROMData(0, 0), 1);
        const std::vector<uint8_t> sent = panelImage();
        LocationValues found;
        for (int32_t location = 0; location < kCodesRoadLocations; ++location) {
            if (sent[size_t(location)] != received[size_t(location)]) {
                found[location] = sent[size_t(location)];
            }
        }
        EXPECT_EQ(found, expected);
        for (const auto& box : boxes_.Boxes()) {
            ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
        }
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
    CreateAccount("M350", "1.04", "48");
    ASSERT_FALSE(HasFatalFailure());

    Road(
        kModemLink, [this] { return M350PanelImage(Sim().StateCopy()); },
        [this] {
            ShowPages({"btnUsers", "btnReportCodes", "btnComms"});
            Edit("frmUsers", "txtUserCode", "4321");
            qobject_cast<QCheckBox*>(Control("frmReportCodes", "chkEnableZoneReporting"))
                ->setChecked(true);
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
    const std::vector<uint8_t> pattern = M355PanelImage(options.state);
    for (int32_t location = 0; location < kCodesRoadLocations; ++location) {
        SetM355Location(options.state, location,
                        corvane::testing::M35xSettingsValue(location, pattern[size_t(location)]));
    }
    SetM355Location(options.state, 47, 0);   // format disabled
    SetM355Location(options.state, 54, 1);   // serial code sync on
    SetM355Location(options.state, 156, 0);  // the format's copy
    SetPanelCodes(options.state, {"1234", "5678"});
    StartSimulator(std::move(options));
    CreateAccount("M355", "1.02", "0");
    ASSERT_FALSE(HasFatalFailure());

    Road(
        kDirectConnection, [this] { return M355PanelImage(Sim().StateCopy()); },
        [this] {
            ShowPages({"btnUsers", "btnReportCodes", "btnComms"});
            auto* users = qobject_cast<QTreeWidget*>(Control("frmUsers", "lvwUsers"));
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
