#include "app/exchangefile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "app/parselimits.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/metadatahandler.h"
#include "database/qfieldtext.h"
#include "database/sqlitestatement.h"
#include "database/statementcache.h"

namespace corvane::app {
namespace {

namespace fs = std::filesystem;

QString PathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

ExchangeFileError Error(const QString& text) {
    return ExchangeFileError(text.toStdString());
}

// Runs `sql` step by step, handing each row to `row`; throws ExchangeFileError on failure.
template <typename Row>
void Query(sqlite3* connection, const char* sql, const std::string& parameter, Row row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw Error(QStringLiteral("Its tables cannot be read."));
    }
    if (!parameter.empty()) {
        sqlite3_bind_text(statement, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        throw Error(QStringLiteral("Its tables cannot be read."));
    }
}

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* value = sqlite3_column_text(statement, column);
    return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

bool SameName(const std::string& a, const char* b) {
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// No text or blob of an exchange file comes near this; a longer one, stored or computed, is an
// error rather than memory spent.
constexpr int kExchangeValueLimit = 1 << 20;
// Engine steps the quick check may take per page of the file (a page holds at most a few
// hundred cells), and the interval at which the count is taken.
constexpr int64_t kExchangeCheckStepsPerPage = 200000;
constexpr int kExchangeProgressInterval = 1000;
// Reading the schema takes the engine about seven steps per table or index; the parse of each
// entry is not counted, and grows with the entries before it. Counted in finer steps, so the
// reading stops soon after the most a file may hold.
constexpr int kSchemaProgressInterval = 16;
constexpr int64_t kSchemaLoadSteps = (kMaxExchangeSchemaObjects + 64) * 8;
// The rest of the schema check is linear in a schema of at most that size.
constexpr int64_t kSchemaCheckSteps = 20000000;

// Stops every statement on `connection` once they have taken about `steps` engine steps in all;
// the connection runs freely again when the budget ends.
class StepBudget {
public:
    StepBudget(sqlite3* connection, int64_t steps, int interval)
        : connection_(connection), left_(steps / interval) {
        sqlite3_progress_handler(
            connection, interval,
            [](void* context) { return --static_cast<StepBudget*>(context)->left_ < 0 ? 1 : 0; },
            this);
    }
    ~StepBudget() { sqlite3_progress_handler(connection_, 0, nullptr, nullptr); }
    StepBudget(const StepBudget&) = delete;
    StepBudget& operator=(const StepBudget&) = delete;

    bool Spent() const { return left_ < 0; }

private:
    sqlite3* connection_;
    int64_t left_;
};

// A file's triggers, views and stored expressions stay inert, whatever its schema says, its check
// constraints are not evaluated, no value of it may grow past the limit and no statement of it
// is parsed past the parse bounds. Called before anything reads the schema.
void MakeDefensive(sqlite3* connection) {
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    for (const int option : {SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                             SQLITE_DBCONFIG_ENABLE_VIEW}) {
        sqlite3_db_config(connection, option, 0, nullptr);
    }
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, kExchangeValueLimit);
    LimitParsing(connection);
    sqlite3_exec(connection, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
}

int64_t PageCount(sqlite3* connection) {
    int64_t pages = 0;
    Query(connection, "PRAGMA page_count", {},
          [&pages](sqlite3_stmt* statement) { pages = sqlite3_column_int64(statement, 0); });
    return pages;
}

// The quick check, stopped (and failed) once it has taken more steps than a file of its size
// needs.
bool QuickCheckOk(sqlite3* connection) {
    bool ok = false;
    try {
        const StepBudget budget(connection,
                                (PageCount(connection) + 1) * kExchangeCheckStepsPerPage,
                                kExchangeProgressInterval);
        Query(connection, "PRAGMA quick_check", {},
              [&ok](sqlite3_stmt* statement) { ok = ok || Text(statement, 0) == "ok"; });
    } catch (const ExchangeFileError&) {
        ok = false;
    }
    return ok;
}

enum class ExchangeHeader { kNotDatabase, kDatabase, kWriteAheadLog };

ExchangeHeader ReadExchangeHeader(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 100> header{};
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero
    if (!file.read(header.data(), header.size()) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        return ExchangeHeader::kNotDatabase;
    }
    // The read and write format versions are 2 in write-ahead-log mode.
    return header[18] == 2 || header[19] == 2 ? ExchangeHeader::kWriteAheadLog
                                              : ExchangeHeader::kDatabase;
}

int64_t CountRows(sqlite3* connection, const char* table) {
    int64_t count = 0;
    const std::string sql = std::string("select count(*) from \"") + table + "\"";
    Query(connection, sql.c_str(), {},
          [&count](sqlite3_stmt* statement) { count = sqlite3_column_int64(statement, 0); });
    return count;
}

void Unscramble(char16_t* field, size_t capacity) {
    const size_t length = std::char_traits<char16_t>::length(field);
    security::BasicEncrypt().DecryptText(field, int32_t(std::min(length, capacity)), field,
                                         uint32_t(capacity));
}

// The account's protected texts in clear, whatever form the file keeps them in.
void InClear(Account& account, bool scrambled) {
    if (scrambled) {
        // Each field over its own length, the IMEI too, so every protected text arrives in
        // clear and is scrambled alike when it is stored.
        Unscramble(account.Code, std::size(account.Code));
        Unscramble(account.Name, std::size(account.Name));
        Unscramble(account.InstallerCode, std::size(account.InstallerCode));
        Unscramble(account.DownloadCode, std::size(account.DownloadCode));
        Unscramble(account.IMEINumber, std::size(account.IMEINumber));
    }
    account.IsScrambled = 0;
}

// The column of `table` that names a row's account; empty for a table of no account.
std::string AccountKeyColumn(const ExchangeTable& table) {
    if (SameName(table.name, "Accounts")) {
        return "Seq";
    }
    for (const char* column : table.columns) {
        if (SameName(column, "Accounts_Seq") || SameName(column, "AccountsSeq")) {
            return column;
        }
    }
    return {};
}

// The client of the file with the key `seq`, as the user knows it; by its key when its code and
// name cannot be read.
QString ClientOfFile(sqlite3* connection, bool scrambled, int64_t seq) {
    Account account{};
    database::Statement statement(connection, "select Code, Name from Accounts where Seq = ?");
    statement.BindInt64(1, seq);
    if (statement.Step() != SQLITE_ROW) {
        return QStringLiteral("the client with the key %1").arg(seq);
    }
    statement.ColumnText16(0, account.Code);
    statement.ColumnText16(1, account.Name);
    InClear(account, scrambled);
    return QStringLiteral("the client \"%1 (%2)\"")
        .arg(database::FieldQString(account.Code), database::FieldQString(account.Name));
}

// Which table holds a value past kExchangeValueLimit, and whose row it is; empty when none does.
// The engine refuses to read such a value, so every reader of the file would stop at it.
QString OversizedValueProblem(sqlite3* connection, bool scrambled) {
    for (const ExchangeTable& table : ExchangeTables()) {
        const std::string name = std::string("\"") + table.name + "\"";
        bool read = false;
        int64_t last = 0;
        sqlite3_stmt* statement = nullptr;
        const std::string all = "select Seq, * from " + name + " order by Seq";
        if (sqlite3_prepare_v2(connection, all.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw Error(QStringLiteral("Its tables cannot be read."));
        }
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            read = true;
            last = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        if (result == SQLITE_DONE) {
            continue;
        }
        if (result != SQLITE_TOOBIG) {
            throw Error(QStringLiteral("Its tables cannot be read."));
        }
        const QString what = QStringLiteral("The table \"%1\" holds a value longer than %2 MiB")
                                 .arg(QLatin1String(table.name))
                                 .arg(kExchangeValueLimit >> 20);
        const std::string key = AccountKeyColumn(table);
        if (key.empty()) {
            return what + u'.';
        }
        // The row after the last one read, by its keys alone.
        int64_t account = 0;
        bool found = false;
        const std::string next = "select " + key + " from " + name +
                                 (read ? " where Seq > " + std::to_string(last) : "") +
                                 " order by Seq limit 1";
        try {
            Query(connection, next.c_str(), {}, [&](sqlite3_stmt* row) {
                found = sqlite3_column_type(row, 0) == SQLITE_INTEGER;
                account = sqlite3_column_int64(row, 0);
            });
        } catch (const ExchangeFileError&) {
            found = false;
        }
        return found ? QStringLiteral("%1, in a row of %2.")
                           .arg(what, ClientOfFile(connection, scrambled, account))
                     : what + u'.';
    }
    return QString();
}

}  // namespace

const std::vector<ExchangeTable>& ExchangeTables() {
    static const std::vector<ExchangeTable> tables = {
        {"Accounts",
         {"Seq",
          "Panels_Seq",
          "Code",
          "Name",
          "Address1",
          "Address2",
          "Address3",
          "Address4",
          "Address5",
          "GPSCoords",
          "Telephone",
          "Facsimile",
          "Mobile",
          "EMail",
          "PrimaryContact",
          "Firmware",
          "Hardware",
          "Serial",
          "InstallDate",
          "InstallerCode",
          "DownloadCode",
          "PanelTelNo",
          "IPAddress",
          "DefaultConn",
          "Comments",
          "CreateDate",
          "PanelVersion",
          "FirmwareDisplay",
          "isBackwardCompatible",
          "IMEINumber"},
         true},
        {"AccountConfig", {"Seq", "Accounts_Seq", "EEPROM_Address", "Data", "Type"}, true},
        {"EventLog",
         {"Seq", "Accounts_Seq", "DateTime", "EventDescription", "Reserve1", "Reserve2", "Reserve3",
          "EventType", "EventCode", "DoorInterface", "DorvoCard"},
         false},
        {"DorvoCard", {"Seq", "AccountsSeq", "CardNo", "TagID", "DorvoSeq", "UserCode"}, false},
        {"DorvoCardName", {"Seq", "AccountsSeq", "TagID", "Name", "Comments"}, false},
        {"DorvoDoor",
         {"Seq", "AccountsSeq", "DoorNo", "Name", "Partition", "Zone", "NodeNumber", "StrikeTime",
          "AlarmTime", "DoorSwitch", "DisableBeep", "ArmedDeny", "AccessReader", "ArmReader",
          "FireDoor", "OfflineAccess", "LeftOpenBeep", "ForcedOpenAlarm"},
         true},
        {"DorvoLevel", {"Seq", "AccountsSeq", "Name", "Description", "DoorSeq"}, true},
        {"SkyraRemote",
         {"Seq",          "Accounts_Seq", "Hub_No",       "Remote_Index", "Remote_ID",
          "Remote_PN",    "User_Code",    "Btn_01_Cmd",   "Btn_01_Param", "Btn_02_Cmd",
          "Btn_02_Param", "Btn_03_Cmd",   "Btn_03_Param", "Btn_04_Cmd",   "Btn_04_Param",
          "Btn_05_Cmd",   "Btn_05_Param", "Btn_06_Cmd",   "Btn_06_Param", "Btn_07_Cmd",
          "Btn_07_Param", "Btn_08_Cmd",   "Btn_08_Param"},
         true},
        {"MetaData", {"Seq", "Version"}, true},
    };
    return tables;
}

namespace {

// The schema check proper, on a schema of at most kMaxExchangeSchemaObjects entries.
QString CheckedSchemaProblem(sqlite3* connection) {
    struct Object {
        std::string type, name, sql;
    };
    std::vector<Object> objects;
    Query(connection, "select type, name, coalesce(sql, '') from sqlite_master", {},
          [&objects](sqlite3_stmt* statement) {
              objects.push_back({Text(statement, 0), Text(statement, 1), Text(statement, 2)});
          });
    const auto known = [](const std::string& name) {
        return std::any_of(
            ExchangeTables().begin(), ExchangeTables().end(),
            [&name](const ExchangeTable& table) { return SameName(name, table.name); });
    };
    for (const Object& object : objects) {
        const QString what =
            QStringLiteral("%1 \"%2\"")
                .arg(QString::fromStdString(object.type), QString::fromStdString(object.name));
        if (object.type == "index") {
            continue;
        }
        if (object.type != "table") {
            return QStringLiteral("It holds the %1, which a client storage file never has.")
                .arg(what);
        }
        const bool internal = object.name.rfind("sqlite_", 0) == 0;
        if (!internal && !known(object.name)) {
            return QStringLiteral("It holds the %1, which a client storage file never has.")
                .arg(what);
        }
        if (QString::fromStdString(object.sql)
                .trimmed()
                .startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive)) {
            return QStringLiteral("Its %1 is a virtual table.").arg(what);
        }
    }
    // An index over an expression or with a condition carries an expression of the file's own,
    // which a query could come to compute. Each table's index list is read once: read per index
    // it would cost the square of their number.
    int64_t computedIndexes = 0;
    const auto count = [&computedIndexes](sqlite3_stmt* statement) {
        computedIndexes += sqlite3_column_int64(statement, 0);
    };
    Query(connection,
          "select count(*) from sqlite_master m, pragma_index_xinfo(m.name) x where m.type = "
          "'index' and x.key and x.cid = -2",
          {}, count);
    for (const ExchangeTable& table : ExchangeTables()) {
        Query(connection, "select count(*) from pragma_index_list(?) where partial", table.name,
              count);
    }
    if (computedIndexes > 0) {
        return QStringLiteral(
            "It holds an index over an expression, which a client storage file "
            "never has.");
    }
    for (const ExchangeTable& table : ExchangeTables()) {
        struct Column {
            std::string name;
            int key;
            int hidden;  // generated (2, 3) or hidden columns are never plain stored values
        };
        std::vector<Column> columns;
        // The extended list: the plain one leaves generated columns out.
        Query(connection, "select name, pk, hidden from pragma_table_xinfo(?) order by cid",
              table.name, [&columns](sqlite3_stmt* statement) {
                  columns.push_back({Text(statement, 0), sqlite3_column_int(statement, 1),
                                     sqlite3_column_int(statement, 2)});
              });
        const QString name = QLatin1String(table.name);
        if (columns.empty()) {
            return QStringLiteral("It lacks the table \"%1\".").arg(name);
        }
        for (const Column& column : columns) {
            if (column.hidden != 0) {
                return QStringLiteral("The table \"%1\" has the computed column \"%2\".")
                    .arg(name, QString::fromStdString(column.name));
            }
            const bool known = std::any_of(
                table.columns.begin(), table.columns.end(),
                [&column](const char* wanted) { return SameName(column.name, wanted); });
            if (!known) {
                return QStringLiteral(
                           "The table \"%1\" has the column \"%2\", which a client "
                           "storage file never has.")
                    .arg(name, QString::fromStdString(column.name));
            }
        }
        if (!SameName(columns.front().name, "Seq") || columns.front().key != 1 ||
            std::count_if(columns.begin(), columns.end(),
                          [](const Column& column) { return column.key != 0; }) != 1) {
            return QStringLiteral("The table \"%1\" is not keyed by its Seq.").arg(name);
        }
        if (table.readByPosition && columns.size() != table.columns.size()) {
            return QStringLiteral("The table \"%1\" has %2 columns in place of %3.")
                .arg(name)
                .arg(columns.size())
                .arg(table.columns.size());
        }
        for (size_t i = 0; i < table.columns.size(); ++i) {
            const char* wanted = table.columns[i];
            const bool present =
                table.readByPosition
                    ? SameName(columns[i].name, wanted)
                    : std::any_of(columns.begin(), columns.end(), [wanted](const Column& column) {
                          return SameName(column.name, wanted);
                      });
            if (!present) {
                return QStringLiteral("The table \"%1\" lacks the column \"%2\" at its place.")
                    .arg(name, QLatin1String(wanted));
            }
        }
    }
    return QString();
}

}  // namespace

QString ExchangeSchemaProblem(sqlite3* connection) {
    // The engine reads the whole schema before the first statement runs, in time that grows
    // faster than the number of entries: that reading is stopped soon after the most a file may
    // hold, and the check after it is bounded too.
    const QString tooLarge =
        QStringLiteral(
            "It holds more than %1 tables and indexes, which a client storage file "
            "never has.")
            .arg(kMaxExchangeSchemaObjects);
    const QString tooComplex = QStringLiteral("Its tables are too complex to be checked.");
    int64_t objects = 0;
    {
        const StepBudget budget(connection, kSchemaLoadSteps, kSchemaProgressInterval);
        try {
            Query(connection, "select count(*) from sqlite_master", {},
                  [&objects](sqlite3_stmt* statement) {
                      objects = sqlite3_column_int64(statement, 0);
                  });
        } catch (const ExchangeFileError&) {
            if (budget.Spent()) {
                return tooLarge;
            }
            if (PassedParseLimit(connection)) {
                return tooComplex;
            }
            throw;
        }
    }
    if (objects > kMaxExchangeSchemaObjects) {
        return tooLarge;
    }
    const StepBudget budget(connection, kSchemaCheckSteps, kExchangeProgressInterval);
    try {
        return CheckedSchemaProblem(connection);
    } catch (const ExchangeFileError&) {
        if (budget.Spent() || PassedParseLimit(connection)) {
            return tooComplex;
        }
        throw;
    }
}

ExchangeFile ExchangeFile::OpenForReading(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        throw Error(QStringLiteral("The file cannot be found."));
    }
    switch (ReadExchangeHeader(path)) {
        case ExchangeHeader::kNotDatabase:
            throw Error(QStringLiteral("It is not a database file."));
        case ExchangeHeader::kWriteAheadLog:
            // Its newest rows may lie in a log beside it, which nobody checked.
            throw Error(QStringLiteral("It keeps part of its rows in a separate log file."));
        case ExchangeHeader::kDatabase:
            break;
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        throw Error(QStringLiteral("The file cannot be opened."));
    }
    ExchangeFile file(handle, false);
    MakeDefensive(handle);
    const QString problem = ExchangeSchemaProblem(handle);
    if (!problem.isEmpty()) {
        throw Error(problem);
    }
    if (!QuickCheckOk(handle)) {
        throw Error(QStringLiteral("It is damaged."));
    }
    file.scrambled_ = CountRows(handle, "MetaData") > 0;
    if (const QString oversized = OversizedValueProblem(handle, file.scrambled_);
        !oversized.isEmpty()) {
        throw Error(oversized);
    }
    // The import reads every account's rows with the same few statements.
    database::KeepPreparedStatements(handle);
    return file;
}

ExchangeFile::ExchangeFile(ExchangeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), scrambled_(other.scrambled_) {}

ExchangeFile& ExchangeFile::operator=(ExchangeFile&& other) noexcept {
    if (this != &other) {
        database::ReleasePreparedStatements(handle_);
        sqlite3_close(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        scrambled_ = other.scrambled_;
    }
    return *this;
}

ExchangeFile::~ExchangeFile() {
    database::ReleasePreparedStatements(handle_);
    sqlite3_close(handle_);
}

std::vector<Account> ReadExchangeAccounts(const ExchangeFile& file) {
    database::CAccountHandler accounts(file.Handle());
    accounts.SelectAll();
    for (Account& account : accounts.Records) {
        InClear(account, file.HoldsScrambledTexts());
    }
    return std::move(accounts.Records);
}

ExchangeFileWriter::ExchangeFileWriter(const fs::path& templateFile, const fs::path& target)
    : partial_(fs::path(target).concat(".partial")), target_(target) {
    std::error_code error;
    if (!fs::is_regular_file(templateFile, error)) {
        throw Error(
            QStringLiteral("The file \"%1\" is missing.").arg(PathText(templateFile.filename())));
    }
    fs::remove(partial_, error);
    // The copy is made afresh: whatever lay at the target or beside it takes no part.
    if (!fs::copy_file(templateFile, partial_, fs::copy_options::none, error)) {
        throw Error(QStringLiteral("The file cannot be created: %1")
                        .arg(QString::fromStdString(error.message())));
    }
    fs::permissions(partial_, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, error);
    if (sqlite3_open_v2(partial_.c_str(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Close();
        throw Error(QStringLiteral("The file cannot be opened."));
    }
    MakeDefensive(handle_);
    QString problem;
    try {
        problem = ExchangeSchemaProblem(handle_);
        if (problem.isEmpty() && CountRows(handle_, "MetaData") < 1) {
            problem = QStringLiteral("The template has no version row.");
        }
        if (problem.isEmpty() && CountRows(handle_, "Accounts") != 0) {
            problem = QStringLiteral("The template is not empty.");
        }
    } catch (const ExchangeFileError& failure) {
        problem = QString::fromStdString(failure.what());
    }
    if (!problem.isEmpty()) {
        Close();
        throw Error(QStringLiteral("The file \"%1\" is not a client storage template. %2")
                        .arg(PathText(templateFile.filename()), problem));
    }
}

ExchangeFileWriter::~ExchangeFileWriter() {
    Close();
}

void ExchangeFileWriter::Close() {
    if (handle_ != nullptr) {
        // A statement a failure left open would keep the file open.
        while (sqlite3_stmt* statement = sqlite3_next_stmt(handle_, nullptr)) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(handle_);
        handle_ = nullptr;
    }
    if (!committed_) {
        // A write that failed part-way (a full disk, say) can leave the journal behind too.
        std::error_code ignored;
        fs::remove(partial_, ignored);
        fs::remove(PartialJournal(), ignored);
    }
}

fs::path ExchangeFileWriter::PartialJournal() const {
    return fs::path(partial_).concat("-journal");
}

void ExchangeFileWriter::Commit() {
    if (sqlite3_close(handle_) != SQLITE_OK) {
        throw Error(QStringLiteral("The file cannot be closed."));
    }
    handle_ = nullptr;
    std::error_code error;
    // Left after a clean close only when a rollback could not be completed: the file is not whole.
    if (fs::exists(PartialJournal(), error)) {
        throw Error(QStringLiteral("The file could not be completed."));
    }
    fs::rename(partial_, target_, error);
    if (error) {
        throw Error(QStringLiteral("The file cannot be put in place: %1")
                        .arg(QString::fromStdString(error.message())));
    }
    committed_ = true;
}

}  // namespace corvane::app
