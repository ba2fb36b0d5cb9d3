// Client exchange files of many accounts: opening and listing one, in the chooser window with
// every account ticked, copying its accounts into a client database, beside raw SQLite inserting
// the same rows in one prepared statement per table, and exporting a client database's accounts
// into a new file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <QString>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/clienttransfer.h"
#include "app/exchangefile.h"
#include "app/formimportexportclients.h"
#include "bench/accountfile.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/clientdatabase.h"
#include "database/generator/databasegenerator.h"
#include "database/qfieldtext.h"

namespace {

using namespace corvane;
using bench::Exec;
namespace fs = std::filesystem;

constexpr int kLocations = 4;

// `count` V90 2.80 accounts of the panel `panel`, each with a few stored locations, written into
// the client tables of `connection` as the program stores them.
void AddAccounts(sqlite3* connection, int count, int64_t panel) {
    database::CAccountHandler accounts(connection);
    Exec(connection, "BEGIN");
    for (int i = 0; i < count; ++i) {
        Account account{};
        database::SetFieldQString(account.Code, QStringLiteral("REF-%1").arg(i));
        database::SetFieldQString(account.Name, QStringLiteral("Client %1 Holdings").arg(i));
        database::SetFieldQString(account.Firmware, QStringLiteral("2.80"));
        database::SetFieldQString(account.FirmwareDisplay, QStringLiteral("2.80"));
        account.Panels_Seq = panel;
        security::ScrambleAccount(account);
        if (accounts.Insert(account) <= 0) {
            throw std::runtime_error(accounts.LastError);
        }
    }
    Exec(connection, "with recursive n(a) as (select 0 union all select a + 1 from n where a < " +
                         std::to_string(kLocations - 1) +
                         ") insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
                         "select Accounts.Seq, n.a, '7', 'D' from Accounts, n");
    Exec(connection, "COMMIT");
}

// An empty client database, the exchange template and an exchange file of `count` V90 2.80
// accounts, each with a few stored locations, written as the export writes them.
class ExchangeFiles {
public:
    explicit ExchangeFiles(int count)
        : count_(count),
          folder_(bench::MakeTempFolder()),
          database_(folder_ / database::kClientDatabaseFileName),
          template_(folder_ / database::kExchangeTemplateFileName),
          exchange_(folder_ / "clients.csf") {
        const database::GeneratorSources sources{CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR};
        database::GenerateClientDatabase(sources, database_, bench::kBenchAdminPassword);
        database::GenerateExchangeTemplate(sources, template_);
        {
            database::ClientDatabase client = database::ClientDatabase::Open(database_);
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(client.Handle(), "select Seq from Panels where Name = 'V90'", -1,
                               &statement, nullptr);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                panel_ = sqlite3_column_int64(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        fs::copy_file(template_, exchange_);
        sqlite3* file = nullptr;
        sqlite3_open(exchange_.c_str(), &file);
        AddAccounts(file, count, panel_);
        sqlite3_close(file);
    }
    ~ExchangeFiles() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ExchangeFiles(const ExchangeFiles&) = delete;
    ExchangeFiles& operator=(const ExchangeFiles&) = delete;

    // A fresh copy of the empty client database to import into, made outside the timing.
    database::ClientDatabase FreshTarget(benchmark::State& state) const {
        state.PauseTiming();
        const fs::path target = folder_ / "target.db";
        fs::copy_file(database_, target, fs::copy_options::overwrite_existing);
        database::ClientDatabase opened = database::ClientDatabase::Open(target);
        state.ResumeTiming();
        return opened;
    }
    // A copy of the client database holding the same accounts as the exchange file.
    database::ClientDatabase FilledClientDatabase() const {
        const fs::path filled = folder_ / "filled.db";
        fs::copy_file(database_, filled, fs::copy_options::overwrite_existing);
        database::ClientDatabase opened = database::ClientDatabase::Open(filled);
        AddAccounts(opened.Handle(), count_, panel_);
        return opened;
    }
    const fs::path& Exchange() const { return exchange_; }
    const fs::path& Template() const { return template_; }
    fs::path ExportTarget() const { return folder_ / "exported.csf"; }

private:
    int count_;
    fs::path folder_;
    fs::path database_;
    fs::path template_;
    fs::path exchange_;
    int64_t panel_ = 0;
};

// The chooser's part: the file opened, checked and its accounts read.
void BM_OpenAndListExchangeFile(benchmark::State& state) {
    const int count = int(state.range(0));
    const ExchangeFiles files(count);
    for (auto _ : state) {
        const app::ExchangeFile file = app::ExchangeFile::OpenForReading(files.Exchange());
        if (app::ReadExchangeAccounts(file).size() != size_t(count)) {
            state.SkipWithError("wrong account count");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OpenAndListExchangeFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// The chooser window's part: the file listed, every account ticked, and the ticked accounts
// taken as the import takes them.
void BM_ChooserListsAndTicksEveryAccount(benchmark::State& state) {
    const int count = int(state.range(0));
    const ExchangeFiles files(count);
    const QString name = QString::fromStdString(files.Exchange().string());
    for (auto _ : state) {
        app::TfrmImportExportClients chooser(nullptr, {}, [&name](QWidget*, bool) { return name; });
        chooser.btnOpenFileDialogClick();
        chooser.CheckAllActionExecute();
        if (chooser.TickedAccounts().size() != size_t(count)) {
            state.SkipWithError("wrong account count");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ChooserListsAndTicksEveryAccount)->Arg(10000)->Unit(benchmark::kMillisecond);

// The import's part: every account of an open file copied into an empty client database.
void BM_ImportClients(benchmark::State& state) {
    const int count = int(state.range(0));
    const ExchangeFiles files(count);
    const app::ExchangeFile file = app::ExchangeFile::OpenForReading(files.Exchange());
    const std::vector<Account> incoming = app::ReadExchangeAccounts(file);
    for (auto _ : state) {
        database::ClientDatabase target = files.FreshTarget(state);
        const app::ClientTransferOutcome outcome =
            app::ImportClients(target.Handle(), file, incoming, 0, {}, {});
        if (outcome.copied != count) {
            state.SkipWithError("not every account was imported");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ImportClients)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// The reference: the same accounts and locations inserted raw, one prepared statement per table
// reused for every row, in one transaction.
void BM_RawInsertOfTheSameRows(benchmark::State& state) {
    const int count = int(state.range(0));
    const ExchangeFiles files(count);
    for (auto _ : state) {
        database::ClientDatabase target = files.FreshTarget(state);
        sqlite3* connection = target.Handle();
        sqlite3_stmt* account = nullptr;
        sqlite3_stmt* location = nullptr;
        sqlite3_prepare_v2(connection,
                           "insert into Accounts (Panels_Seq, Code, Name) values (1, ?, ?)", -1,
                           &account, nullptr);
        sqlite3_prepare_v2(connection,
                           "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
                           "values (?, ?, '7', 'D')",
                           -1, &location, nullptr);
        Exec(connection, "BEGIN");
        for (int i = 0; i < count; ++i) {
            const std::string code = "REF-" + std::to_string(i);
            sqlite3_bind_text(account, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(account, 2, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(account);
            sqlite3_reset(account);
            const int64_t key = sqlite3_last_insert_rowid(connection);
            for (int address = 0; address < kLocations; ++address) {
                sqlite3_bind_int64(location, 1, key);
                sqlite3_bind_int(location, 2, address);
                sqlite3_step(location);
                sqlite3_reset(location);
            }
        }
        Exec(connection, "COMMIT");
        sqlite3_finalize(account);
        sqlite3_finalize(location);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RawInsertOfTheSameRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// The export's part: every account of a client database, with its locations, into a new exchange
// file made from the template, as the Export Clients action writes it.
void BM_ExportClients(benchmark::State& state) {
    const int count = int(state.range(0));
    const ExchangeFiles files(count);
    const database::ClientDatabase source = files.FilledClientDatabase();
    database::CAccountHandler accounts(source.Handle());
    accounts.SelectAll();
    std::vector<int64_t> seqs;
    for (const Account& account : accounts.Records) {
        seqs.push_back(account.Seq);
    }
    for (auto _ : state) {
        app::ExchangeFileWriter writer(files.Template(), files.ExportTarget());
        const app::ClientTransferOutcome outcome =
            app::ExportClients(source.Handle(), writer.Handle(), seqs, {});
        writer.Commit();
        if (outcome.copied != count) {
            state.SkipWithError("not every account was exported");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ExportClients)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
