// Copying client accounts with every row that belongs to them between the client database and an
// exchange file, a bounded piece of rows at a time, in short transactions of a few accounts with
// a savepoint for each. Both directions use
// table handlers of their own on the two connections, never the main window's long-lived ones
// that the open account's plug-in holds. Every write is checked; an account that fails is rolled
// back whole and reported, and the run goes on with the next one.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "abi/records.h"
#include "app/exchangefile.h"

namespace corvane::app {

// An account that did not arrive, and why.
struct ClientTransferFailure {
    QString client;  // "<code> (<name>)"
    QString reason;
};

struct ClientTransferOutcome {
    int32_t copied = 0;   // accounts whose transaction was committed
    int32_t skipped = 0;  // clashes answered with Keep
    std::vector<ClientTransferFailure> failures;
};

// Called before each account: its position (from 1), the number of accounts and its name.
using TransferProgress =
    std::function<void(int32_t position, int32_t total, const QString& clientName)>;

// The most accounts an export or an import stores in one transaction.
inline constexpr std::size_t kTransferBatchAccounts = 500;

// What a transfer holds at a time. However many rows an account has, no more than a piece of one
// table is in memory (its locations, at most one more than any panel's image, are held whole).
// A transaction is committed once it holds a batch of accounts or rows, so that the write lock
// is let go well within the time another instance waits for it (kLockWaitMilliseconds); a single
// account is always written whole or not at all.
struct TransferLimits {
    std::size_t rowsPerPiece = 1000;
    std::size_t accountsPerBatch = kTransferBatchAccounts;
    std::size_t rowsPerBatch = 10000;
    // Told of every piece read, with its table and number of rows.
    std::function<void(const char* table, std::size_t rows)> pieceRead;
};

// The accounts of `clientDatabase` with the keys `accountSeqs`, in that order, each with its
// stored locations, events, cards (with their names), doors, levels and remotes, into the new
// exchange file `file`. An account without stored locations is not written. Cards keep their
// level: the levels are written first and each card names its level's new key. Accounts are
// committed in batches (TransferLimits); each is written whole or not at all.
ClientTransferOutcome ExportClients(sqlite3* clientDatabase, sqlite3* file,
                                    const std::vector<int64_t>& accountSeqs,
                                    const TransferProgress& progress,
                                    const TransferLimits& limits = {});

enum class ConflictChoice { kKeep, kOverwrite, kCreate };
struct ConflictAnswer {
    ConflictChoice choice = ConflictChoice::kKeep;
    QString newCode;  // for kCreate
};

// Asked for an incoming account whose code names a client already in the database: the existing
// client, the incoming account (both in clear), the accounts a new code must not clash with, and
// whether the existing client may be overwritten (not while it is the open account).
using ConflictResolver =
    std::function<ConflictAnswer(const Account& existing, const Account& incoming,
                                 const std::vector<Account>& known, bool overwriteAllowed)>;

// The accounts `incoming` (read from `file` by ReadExchangeAccounts, in clear) in that order into
// `clientDatabase`, each under a new key with its rows re-keyed and its levels relinked. Before
// anything of an account is written its panel model, firmware, stored locations and the rows of
// its tables are checked; a clash (same code ignoring case and surrounding blanks, with a client
// of the database or one imported earlier in the run) is put to `resolve`, with no transaction
// open. Accounts are committed in batches (TransferLimits); each is written whole or not at all.
// An overwrite removes the existing client with all its rows together with the incoming
// account's writes, so a failure keeps the existing client. `openAccountSeq` (0: none) is never
// overwritten.
ClientTransferOutcome ImportClients(sqlite3* clientDatabase, const ExchangeFile& file,
                                    const std::vector<Account>& incoming, int64_t openAccountSeq,
                                    const ConflictResolver& resolve,
                                    const TransferProgress& progress,
                                    const TransferLimits& limits = {});

// Why an incoming account cannot be stored in `clientDatabase` (its panel model is unknown there,
// its firmware is not one of that model's, its locations do not run from address 0 without a gap
// or hold a value that is no byte); empty when it can.
QString IncomingAccountProblem(sqlite3* clientDatabase, const Account& account,
                               const std::vector<AccountConfig>& locations);

// The audit lines of a run.
QString ExportAuditText(int32_t copied, const QString& file);
QString ImportAuditText(int32_t copied, const QString& file);

// How many failed accounts the closing report names; the rest are counted.
inline constexpr std::size_t kReportedFailures = 20;

// Every failure of a run, one line per failed account, for a file.
QString FailureList(const ClientTransferOutcome& outcome, bool exporting);
// The closing report of a run that had failures: how many failed, the first kReportedFailures of
// them, and how many more there are, with `fullListFile` (empty when it could not be written)
// naming where the whole list is.
QString FailureReport(const ClientTransferOutcome& outcome, bool exporting,
                      const QString& fullListFile);

}  // namespace corvane::app
