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

// Every row that belongs to one account.
struct AccountRows {
    std::vector<AccountConfig> locations;
    std::vector<EventLog> events;
    std::vector<DorvoCard> cards;
    std::vector<DorvoLevel> levels;
    std::vector<DorvoDoor> doors;
    std::vector<Skyra2Remote> remotes;
};

AccountRows ReadRows(sqlite3* source, int64_t accountSeq) {
    AccountRows rows;
    database::CAccountConfigHandler locations(source);
    locations.SelectByAccount(accountSeq);
    rows.locations = std::move(locations.Records);
    database::CEventLogHandler events(source);
    events.SelectByAccount(accountSeq);
    rows.events = std::move(events.Records);
    database::CDorvoCardHandler cards(source);
    cards.SelectByAccount(accountSeq);
    rows.cards = std::move(cards.Records);
    database::CDorvoLevelHandler levels(source);
    levels.SelectByAccount(accountSeq);
    rows.levels = std::move(levels.Records);
    database::CDorvoDoorHandler doors(source);
    doors.SelectByAccount(accountSeq);
    rows.doors = std::move(doors.Records);
    database::CSkyra2RemoteHandler remotes(source);
    remotes.SelectByAccount(accountSeq);
    rows.remotes = std::move(remotes.Records);
    return rows;
}

template <typename Handler, typename Row>
int64_t InsertChecked(Handler& handler, const Row& row, const char* table) {
    const int64_t key = handler.Insert(row);
    if (key == 0) {
        throw TransferError(QStringLiteral("A row of %1 could not be stored: %2")
                                .arg(QLatin1String(table), QString::fromUtf8(handler.LastError)));
    }
    return key;
}

// The rows under the account key `accountSeq` of `target`; each row gets its own new key, and
// each card the new key of its level (0 when its level is not among the account's).
void WriteRows(sqlite3* target, int64_t accountSeq, AccountRows rows) {
    database::CAccountConfigHandler locations(target);
    for (AccountConfig& row : rows.locations) {
        row.Accounts_Seq = accountSeq;
        InsertChecked(locations, row, "AccountConfig");
    }
    database::CEventLogHandler events(target);
    for (EventLog& row : rows.events) {
        row.Accounts_Seq = accountSeq;
        InsertChecked(events, row, "EventLog");
    }
    std::map<int64_t, int64_t> levelKeys;
    database::CDorvoLevelHandler levels(target);
    for (DorvoLevel& row : rows.levels) {
        const int64_t old = row.Seq;
        row.AccountsSeq = accountSeq;
        levelKeys[old] = InsertChecked(levels, row, "DorvoLevel");
    }
    database::CDorvoCardHandler cards(target);
    for (DorvoCard& row : rows.cards) {
        row.AccountsSeq = accountSeq;
        const auto level = levelKeys.find(row.DorvoSeq);
        row.DorvoSeq = level != levelKeys.end() ? level->second : 0;
        InsertChecked(cards, row, "DorvoCard");
    }
    database::CDorvoDoorHandler doors(target);
    for (DorvoDoor& row : rows.doors) {
        row.AccountsSeq = accountSeq;
        InsertChecked(doors, row, "DorvoDoor");
    }
    database::CSkyra2RemoteHandler remotes(target);
    for (Skyra2Remote& row : rows.remotes) {
        row.Accounts_Seq = accountSeq;
        InsertChecked(remotes, row, "SkyraRemote");
    }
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

// Whether `key` of any two rows is the same.
template <typename Row, typename Key>
bool HasDuplicates(const std::vector<Row>& rows, Key key) {
    std::set<decltype(key(rows.front()))> seen;
    for (const Row& row : rows) {
        if (!seen.insert(key(row)).second) {
            return true;
        }
    }
    return false;
}

QString RowsProblem(const AccountRows& rows) {
    if (HasDuplicates(rows.cards, [](const DorvoCard& card) { return card.CardNo; })) {
        return QStringLiteral("It holds two cards in one slot.");
    }
    if (HasDuplicates(rows.doors, [](const DorvoDoor& door) { return door.DoorNo; })) {
        return QStringLiteral("It holds two doors of one number.");
    }
    if (HasDuplicates(rows.remotes, [](const Skyra2Remote& remote) {
            return std::pair(remote.Hub_No, remote.Remote_Index);
        })) {
        return QStringLiteral("It holds two remotes in one slot.");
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

// The accounts of a transfer are committed together, up to kTransferBatchAccounts at a time: a
// commit of its own per account costs the disk a flush per account. Each account is a savepoint
// of the batch, so a failed one is undone alone; when the batch cannot be committed its accounts
// are counted as failed, and `lost` is told.
class AccountBatch {
public:
    AccountBatch(sqlite3* connection, ClientTransferOutcome& outcome,
                 std::function<void()> lost = {})
        : connection_(connection), outcome_(outcome), lost_(std::move(lost)) {}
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
    }
    // Commits once the batch is full.
    void CommitWhenFull() {
        if (pending_.size() >= kTransferBatchAccounts) {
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

        // The account `client` ("<code> (<name>)") is complete.
        void Keep(const QString& client) {
            batch_.Run("RELEASE TransferredAccount;");
            kept_ = true;
            ++batch_.outcome_.copied;
            batch_.pending_.push_back(client);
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
        open_ = false;
        if (lost_) {
            lost_();
        }
    }

    sqlite3* connection_;
    ClientTransferOutcome& outcome_;
    std::function<void()> lost_;
    bool open_ = false;
    std::vector<QString> pending_;  // the clients of the open batch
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
                                    const TransferProgress& progress) {
    ClientTransferOutcome outcome;
    database::CAccountHandler stored(clientDatabase);
    stored.SelectAll();
    std::unordered_map<int64_t, const Account*> bySeq;
    for (const Account& account : stored.Records) {
        bySeq.emplace(account.Seq, &account);
    }
    database::CAccountHandler written(file);
    AccountBatch batch(file, outcome);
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
            AccountRows rows = ReadRows(clientDatabase, seq);
            if (rows.locations.empty()) {
                throw TransferError(QStringLiteral("It has no stored panel data."));
            }
            AccountBatch::Step step(batch);
            // The stored form travels as it is: the protected texts stay scrambled.
            const int64_t key = InsertChecked(written, account, "Accounts");
            WriteRows(file, key, std::move(rows));
            step.Keep(ClientText(plain));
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
                                    const TransferProgress& progress) {
    ClientTransferOutcome outcome;
    // The clients a code may clash with: the database's as the run starts, then every account
    // the run stores; found by their code's key.
    KnownClients known(clientDatabase);
    AccountBatch batch(clientDatabase, outcome, [&known] { known.Reload(); });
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
            AccountRows rows = ReadRows(file.Handle(), source.Seq);
            if (QString problem = IncomingAccountProblem(clientDatabase, account, rows.locations);
                !problem.isEmpty()) {
                throw TransferError(problem);
            }
            if (QString problem = RowsProblem(rows); !problem.isEmpty()) {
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
            WriteRows(clientDatabase, key, std::move(rows));
            account.Seq = key;
            step.Keep(ClientText(account));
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
