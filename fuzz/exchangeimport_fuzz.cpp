// A client exchange file imported into a client database: whatever the file holds, each account
// is stored whole or refused with a reason, clashes included; nothing of the file runs.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/clienttransfer.h"
#include "app/exchangefile.h"
#include "fuzz/generateddatabase.h"

namespace {

// Back to a database without clients before each input.
void ForgetClients(sqlite3* connection) {
    sqlite3_exec(connection,
                 "DELETE FROM Accounts; DELETE FROM AccountConfig; DELETE FROM EventLog; "
                 "DELETE FROM DorvoCard; DELETE FROM DorvoCardName; DELETE FROM DorvoDoor; "
                 "DELETE FROM DorvoLevel; DELETE FROM SkyraRemote;",
                 nullptr, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    sqlite3* database = corvane::fuzz::GeneratedDatabase();
    ForgetClients(database);
    try {
        const corvane::app::ExchangeFile file = corvane::app::ExchangeFile::OpenForReading(
            corvane::fuzz::WriteScratchFile("import.csf", data, size));
        std::vector<Account> incoming = corvane::app::ReadExchangeAccounts(file);
        // Each account twice, so the second meets the first: kept, overwritten or renamed.
        const std::size_t count = incoming.size();
        for (std::size_t i = 0; i < count; ++i) {
            incoming.push_back(incoming[i]);
        }
        int asked = 0;
        corvane::app::ImportClients(
            database, file, incoming, 0,
            [&asked](const Account&, const Account&, const std::vector<Account>&, bool) {
                switch (asked++ % 3) {
                    case 0:
                        return corvane::app::ConflictAnswer{corvane::app::ConflictChoice::kKeep,
                                                            {}};
                    case 1:
                        return corvane::app::ConflictAnswer{
                            corvane::app::ConflictChoice::kOverwrite, {}};
                    default:
                        return corvane::app::ConflictAnswer{corvane::app::ConflictChoice::kCreate,
                                                            QStringLiteral("NEW-%1").arg(asked)};
                }
            },
            {});
    } catch (const corvane::app::ExchangeFileError&) {
        // The clean refusal of the whole file.
    }
    return 0;
}
