// The client list over 10,000 accounts: the list's own load, filter and sort, the whole window
// filled as Open shows it, and one keystroke in the filter box, beside a raw select of the same
// rows (every column, and the list's ten columns), in the list's load order. The window's
// reference is the ten columns selected raw and shown in a bare table view of the same size: the
// least any window showing these rows pays. Each window's figure ends once its picture has
// settled. The windows go to the display given (QT_QPA_PLATFORM, else DISPLAY), offscreen only
// when there is none; the label of the paired figure names it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/clientlist.h"
#include "app/formclientmanagement.h"
#include "bench/benchplatform.h"
#include "bench/pairedtiming.h"
#include "bench/program/afterpaint.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/clientdatabase.h"
#include "database/generator/databasegenerator.h"
#include "database/qfieldtext.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

constexpr int kAccounts = 10000;

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// A generated client database holding `count` accounts, stored as the program stores them.
class ClientsFile {
public:
    explicit ClientsFile(int count = kAccounts)
        : folder_(MakeTempFolder()), file_(folder_ / database::kClientDatabaseFileName) {
        database::GenerateClientDatabase({CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR}, file_,
                                         "bench-Admin-1");
        database::ClientDatabase database = database::ClientDatabase::Open(file_);
        database::CAccountHandler accounts(database.Handle());
        accounts.BeginTransaction();
        for (int i = 0; i < count; ++i) {
            Account account{};
            database::SetFieldQString(account.Code, QStringLiteral("REF-%1").arg(i * 7919 % count));
            database::SetFieldQString(account.Name, QStringLiteral("Client %1 Holdings").arg(i));
            database::SetFieldQString(account.Address1, QStringLiteral("%1 High Street").arg(i));
            database::SetFieldQString(account.Telephone, QStringLiteral("0123 %1").arg(i));
            database::SetFieldQString(account.Firmware, QStringLiteral("2.80"));
            database::SetFieldQString(account.FirmwareDisplay, QStringLiteral("2.80"));
            database::SetFieldQString(account.CreateDate, QStringLiteral("17/12/2026"));
            account.Panels_Seq = 1 + i % 6;
            security::ScrambleAccount(account);
            if (accounts.Insert(account) <= 0) {
                throw std::runtime_error(accounts.LastError);
            }
        }
        accounts.EndTransaction();
    }
    ~ClientsFile() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ClientsFile(const ClientsFile&) = delete;
    ClientsFile& operator=(const ClientsFile&) = delete;

    const fs::path& Path() const { return file_; }

private:
    fs::path folder_;
    fs::path file_;
};

const ClientsFile& File() {
    static const ClientsFile file;
    return file;
}

// Every account row read raw, in the list's load order: `sql` names the columns.
void RawSelect(benchmark::State& state, const char* sql) {
    database::ClientDatabase database = database::ClientDatabase::Open(File().Path());
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database.Handle(), sql, -1, &statement, nullptr);
        int64_t rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(statement);
            for (int column = 0; column < columns; ++column) {
                benchmark::DoNotOptimize(sqlite3_column_text16(statement, column));
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        if (rows != kAccounts) {
            state.SkipWithError("wrong row count");
        }
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}

// Every column of every account.
void BM_RawSelectOfTheRows(benchmark::State& state) {
    RawSelect(state, "SELECT * FROM Accounts ORDER BY Code");
}
BENCHMARK(BM_RawSelectOfTheRows)->Unit(benchmark::kMillisecond);

// The ten columns the list shows or needs.
void BM_RawSelectOfTheListColumns(benchmark::State& state) {
    RawSelect(state,
              "SELECT Seq, Panels_Seq, Code, Name, Address1, Telephone, Firmware, PanelVersion, "
              "CreateDate, FirmwareDisplay FROM Accounts ORDER BY Code");
}
BENCHMARK(BM_RawSelectOfTheListColumns)->Unit(benchmark::kMillisecond);

// The ten columns' texts of every account as a bare model holds them.
class BareRowsModel final : public QAbstractTableModel {
public:
    static constexpr int kColumns = 10;
    std::vector<std::array<QString, kColumns>> rows;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole
                   ? QVariant(rows[std::size_t(index.row())][std::size_t(index.column())])
                   : QVariant();
    }
};

// Shows `window` and turns the event loop until its picture has settled: on a display server the
// paint comes only once the server has mapped the window.
void ShowUntilSettled(QWidget& window) {
    corvane::bench::AfterPaint watch;
    watch.Arm(window.objectName(), [] {});
    window.show();
    corvane::bench::WaitForStep(watch);
}

// The reference of the filled window: the ten columns read raw into a bare model, shown in a bare
// table view of the window's size. Answers the rows shown.
int FillBareTable(sqlite3* connection) {
    BareRowsModel model;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT Seq, Panels_Seq, Code, Name, Address1, Telephone, Firmware, "
                       "PanelVersion, CreateDate, FirmwareDisplay FROM Accounts ORDER BY Code",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto& row = model.rows.emplace_back();
        for (int column = 0; column < BareRowsModel::kColumns; ++column) {
            row[std::size_t(column)] = QString::fromUtf16(
                static_cast<const char16_t*>(sqlite3_column_text16(statement, column)),
                sqlite3_column_bytes16(statement, column) / 2);
        }
    }
    sqlite3_finalize(statement);
    QTableView view;
    view.setObjectName(QStringLiteral("bareTable"));
    view.setModel(&model);
    // As the list shows its rows: no row header.
    view.verticalHeader()->hide();
    view.resize(900, 520);
    ShowUntilSettled(view);
    return model.rowCount(QModelIndex());
}

// The client list window as Open shows it: created, loaded, filled, laid out and painted, then
// closed. Answers the rows shown.
int FillClientWindow(sqlite3* connection) {
    app::TfrmClientManagement window(connection, {});
    ShowUntilSettled(window);
    return window.GridModel().ShownCount();
}

void BM_RawListColumnsInABareTable(benchmark::State& state) {
    database::ClientDatabase database = database::ClientDatabase::Open(File().Path());
    for (auto _ : state) {
        if (FillBareTable(database.Handle()) != kAccounts) {
            state.SkipWithError("wrong row count");
        }
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_RawListColumnsInABareTable)->Unit(benchmark::kMillisecond);

// The filled window beside its reference in the same iterations: the ratio the goal is set
// against. Argument: the number of accounts (the window's own cost weighs more with fewer).
void BM_ClientListWindowBesideBareTable(benchmark::State& state) {
    const int count = int(state.range(0));
    std::unique_ptr<ClientsFile> own;
    if (count != kAccounts) {
        own = std::make_unique<ClientsFile>(count);
    }
    database::ClientDatabase database =
        database::ClientDatabase::Open(own != nullptr ? own->Path() : File().Path());
    state.SetLabel(QGuiApplication::platformName().toStdString() +
                   ": ratio = client list window filled and settled / the same columns selected "
                   "raw into a bare table view");
    int shown = 0;
    corvane::bench::TimeBesideReference(
        state, [&] { shown = FillClientWindow(database.Handle()); },
        [&] { benchmark::DoNotOptimize(FillBareTable(database.Handle())); });
    if (shown != count) {
        state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_ClientListWindowBesideBareTable)
    ->Arg(1000)
    ->Arg(kAccounts)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The list without its window: every account read, unscrambled and named by its panel, then the
// shown rows sorted.
void BM_ClientListLoadAndSort(benchmark::State& state) {
    database::ClientDatabase database = database::ClientDatabase::Open(File().Path());
    app::ClientList list;
    for (auto _ : state) {
        list.Load(database.Handle());
        benchmark::DoNotOptimize(list.Shown(QString()));
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_ClientListLoadAndSort)->Unit(benchmark::kMillisecond);

// The window as Open shows it: created, loaded, filled and laid out.
void BM_ClientListWindowFilled(benchmark::State& state) {
    database::ClientDatabase database = database::ClientDatabase::Open(File().Path());
    for (auto _ : state) {
        if (FillClientWindow(database.Handle()) != kAccounts) {
            state.SkipWithError("wrong row count");
        }
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_ClientListWindowFilled)->Unit(benchmark::kMillisecond);

// One keystroke in the filter box: filter, sort and refill from the store.
void BM_ClientListFilterKeystroke(benchmark::State& state) {
    database::ClientDatabase database = database::ClientDatabase::Open(File().Path());
    app::TfrmClientManagement window(database.Handle(), {});
    window.show();
    window.cbxClientFilterTypeChange(1);
    int key = 0;
    for (auto _ : state) {
        window.txtClientFilterValue()->setText(QString::number(key++ % 10));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_ClientListFilterKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    corvane::bench::ChooseBenchPlatform();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    File();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
