// A generated client database holding one V90 2.80 account with everything it can store: its
// whole panel image (6621 locations), 128 cards, 8 doors, two levels and 64 wireless remotes,
// beside any number of other accounts with some locations of their own.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "database/clientdatabase.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/generator/databasegenerator.h"
#include "database/skyra2remotehandler.h"

namespace corvane::bench {

inline constexpr char kBenchAdminPassword[] = "bench-Admin-1";

inline constexpr int64_t kBenchAccount = 1;
inline constexpr int32_t kBenchImageLength = 6621;
// Locations of each account but the opened one.
inline constexpr int kOtherAccountLocations = 64;

inline std::filesystem::path MakeTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

inline void Exec(sqlite3* connection, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text + " in " + sql);
    }
}

// A generated client database holding the account with everything it can store, and then
// `accounts` - 1 other accounts.
class AccountFile {
public:
    explicit AccountFile(int accounts)
        : folder_(MakeTempFolder()), file_(folder_ / database::kClientDatabaseFileName) {
        database::GenerateClientDatabase({CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR}, file_,
                                         kBenchAdminPassword);
        database::ClientDatabase database = database::ClientDatabase::Open(file_);
        sqlite3* connection = database.Handle();
        Exec(connection, "BEGIN TRANSACTION;");
        Exec(connection,
             "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, FirmwareDisplay) "
             "values (1, 1, 'B-1', 'Bench', '2.80', '2.80')");
        // The model's own image, as a new account gets it: bytes no panel holds would be
        // mended by the pages on open and make every close ask about unsaved changes.
        Exec(connection,
             "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) select 1, "
             "Number, Data, 'D' from TemplateData where Templates_Seq = (select Seq from "
             "Templates where IsSystem = 1 and Panels_Seq = 1 and FirmwareVersion = '2.80')");
        Exec(connection,
             "insert into DorvoLevel (AccountsSeq, Name, Description, DoorSeq) values "
             "(1, 'All', '', '11111111'), (1, 'Front', '', '10000000')");
        database::CDorvoDoorHandler doors(connection);
        doors.CreateDefaultDoors(kBenchAccount);
        database::CDorvoCardHandler cards(connection);
        cards.CreateDefaultCards(kBenchAccount);
        database::CSkyra2RemoteHandler remotes(connection);
        remotes.InsertDefaults(kBenchAccount);
        if (accounts > 1) {
            const std::string last = std::to_string(accounts);
            Exec(connection,
                 "with recursive n(a) as (select 2 union all select a + 1 from n where a < " +
                     last +
                     ") insert into Accounts (Seq, Panels_Seq, Code, Name, Address1, Telephone, "
                     "Firmware, FirmwareDisplay) select a, 1, 'REF-' || a, 'Client ' || a, a || "
                     "' High Street', '0123 ' || a, '2.80', '2.80' from n");
            Exec(connection,
                 "with recursive n(a) as (select 0 union all select a + 1 from n where a < " +
                     std::to_string(kOtherAccountLocations - 1) +
                     ") insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
                     "select Seq, a, a, 'D' from Accounts, n where Seq <> 1");
        }
        Exec(connection, "END TRANSACTION;");
    }
    ~AccountFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    AccountFile(const AccountFile&) = delete;
    AccountFile& operator=(const AccountFile&) = delete;

    const std::filesystem::path& Path() const { return file_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace corvane::bench
