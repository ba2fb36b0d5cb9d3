// Saving and opening one client account, each side by side with raw SQLite doing the same rows'
// work with the handlers' own statements, each prepared once, in one transaction: a V90 2.80
// account with its whole panel image (6621 locations), 128 cards, 8 doors and 64 wireless remotes.
// The save is the program's own (SaveAccount); the open is the data road of the Open action up to
// the plug-in's window, through the program's own reads: the account, its locations into the panel
// image, the access-control block, the remote block, the panel row, the firmware version's layout
// and the rows the plug-in is handed. Each runs over a database of one account and over one of
// 10,000 accounts (each other account with some locations of its own).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/accountbuffers.h"
#include "app/accountopen.h"
#include "app/accountsave.h"
#include "app/clientsession.h"
#include "app/readtransaction.h"
#include "bench/accountfile.h"
#include "bench/pairedtiming.h"
#include "common/security/basicencrypt.h"
#include "database/accountconfighandler.h"
#include "database/accounthandler.h"
#include "database/clientdatabase.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/generator/databasegenerator.h"
#include "database/panelconfighandler.h"
#include "database/panelhandler.h"
#include "database/skyra2remotehandler.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

constexpr int64_t kAccount = 1;
constexpr int64_t kV90 = 1;
constexpr int32_t kImageLength = 6621;
constexpr char kFirmware[] = "2.80";
using bench::AccountFile;
using bench::Exec;

// The open account as the main window holds it.
struct OpenAccount {
    Account account{};
    app::PanelImage image;
    std::vector<uint8_t> accessBlock;
    std::vector<uint8_t> remoteBlock;
    Panel panel{};
    std::size_t layoutRows = 0;
};

// The Open action's data road, as the main window takes it: one read transaction, the window's
// long-lived handlers for the account, its locations, the panel, the layout and what the
// plug-in is handed, and the program's own reads of the access-control and remote blocks.
OpenAccount OpenWithHandlers(app::TableHandlers& handlers, sqlite3* connection) {
    OpenAccount open;
    app::ReadTransaction reads(connection);
    const std::optional<Account> account = app::ReadChosenAccount(handlers.accounts, kAccount);
    if (!account) {
        throw std::runtime_error("no account");
    }
    open.account = *account;
    handlers.accountConfig.SelectByAccount(kAccount);
    open.image = app::BuildPanelImage(handlers.accountConfig.Records);
    open.accessBlock = app::ReadAccessBlock(connection, kAccount);
    open.remoteBlock = app::ReadRemoteBlock(connection, kAccount);
    handlers.panels.SelectBySeq(kV90);
    open.panel = handlers.panels.Records.at(0);
    handlers.panelConfig.SelectByPanelAndVersion(kV90, kFirmware);
    open.layoutRows = handlers.panelConfig.Records.size();
    // What the plug-in's window is handed for an access-control panel.
    handlers.dorvoLevels.SelectByAccount(kAccount);
    handlers.dorvoCards.SelectByAccount(kAccount);
    handlers.dorvoDoors.SelectByAccount(kAccount);
    return open;
}

// A statement that is finalized on every path.
class Prepared {
public:
    Prepared(sqlite3* connection, const char* sql) {
        if (sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(connection));
        }
    }
    ~Prepared() { sqlite3_finalize(statement_); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }
    // Steps a write once and makes the statement ready for the next row.
    void Run() {
        if (sqlite3_step(statement_) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(statement_)));
        }
        sqlite3_reset(statement_);
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The columns of the current row that the handlers read, each read once as what it holds:
// `kinds` has one letter per column, i an integer, r a real, t a text. The road hands every
// column on (the save updates locations by their Seq, the plug-in is given whole rows), so the
// reference reads them too.
std::size_t TouchRow(sqlite3_stmt* statement, std::string_view kinds) {
    std::size_t touched = 0;
    for (std::size_t column = 0; column < kinds.size(); ++column) {
        const int at = int(column);
        switch (kinds[column]) {
            case 'i':
                touched += sqlite3_column_int64(statement, at) != 0 ? 1 : 0;
                break;
            case 'r':
                touched += sqlite3_column_double(statement, at) != 0 ? 1 : 0;
                break;
            default: {
                const unsigned char* text = sqlite3_column_text(statement, at);
                touched += text != nullptr ? std::size_t(sqlite3_column_bytes(statement, at)) : 0;
                break;
            }
        }
    }
    return touched;
}

// Column kinds of the rows the road reads, in select order.
constexpr std::string_view kAccountColumns = "iittttttttttttittttttttittttit";
constexpr std::string_view kLocationColumns = "iiitt";
constexpr std::string_view kCardColumns = "iiitiitt";
constexpr std::string_view kDoorColumns = "iiitiiirriiiiiiiii";
constexpr std::string_view kRemoteColumns = "iiiittttttttttttttttttt";
constexpr std::string_view kLevelColumns = "iittt";
constexpr std::string_view kPanelColumns = "ittttt";
constexpr std::string_view kLayoutColumns = "iiiiiii";

// The same rows read by the handlers' own statements, each prepared once, in one transaction,
// every column of each row read once.
std::size_t OpenRaw(sqlite3* connection) {
    Exec(connection, "BEGIN TRANSACTION;");
    std::size_t rows = 0;
    {
        Prepared accounts(connection, "select * from Accounts where Seq = ?");
        sqlite3_bind_int64(*accounts, 1, kAccount);
        while (sqlite3_step(*accounts) == SQLITE_ROW) {
            rows += TouchRow(*accounts, kAccountColumns);
        }
        Prepared locations(
            connection,
            "SELECT * FROM AccountConfig WHERE Accounts_Seq = ? order by EEPROM_Address");
        sqlite3_bind_int64(*locations, 1, kAccount);
        std::vector<uint8_t> image(kImageLength + 1);
        while (sqlite3_step(*locations) == SQLITE_ROW) {
            rows += TouchRow(*locations, kLocationColumns);
            const int address = sqlite3_column_int(*locations, 2);
            image.at(static_cast<std::size_t>(address)) =
                static_cast<uint8_t>(std::atoi(Text(*locations, 3).c_str()));
        }
        rows += image.size();
        Prepared cards(connection,
                       "select a.Seq, a.AccountsSeq, a.CardNo, b.Name, a.TagID, a.DorvoSeq, "
                       "b.Comments, a.UserCode from DorvoCard a left outer join DorvoCardName b "
                       "on a.AccountsSeq = b.AccountsSeq and a.TagID = b.TagID  where "
                       "a.AccountsSeq = ? order by a.AccountsSeq, a.CardNo");
        sqlite3_bind_int64(*cards, 1, kAccount);
        while (sqlite3_step(*cards) == SQLITE_ROW) {
            rows += TouchRow(*cards, kCardColumns);
        }
        const std::pair<const char*, std::string_view> tables[] = {
            {"select * from DorvoDoor where AccountsSeq = ? order by AccountsSeq, DoorNo",
             kDoorColumns},
            {"select * from SkyraRemote where Accounts_Seq = ? order by Hub_No, Remote_Index",
             kRemoteColumns},
            {"select * from DorvoLevel where AccountsSeq = ? order by Seq", kLevelColumns}};
        for (const auto& [sql, columns] : tables) {
            Prepared table(connection, sql);
            sqlite3_bind_int64(*table, 1, kAccount);
            while (sqlite3_step(*table) == SQLITE_ROW) {
                rows += TouchRow(*table, columns);
            }
        }
        Prepared panel(connection, "SELECT * FROM Panels WHERE Seq = ?");
        sqlite3_bind_int64(*panel, 1, kV90);
        while (sqlite3_step(*panel) == SQLITE_ROW) {
            rows += TouchRow(*panel, kPanelColumns);
            ++rows;
        }
        Prepared layout(connection,
                        "SELECT * FROM PanelConfig WHERE Panels_Seq = ? AND PanelVersion = ? "
                        "ORDER BY Number, EEPROM_Address");
        sqlite3_bind_int64(*layout, 1, kV90);
        sqlite3_bind_text(*layout, 2, kFirmware, -1, SQLITE_STATIC);
        while (sqlite3_step(*layout) == SQLITE_ROW) {
            rows += TouchRow(*layout, kLayoutColumns);
        }
    }
    Exec(connection, "END TRANSACTION;");
    return rows;
}

// Binds `count` parameters from `first` on to one text.
void BindTexts(sqlite3_stmt* statement, int first, int count, const char* text) {
    for (int i = first; i < first + count; ++i) {
        sqlite3_bind_text(statement, i, text, -1, SQLITE_STATIC);
    }
}

// The save's rows written by the handlers' own statements, each prepared once, in one
// transaction.
void SaveRaw(sqlite3* connection, const OpenAccount& open, int round) {
    Exec(connection, "BEGIN TRANSACTION;");
    {
        Prepared account(
            connection,
            "UPDATE Accounts SET Panels_Seq = ?, Code = ?, Name = ?,Address1 = ?, Address2 = ?, "
            "Address3 = ?,Address4 = ?, Address5 = ?, GPSCoords = ?,Telephone = ?, Facsimile = "
            "?, Mobile = ?,Email = ?, PrimaryContact = ?, Firmware = ?,Hardware = ?, Serial = ?, "
            "InstallDate = ?,InstallerCode = ?, DownloadCode = ?, PanelTelNo = ?,IPAddress = ?, "
            "DefaultConn = ?, Comments = ?, CreateDate = ?, PanelVersion = ?, FirmwareDisplay = "
            "?, isBackwardCompatible=?, IMEINumber = ? WHERE Seq = ?");
        sqlite3_bind_int64(*account, 1, kV90);
        BindTexts(*account, 2, 28, "");
        sqlite3_bind_int64(*account, 30, kAccount);
        account.Run();

        Prepared location(connection,
                          "UPDATE AccountConfig SET Accounts_Seq = ?, EEPROM_Address = ?, Data = "
                          "?, Type = ? WHERE Seq = ?");
        for (const AccountConfig& row : open.image.locations) {
            const std::string data = std::to_string((row.EEPROM_Address + round) % 256);
            sqlite3_bind_int64(*location, 1, kAccount);
            sqlite3_bind_int(*location, 2, row.EEPROM_Address);
            sqlite3_bind_text(*location, 3, data.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(*location, 4, "D", -1, SQLITE_STATIC);
            sqlite3_bind_int64(*location, 5, row.Seq);
            location.Run();
        }
        Prepared door(connection,
                      "update DorvoDoor set AccountsSeq = ?, Name = ?, DoorNo = ?, Partition = "
                      "?, Zone = ?, NodeNumber = ?, StrikeTime = ?, AlarmTime = ?, DoorSwitch = "
                      "?, DisableBeep = ?, ArmedDeny = ?, AccessReader = ?, ArmReader = ?, "
                      "FireDoor = ?, OfflineAccess = ?, LeftOpenBeep = ?, ForcedOpenAlarm=? "
                      "where AccountsSeq = ? and DoorNo = ?");
        for (int d = 1; d <= app::kDoorCount; ++d) {
            sqlite3_bind_int64(*door, 1, kAccount);
            sqlite3_bind_text(*door, 2, "Door", -1, SQLITE_STATIC);
            sqlite3_bind_int(*door, 3, d);
            for (int column = 4; column <= 17; ++column) {
                sqlite3_bind_int(*door, column, round % 8);
            }
            sqlite3_bind_int64(*door, 18, kAccount);
            sqlite3_bind_int(*door, 19, d);
            door.Run();
        }
        Prepared card(connection,
                      "update DorvoCard set TagID=?, UserCode=?, DorvoSeq=? where AccountsSeq=? "
                      "and CardNo=?");
        for (int c = 1; c <= app::kCardCount; ++c) {
            sqlite3_bind_int(*card, 1, 0);
            sqlite3_bind_text(*card, 2, "", -1, SQLITE_STATIC);
            sqlite3_bind_int(*card, 3, -1);
            sqlite3_bind_int64(*card, 4, kAccount);
            sqlite3_bind_int(*card, 5, c);
            card.Run();
        }
        Prepared remote(
            connection,
            "UPDATE SkyraRemote SET Accounts_Seq = ?, Hub_No = ?, Remote_Index = ?,Remote_ID = "
            "?, Remote_PN = ?, User_Code = ?, Btn_01_Cmd = ?, Btn_01_Param = ?, Btn_02_Cmd = ?, "
            "Btn_02_Param = ?, Btn_03_Cmd = ?, Btn_03_Param = ?, Btn_04_Cmd = ?, Btn_04_Param = "
            "?, Btn_05_Cmd = ?, Btn_05_Param = ?, Btn_06_Cmd = ?, Btn_06_Param = ?, Btn_07_Cmd = "
            "?, Btn_07_Param = ?, Btn_08_Cmd = ?, Btn_08_Param = ?  WHERE Accounts_Seq = ? and "
            "Hub_No = ? and Remote_Index = ?");
        for (int slot = 0; slot < app::kRemoteSlotCount; ++slot) {
            sqlite3_bind_int64(*remote, 1, kAccount);
            sqlite3_bind_int(*remote, 2, slot / 16);
            sqlite3_bind_int(*remote, 3, slot % 16);
            sqlite3_bind_text(*remote, 4, "00000000", -1, SQLITE_STATIC);
            sqlite3_bind_text(*remote, 5, "00000", -1, SQLITE_STATIC);
            sqlite3_bind_text(*remote, 6, "", -1, SQLITE_STATIC);
            BindTexts(*remote, 7, 16, "000");
            sqlite3_bind_int64(*remote, 23, kAccount);
            sqlite3_bind_int(*remote, 24, slot / 16);
            sqlite3_bind_int(*remote, 25, slot % 16);
            remote.Run();
        }
    }
    Exec(connection, "END TRANSACTION;");
}

struct Session {
    explicit Session(int accounts) : file(accounts) {}
    AccountFile file;
    database::ClientDatabase database = database::ClientDatabase::Open(file.Path());
    app::TableHandlers handlers{database.Handle()};

    OpenAccount Open() { return OpenWithHandlers(handlers, database.Handle()); }
};

// Argument: the number of accounts in the database.
void BM_AccountOpen(benchmark::State& state) {
    Session session(int(state.range(0)));
    for (auto _ : state) {
        OpenAccount open = session.Open();
        benchmark::DoNotOptimize(open.image.bytes.data());
    }
}
BENCHMARK(BM_AccountOpen)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AccountOpenRawSqlite(benchmark::State& state) {
    Session session(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenRaw(session.database.Handle()));
    }
}
BENCHMARK(BM_AccountOpenRawSqlite)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

// The open beside raw SQLite in the same iterations: the ratio the goal is set against.
void BM_AccountOpenBesideRawSqlite(benchmark::State& state) {
    Session session(int(state.range(0)));
    corvane::bench::TimeBesideReference(
        state,
        [&session] {
            OpenAccount open = session.Open();
            benchmark::DoNotOptimize(open.image.bytes.data());
        },
        [&session] { benchmark::DoNotOptimize(OpenRaw(session.database.Handle())); });
}
BENCHMARK(BM_AccountOpenBesideRawSqlite)
    ->Arg(1)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_AccountSave(benchmark::State& state) {
    Session session(int(state.range(0)));
    sqlite3* connection = session.database.Handle();
    OpenAccount open = session.Open();
    app::TableHandlers& h = session.handlers;
    Account stored = open.account;
    security::ScrambleAccount(stored);
    app::AccountSaveInput input;
    input.storedAccount = &stored;
    input.locations = &open.image.locations;
    input.image = &open.image.bytes;
    input.accessBlock = &open.accessBlock;
    input.remoteBlock = &open.remoteBlock;
    input.accessControl = true;
    input.wirelessRemotes = true;
    const app::AccountSaveHandlers handlers{connection,    &h.accounts,    &h.accountConfig,
                                            &h.dorvoDoors, &h.dorvoLevels, &h.dorvoCards};
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (std::size_t i = 0; i + 1 < open.image.bytes.size(); ++i) {
            open.image.bytes[i] = static_cast<uint8_t>(i + static_cast<std::size_t>(round));
        }
        benchmark::DoNotOptimize(app::SaveAccount(input, handlers).size());
    }
}
BENCHMARK(BM_AccountSave)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AccountSaveRawSqlite(benchmark::State& state) {
    Session session(int(state.range(0)));
    const OpenAccount open = session.Open();
    int round = 0;
    for (auto _ : state) {
        SaveRaw(session.database.Handle(), open, ++round);
    }
}
BENCHMARK(BM_AccountSaveRawSqlite)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
