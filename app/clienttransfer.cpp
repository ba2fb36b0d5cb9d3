#include "app/clienttransfer.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/accountbuffers.h"
#include "app/clientexchangerules.h"
#include "common/security/basicencrypt.h"
#include "database/accountconfighandler.h"
#include "database/accounthandler.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/eventloghandler.h"
#include "database/panelhandler.h"
#include "database/skyra2remotehandler.h"
#include "database/sqlitestatement.h"

namespace corvane::app {
namespace {

// The most image bytes an account may store: the largest panel image the layouts know.
constexpr size_t kMaxStoredLocations = size_t{1} << 16;

// Ends one account's copy; its text says why, for the closing report.
class TransferError : public std::runtime_error {
public:
    explicit TransferError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

template <typename Handler, typename Row>
int64_t InsertChecked(Handler& handler, const Row& row, const char* table) {
    const int64_t key = handler.Insert(row);
    if (key == 0) {
        throw TransferError(QStringLiteral("A row of %1 could not be stored: %2")
                                .arg(QLatin1String(table), QString::fromUtf8(handler.LastError)));
    }
    return key;
}

template <typename Handler>
[[noreturn]] void ThrowUnread(const Handler& handler, const char* table) {
    throw TransferError(QStringLiteral("Its rows of %1 could not be read: %2")
                            .arg(QLatin1String(table), QString::fromUtf8(handler.LastError)));
}

// The account's stored locations in address order; at most one more than any panel's image, so
// a longer list is known to be too long without being held whole.
std::vector<AccountConfig> ReadLocations(sqlite3* source, int64_t accountSeq,
                                         const TransferLimits& limits) {
    std::vector<AccountConfig> locations;
    database::CAccountConfigHandler rows(source);
    const bool read = rows.SelectByAccountInPieces(accountSeq, limits.rowsPerPiece, [&] {
        if (limits.pieceRead) {
            limits.pieceRead("AccountConfig", rows.Records.size());
        }
        const size_t room = kMaxStoredLocations + 1 - locations.size();
        locations.insert(locations.end(), rows.Records.begin(),
                         rows.Records.begin() + ptrdiff_t(std::min(room, rows.Records.size())));
        return locations.size() <= kMaxStoredLocations;
    });
    if (!read && locations.size() <= kMaxStoredLocations) {
        ThrowUnread(rows, "AccountConfig");
    }
    return locations;
}

// Copies the rows of `table` that belong to the account `sourceSeq` a piece at a time from
// `from` to `to`: each row is changed by `prepare`, stored, and handed to `stored` with its new
// key (its Seq still the old one). Answers the number of rows written.
template <typename SourceHandler, typename TargetHandler, typename Prepare, typename Stored>
size_t CopyInPieces(SourceHandler& from, TargetHandler& to, int64_t sourceSeq, const char* table,
                    const TransferLimits& limits, Prepare prepare, Stored stored) {
    size_t written = 0;
    const bool read = from.SelectByAccountInPieces(sourceSeq, limits.rowsPerPiece, [&] {
        if (limits.pieceRead) {
            limits.pieceRead(table, from.Records.size());
        }
        for (auto& row : from.Records) {
            prepare(row);
            stored(row, InsertChecked(to, row, table));
        }
        written += from.Records.size();
        // A handler may keep the rows it stores (the level handler does): a piece at most.
        to.Clear();
        return true;
    });
    if (!read) {
        ThrowUnread(from, table);
    }
    return written;
}

// The account's rows under the key `accountSeq` of `target`: its locations, then its other rows
// read from `source` (under `sourceSeq`) a piece at a time. Each row gets its own new key, and
// each card the new key of its level (0 when its level is not among the account's). Answers the
// number of rows written.
size_t WriteRows(sqlite3* source, int64_t sourceSeq, sqlite3* target, int64_t accountSeq,
                 std::vector<AccountConfig> locations, const TransferLimits& limits) {
    database::CAccountConfigHandler storedLocations(target);
    for (AccountConfig& row : locations) {
        row.Accounts_Seq = accountSeq;
        InsertChecked(storedLocations, row, "AccountConfig");
    }
    size_t written = locations.size();
    locations = {};
    const auto ignore = [](const auto&, int64_t) {};
    database::CEventLogHandler events(source);
    database::CEventLogHandler eventsTo(target);
    written += CopyInPieces(
        events, eventsTo, sourceSeq, "EventLog", limits,
        [accountSeq](EventLog& row) { row.Accounts_Seq = accountSeq; }, ignore);
    std::map<int64_t, int64_t> levelKeys;
    database::CDorvoLevelHandler levels(source);
    database::CDorvoLevelHandler levelsTo(target);
    written += CopyInPieces(
        levels, levelsTo, sourceSeq, "DorvoLevel", limits,
        [accountSeq](DorvoLevel& row) { row.AccountsSeq = accountSeq; },
        [&levelKeys](const DorvoLevel& row, int64_t key) { levelKeys[row.Seq] = key; });
    database::CDorvoCardHandler cards(source);
    database::CDorvoCardHandler cardsTo(target);
    written += CopyInPieces(
        cards, cardsTo, sourceSeq, "DorvoCard", limits,
        [accountSeq, &levelKeys](DorvoCard& row) {
            row.AccountsSeq = accountSeq;
            const auto level = levelKeys.find(row.DorvoSeq);
            row.DorvoSeq = level != levelKeys.end() ? level->second : 0;
        },
        ignore);
    database::CDorvoDoorHandler doors(source);
    database::CDorvoDoorHandler doorsTo(target);
    written += CopyInPieces(
        doors, doorsTo, sourceSeq, "DorvoDoor", limits,
        [accountSeq](DorvoDoor& row) { row.AccountsSeq = accountSeq; }, ignore);
    database::CSkyra2RemoteHandler remotes(source);
    database::CSkyra2RemoteHandler remotesTo(target);
    written += CopyInPieces(
        remotes, remotesTo, sourceSeq, "SkyraRemote", limits,
        [accountSeq](Skyra2Remote& row) { row.Accounts_Seq = accountSeq; }, ignore);
    return written;
}

// Removes the account and the rows of every table that belongs to it.
void DeleteClient(sqlite3* target, int64_t accountSeq) {
    static constexpr const char* kDeletes[] = {
        "DELETE FROM AccountConfig WHERE Accounts_Seq = ?",
        "DELETE FROM EventLog WHERE Accounts_Seq = ?",
        "DELETE FROM DorvoCard WHERE AccountsSeq = ?",
        "DELETE FROM DorvoCardName WHERE AccountsSeq = ?",
        "DELETE FROM DorvoLevel WHERE AccountsSeq = ?",
        "DELETE FROM DorvoDoor WHERE AccountsSeq = ?",
        "DELETE FROM SkyraRemote WHERE Accounts_Seq = ?",
        "DELETE FROM UsersAccounts WHERE Accounts_Seq = ?",
        "DELETE FROM Accounts WHERE Seq = ?",
    };
    for (const char* sql : kDeletes) {
        database::Statement statement(target, sql);
        statement.BindInt64(1, accountSeq);
        if (!statement.Prepared() || !statement.Run()) {
            throw TransferError(QStringLiteral("The existing client could not be removed: %1")
                                    .arg(QString::fromUtf8(sqlite3_errmsg(target))));
        }
    }
}

QString ClientText(const Account& plain) {
    return QStringLiteral("%1 (%2)").arg(FieldQString(plain.Code), FieldQString(plain.Name));
}

Account InClear(Account account) {
    security::UnscrambleAccount(account);
    return account;
}

QStringList CommaList(const char* field, size_t capacity) {
    return QString::fromUtf8(field, qsizetype(strnlen(field, capacity)))
        .split(u',', Qt::SkipEmptyParts);
}

bool IsStoredByte(const AccountConfig& row) {
    const size_t typeLength = strnlen(row.Type, sizeof row.Type);
    if (row.Type[0] != 'D') {
        // Any other type letter keeps the byte itself in Data.
        return typeLength == 0 || (typeLength == 1 && std::isalpha(uint8_t(row.Type[0])) != 0);
    }
    const size_t length = strnlen(row.Data, sizeof row.Data);
    if (typeLength != 1 || length == 0 || length > 3) {
        return false;
    }
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (row.Data[i] < '0' || row.Data[i] > '9') {
            return false;
        }
        value = value * 10 + (row.Data[i] - '0');
    }
    return value <= 255;
}

// Whether two of the account's rows share a slot, found by the engine so that no row need be held.
// The slots are compared as the handlers read them: as 64-bit numbers, or as 32-bit ones.
bool SharesASlot(sqlite3* source, const char* sql, int64_t accountSeq) {
    database::Statement statement(source, sql);
    statement.BindInt64(1, accountSeq);
    const int result = statement.Step();
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        throw TransferError(QStringLiteral("Its rows could not be read: %1")
                                .arg(QString::fromUtf8(sqlite3_errmsg(source))));
    }
    return result == SQLITE_ROW;
}

QString RowsProblem(sqlite3* source, int64_t accountSeq) {
    static constexpr struct {
        const char* sql;
        const char* problem;
    } kSlots[] = {
        {"select 1 from DorvoCard a left outer join DorvoCardName b on a.AccountsSeq = "
         "b.AccountsSeq and a.TagID = b.TagID where a.AccountsSeq = ? group by cast(a.CardNo as "
         "integer) having count(*) > 1 limit 1",
         "It holds two cards in one slot."},
        {"select 1 from DorvoDoor where AccountsSeq = ? group by cast(DoorNo as integer) & "
         "4294967295 having count(*) > 1 limit 1",
         "It holds two doors of one number."},
        {"select 1 from SkyraRemote where Accounts_Seq = ? group by cast(Hub_No as integer) & "
         "4294967295, cast(Remote_Index as integer) & 4294967295 having count(*) > 1 limit 1",
         "It holds two remotes in one slot."},
    };
    for (const auto& slot : kSlots) {
        if (SharesASlot(source, slot.sql, accountSeq)) {
            return QLatin1String(slot.problem);
        }
    }
    return QString();
}

// The clients an incoming code may clash with, in the order they became known, found by their
// code's key.
class KnownClients {
public:
    explicit KnownClients(sqlite3* clientDatabase) : database_(clientDatabase) { Reload(); }

    // The database's clients as they are now.
    void Reload() {
        database::CAccountHandler accounts(database_);
        accounts.SelectAll();
        all_.clear();
        for (const Account& account : accounts.Records) {
            all_.push_back(InClear(account));
        }
        Index();
    }
    // The first client whose code is the same as `code`; null for none. Valid until the next
    // change.
    const Account* Find(const QString& code) const {
        const auto found = keys_.constFind(ClientCodeKey(code));
        return found == keys_.constEnd() ? nullptr : &all_[found.value()];
    }
    void Add(const Account& account) {
        all_.push_back(account);
        KeyOf(all_.size() - 1);
    }
    void Remove(int64_t seq) {
        all_.erase(std::remove_if(all_.begin(), all_.end(),
                                  [seq](const Account& a) { return a.Seq == seq; }),
                   all_.end());
        Index();
    }
    const std::vector<Account>& All() const { return all_; }

private:
    void Index() {
        keys_.clear();
        for (size_t i = 0; i < all_.size(); ++i) {
            KeyOf(i);
        }
    }
    // Finds the client at `index` by its code, unless an earlier client has the same.
    void KeyOf(size_t index) {
        const QString key = ClientCodeKey(FieldQString(all_[index].Code));
        if (!keys_.contains(key)) {
            keys_.insert(key, index);
        }
    }

    sqlite3* database_;
    std::vector<Account> all_;
    QHash<QString, size_t> keys_;
};

// The accounts of a transfer are committed together in batches (TransferLimits): a commit of its
// own per small account costs the disk a flush per account, while a long batch holds the database
// from every other instance past the time it waits for it. Each account is a savepoint of the
// batch, so a failed one is undone alone; when the batch cannot be committed its accounts are
// counted as failed, and `lost` is told.
class AccountBatch {
public:
    AccountBatch(sqlite3* connection, ClientTransferOutcome& outcome, const TransferLimits& limits,
                 std::function<void()> lost = {})
        : connection_(connection), outcome_(outcome), limits_(limits), lost_(std::move(lost)) {}
    ~AccountBatch() { Commit(); }
    AccountBatch(const AccountBatch&) = delete;
    AccountBatch& operator=(const AccountBatch&) = delete;

    // Ends the batch's transaction, when one is open.
    void Commit() {
        if (!open_) {
            return;
        }
        if (sqlite3_exec(connection_, "END TRANSACTION;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString reason = EngineText();
            sqlite3_exec(connection_, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
            Lost(reason);
            return;
        }
        open_ = false;
        pending_.clear();
        rows_ = 0;
    }
    // Commits once the batch holds its most accounts or rows.
    void CommitWhenFull() {
        if (pending_.size() >= limits_.accountsPerBatch || rows_ >= limits_.rowsPerBatch) {
            Commit();
        }
    }

    // One account's writes: kept by Keep, undone on every other way out.
    class Step {
    public:
        explicit Step(AccountBatch& batch) : batch_(batch) {
            if (!batch_.open_) {
                batch_.Run("BEGIN TRANSACTION;");
                batch_.open_ = true;
            }
            batch_.Run("SAVEPOINT TransferredAccount;");
        }
        ~Step() {
            if (kept_) {
                return;
            }
            if (sqlite3_get_autocommit(batch_.connection_) != 0) {
                // The engine ended the whole transaction: the batch's earlier accounts went too.
                batch_.Lost(QStringLiteral("The database undid the transaction: %1")
                                .arg(batch_.EngineText()));
                return;
            }
            sqlite3_exec(batch_.connection_,
                         "ROLLBACK TRANSACTION TO TransferredAccount; RELEASE TransferredAccount;",
                         nullptr, nullptr, nullptr);
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

        // The account `client` ("<code> (<name>)") of `rows` rows is complete.
        void Keep(const QString& client, size_t rows) {
            batch_.Run("RELEASE TransferredAccount;");
            kept_ = true;
            ++batch_.outcome_.copied;
            batch_.pending_.push_back(client);
            batch_.rows_ += rows;
        }

    private:
        AccountBatch& batch_;
        bool kept_ = false;
    };

private:
    QString EngineText() const { return QString::fromUtf8(sqlite3_errmsg(connection_)); }

    void Run(const char* sql) {
        if (sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw TransferError(
                QStringLiteral("The database refused the transaction: %1").arg(EngineText()));
        }
    }

    // The batch's transaction is gone: its accounts were not stored after all.
    void Lost(const QString& reason) {
        for (const QString& client : pending_) {
            --outcome_.copied;
            outcome_.failures.push_back({client, reason});
        }
        pending_.clear();
        rows_ = 0;
        open_ = false;
        if (lost_) {
            lost_();
        }
    }

    sqlite3* connection_;
    ClientTransferOutcome& outcome_;
    const TransferLimits& limits_;
    std::function<void()> lost_;
    bool open_ = false;
    std::vector<QString> pending_;  // the clients of the open batch
    size_t rows_ = 0;               // the rows they hold
};

}  // namespace

QString IncomingAccountProblem(sqlite3* clientDatabase, const Account& account,
                               const std::vector<AccountConfig>& locations) {
    database::CPanelHandler panels(clientDatabase);
    if (account.Panels_Seq <= 0 || panels.SelectBySeq(account.Panels_Seq) != 1 ||
        panels.Records.size() != 1) {
        return QStringLiteral("Its panel model is not known to this database.");
    }
    const Panel& panel = panels.Records.front();
    const QString firmware = FieldQString(account.Firmware);
    QStringList versions = CommaList(panel.Firmware, sizeof panel.Firmware);
    for (QString shown : CommaList(panel.FirmwareDisplay, sizeof panel.FirmwareDisplay)) {
        versions.append(shown.replace(QChar(120), QChar(u'0')));
    }
    bool validTag = true;
    try {
        ModuleTag(panel.Library, firmware.toStdU16String());
    } catch (const std::invalid_argument&) {
        validTag = false;
    }
    if (!versions.contains(firmware.trimmed()) || !validTag) {
        return QStringLiteral("Its firmware \"%1\" is not one of its panel model's.").arg(firmware);
    }
    if (locations.empty()) {
        return QStringLiteral("It has no stored panel data.");
    }
    if (locations.size() > kMaxStoredLocations) {
        return QStringLiteral("Its stored panel data is larger than any panel's.");
    }
    for (size_t address = 0; address < locations.size(); ++address) {
        if (locations[address].EEPROM_Address != int32_t(address)) {
            return QStringLiteral("Its stored panel data has no value for address %1.")
                .arg(address);
        }
        if (!IsStoredByte(locations[address])) {
            return QStringLiteral("Its stored panel data at address %1 is not a byte.")
                .arg(address);
        }
    }
    return QString();
}

ClientTransferOutcome ExportClients(sqlite3* clientDatabase, sqlite3* file,
                                    const std::vector<int64_t>& accountSeqs,
                                    const TransferProgress& progress,
                                    const TransferLimits& limits) {
    ClientTransferOutcome outcome;
    database::CAccountHandler stored(clientDatabase);
    stored.SelectAll();
    std::unordered_map<int64_t, const Account*> bySeq;
    for (const Account& account : stored.Records) {
        bySeq.emplace(account.Seq, &account);
    }
    database::CAccountHandler written(file);
    AccountBatch batch(file, outcome, limits);
    std::set<int64_t> done;
    int32_t position = 0;
    for (const int64_t seq : accountSeqs) {
        ++position;
        const auto found = bySeq.find(seq);
        if (found == bySeq.end()) {
            outcome.failures.push_back(
                {QStringLiteral("#%1").arg(seq), QStringLiteral("The account no longer exists.")});
            continue;
        }
        const Account& account = *found->second;
        const Account plain = InClear(account);
        if (progress) {
            progress(position, int32_t(accountSeqs.size()), FieldQString(plain.Name));
        }
        if (!done.insert(seq).second) {
            continue;  // each account at most once in a file
        }
        try {
            std::vector<AccountConfig> locations = ReadLocations(clientDatabase, seq, limits);
            if (locations.empty()) {
                throw TransferError(QStringLiteral("It has no stored panel data."));
            }
            if (locations.size() > kMaxStoredLocations) {
                throw TransferError(
                    QStringLiteral("Its stored panel data is larger than any panel's."));
            }
            AccountBatch::Step step(batch);
            // The stored form travels as it is: the protected texts stay scrambled.
            const int64_t key = InsertChecked(written, account, "Accounts");
            const size_t rows =
                WriteRows(clientDatabase, seq, file, key, std::move(locations), limits);
            step.Keep(ClientText(plain), rows + 1);
            batch.CommitWhenFull();
        } catch (const std::exception& error) {
            outcome.failures.push_back({ClientText(plain), QString::fromUtf8(error.what())});
        }
    }
    batch.Commit();
    return outcome;
}

ClientTransferOutcome ImportClients(sqlite3* clientDatabase, const ExchangeFile& file,
                                    const std::vector<Account>& incoming, int64_t openAccountSeq,
                                    const ConflictResolver& resolve,
                                    const TransferProgress& progress,
                                    const TransferLimits& limits) {
    ClientTransferOutcome outcome;
    // The clients a code may clash with: the database's as the run starts, then every account
    // the run stores; found by their code's key.
    KnownClients known(clientDatabase);
    AccountBatch batch(clientDatabase, outcome, limits, [&known] { known.Reload(); });
    database::CAccountHandler accounts(clientDatabase);
    int32_t position = 0;
    for (const Account& source : incoming) {
        ++position;
        if (progress) {
            progress(position, int32_t(incoming.size()), FieldQString(source.Name));
        }
        Account account = source;
        account.IsScrambled = 0;
        try {
            std::vector<AccountConfig> locations = ReadLocations(file.Handle(), source.Seq, limits);
            if (QString problem = IncomingAccountProblem(clientDatabase, account, locations);
                !problem.isEmpty()) {
                throw TransferError(problem);
            }
            if (QString problem = RowsProblem(file.Handle(), source.Seq); !problem.isEmpty()) {
                throw TransferError(problem);
            }
            // The scrambler would store such a text changed.
            if (QString problem = UnscramblableFieldProblem(account); !problem.isEmpty()) {
                throw TransferError(problem);
            }
            int64_t replaced = 0;
            if (known.Find(FieldQString(account.Code)) != nullptr) {
                // Nothing is held locked while the user decides.
                batch.Commit();
            }
            if (const Account* clash = known.Find(FieldQString(account.Code))) {
                const Account existing = *clash;
                const bool overwriteAllowed = existing.Seq != openAccountSeq;
                const ConflictAnswer answer =
                    resolve ? resolve(existing, account, known.All(), overwriteAllowed)
                            : ConflictAnswer{};
                if (answer.choice == ConflictChoice::kKeep) {
                    ++outcome.skipped;
                    continue;
                }
                if (answer.choice == ConflictChoice::kOverwrite) {
                    if (!overwriteAllowed) {
                        throw TransferError(QStringLiteral(
                            "The existing client is open and cannot be overwritten."));
                    }
                    replaced = existing.Seq;
                } else {
                    if (CheckNewClientCode(answer.newCode, known.All()) !=
                        NewCodeCheck::kAccepted) {
                        throw TransferError(QStringLiteral("The new client code \"%1\" cannot be "
                                                           "used.")
                                                .arg(answer.newCode));
                    }
                    database::SetFieldQString(account.Code, answer.newCode.trimmed());
                }
            }
            AccountBatch::Step step(batch);
            if (replaced != 0) {
                DeleteClient(clientDatabase, replaced);
            }
            Account stored = account;
            security::ScrambleAccount(stored);
            const int64_t key = InsertChecked(accounts, stored, "Accounts");
            const size_t rows = WriteRows(file.Handle(), source.Seq, clientDatabase, key,
                                          std::move(locations), limits);
            account.Seq = key;
            step.Keep(ClientText(account), rows + 1);
            if (replaced != 0) {
                known.Remove(replaced);
            }
            known.Add(account);
            batch.CommitWhenFull();
        } catch (const std::exception& error) {
            outcome.failures.push_back({ClientText(account), QString::fromUtf8(error.what())});
        }
    }
    batch.Commit();
    return outcome;
}

QString ExportAuditText(int32_t copied, const QString& file) {
    return QStringLiteral("Exported %1 accounts to %2.").arg(copied).arg(file);
}

QString ImportAuditText(int32_t copied, const QString& file) {
    return QStringLiteral("Imported %1 accounts from %2.").arg(copied).arg(file);
}

QString FailureList(const ClientTransferOutcome& outcome, bool exporting) {
    QStringList lines;
    lines << (exporting ? QStringLiteral("These clients were not exported:")
                        : QStringLiteral("These clients were not imported:"));
    for (const ClientTransferFailure& failure : outcome.failures) {
        lines << QStringLiteral("%1: %2").arg(failure.client, failure.reason);
    }
    return lines.join(u'\n') + u'\n';
}

QString FailureReport(const ClientTransferOutcome& outcome, bool exporting,
                      const QString& fullListFile) {
    // A message box of thousands of lines cannot be read or even closed: name the first few.
    const std::size_t total = outcome.failures.size();
    QStringList lines;
    lines << (exporting ? QStringLiteral("%1 clients were not exported:")
                        : QStringLiteral("%1 clients were not imported:"))
                 .arg(total)
          << QString();
    const std::size_t shown = std::min(total, kReportedFailures);
    for (std::size_t i = 0; i < shown; ++i) {
        const ClientTransferFailure& failure = outcome.failures[i];
        lines << QStringLiteral("%1: %2").arg(failure.client, failure.reason);
    }
    if (shown < total) {
        lines << QString()
              << (fullListFile.isEmpty()
                      ? QStringLiteral("... and %1 more.").arg(total - shown)
                      : QStringLiteral("... and %1 more. The whole list is in the file \"%2\".")
                            .arg(total - shown)
                            .arg(fullListFile));
    }
    return lines.join(u'\n');
}

}  // namespace corvane::app
