/*
 * Builds the client database and the exchange template as new SQLite files. The reference data is
 * loaded and checked before any file is opened; then a NewDatabase gets its tables, its rows and,
 * as the last step, its Commit. Rows that others refer to are stored first, and the keys their
 * inserts return are looked up by name for the dependent rows. Any failure throws, and the
 * NewDatabase's destructor then removes the unfinished file, leaving an earlier output as it was.
 */
#include "database/generator/databasegenerator.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "common/platform/ownerfiles.h"
#include "common/security/passwords.h"
#include "database/fieldtext.h"
#include "database/generator/referencedata.h"
#include "database/generator/tsvfile.h"
#include "database/metadatahandler.h"
#include "database/panelhandler.h"
#include "database/sqlitestatement.h"
#include "database/statementcache.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"
#include "database/usergrouppermissionshandler.h"
#include "database/usergroupshandler.h"
#include "database/usergroupsugpshandler.h"
#include "database/usershandler.h"

namespace corvane::database {
namespace {

namespace fs = std::filesystem;

// Takes over the constructors of std::runtime_error, so it is thrown with a ready message.
class GenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A database file being written; it replaces `output` only when Commit is reached.
class NewDatabase {
public:
    explicit NewDatabase(fs::path output) : output_(std::move(output)) {
        // Adding a suffix to the full path keeps the partial file in the output's own folder, so
        // the final rename stays within one file system.
        temporary_ = output_;
        temporary_ += ".partial";
        // A partial file left by an interrupted run must go, so that the new database starts from
        // nothing.
        fs::remove(temporary_);
        // The engine would create the file readable by everyone; its journal takes its mode.
        platform::CreateOwnerOnlyFile(temporary_);
        if (sqlite3_open_v2(temporary_.c_str(), &handle_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            // The message belongs to the connection and is copied before Discard closes it. A
            // failed open can still hand out a connection, which needs closing too.
            const std::string message = handle_ != nullptr ? sqlite3_errmsg(handle_) : "no memory";
            Discard();
            throw GenerationError(temporary_.string() + ": " + message);
        }
        // A constructor that throws runs no destructor: the connection and the file go here.
        try {
            // SQLite takes the encoding only before the database has content, and ignores a change
            // of foreign_keys inside a transaction, so both settings come before BEGIN.
            Exec("PRAGMA encoding = 'UTF-8';");
            Exec("PRAGMA foreign_keys = OFF;");
            Exec("BEGIN TRANSACTION;");
            // The handlers insert the reference rows one by one (thousands of template bytes):
            // preparing each row's statement anew would cost more than running it.
            KeepPreparedStatements(handle_);
        } catch (...) {
            Discard();
            throw;
        }
    }
    // After a successful Commit there is no connection and no partial file left, so this does
    // nothing.
    ~NewDatabase() { Discard(); }
    NewDatabase(const NewDatabase&) = delete;
    NewDatabase& operator=(const NewDatabase&) = delete;

    sqlite3* Handle() const { return handle_; }

    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied before sqlite3_free releases the engine's own buffer.
            const std::string text = message != nullptr ? message : sqlite3_errmsg(handle_);
            sqlite3_free(message);
            throw GenerationError(text);
        }
    }

    // The last call on the object: the handle is null afterwards. If a step throws, the output has
    // not been replaced and the destructor clears up.
    void Commit() {
        Exec("END TRANSACTION;");
        // sqlite3_close refuses a connection that still has prepared statements, so the kept ones
        // are released before it.
        ReleasePreparedStatements(handle_);
        if (sqlite3_close(handle_) != SQLITE_OK) {
            throw GenerationError(temporary_.string() + ": cannot be closed");
        }
        handle_ = nullptr;
        // The rename replaces an existing output in one step, so a reader finds the old file or
        // the complete new one.
        fs::rename(temporary_, output_);
    }

private:
    // Used by the constructor's failure paths and the destructor, so it must cope with a null
    // handle and a missing file, and must not throw.
    void Discard() {
        if (handle_ != nullptr) {
            ReleasePreparedStatements(handle_);
            sqlite3_close(handle_);
            handle_ = nullptr;
        }
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }

    fs::path output_;
    fs::path temporary_;
    sqlite3* handle_ = nullptr;
};

// Binary mode keeps the bytes as they are. An empty file gives an empty text.
std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw GenerationError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Tables are created in the list's order, each from its own file: an entry EventLog runs
// EventLog.sql.
void CreateTables(NewDatabase& database, const fs::path& schemaFolder, const fs::path& list) {
    for (const std::string& table : ReadTableList(list)) {
        database.Exec(ReadWholeFile(schemaFolder / (table + ".sql")));
    }
}

// Turns a handler's failure answer into an exception. The handler is passed along because the
// reason is in its LastError.
template <typename Handler>
void Require(bool stored, const Handler& handler, const std::string& what) {
    if (!stored) {
        throw GenerationError(what + ": " + handler.LastError);
    }
}

// A reference text that does not fit its field would be stored cut: refused instead.
void RequireFits(bool fits, const std::string& source, const char* what) {
    if (!fits) {
        throw GenerationError(source + ": the " + std::string(what) + " text is too long");
    }
}

// Finds the key a row got when it was stored. A name without a row throws, so no dependent row is
// written with a made-up key.
int64_t SeqOf(const std::vector<std::pair<std::string, int64_t>>& rows, const std::string& name) {
    for (const auto& [rowName, seq] : rows) {
        if (rowName == name) {
            return seq;
        }
    }
    throw GenerationError("no reference row " + name);
}

// Fills an empty schema inside the open transaction. The order of the blocks matters: layouts and
// templates need the panels' keys, group links need those of permissions and groups, and users
// need those of the groups.
void StoreReferenceRows(sqlite3* database, const ReferenceData& data,
                        std::string_view adminPassword) {
    CMetaDataHandler metadata(database);
    for (const std::string& version : data.versions) {
        MetaData row{};
        // std::string::copy writes no terminator; the zeroed row supplies it in the byte left
        // free.
        version.copy(row.Version, sizeof(row.Version) - 1);
        Require(metadata.Insert(row) != 0, metadata, "MetaData");
    }

    CPanelHandler panels(database);
    std::vector<std::pair<std::string, int64_t>> panelKeys;
    for (const Panel& panel : data.panels) {
        const int64_t seq = panels.Insert(panel);
        // Insert answers the new row's key, and 0 means it failed.
        Require(seq != 0, panels, panel.Name);
        panelKeys.emplace_back(panel.Name, seq);
    }

    for (const LayoutFile& layout : data.layouts) {
        const int64_t panelSeq = SeqOf(panelKeys, layout.panel);
        // Readers take a location's bytes in row order: rows go in by number, then address.
        std::vector<LayoutLocation> rows = layout.locations;
        // A number may appear on several lines of a layout, and sorting brings its rows together.
        // Rows equal in both number and address keep their file order.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::tie(a.number, a.address) < std::tie(b.number, b.address);
        });
        // One statement serves all rows of a layout. It is reset before each row and all seven
        // values are bound again.
        Statement insert(database,
                         "INSERT INTO PanelConfig (Panels_Seq, Number, Type, EEPROM_Address, "
                         "EEPROM_BitOffset, EEPROM_BitCount, PanelVersion) VALUES (?, ?, ?, ?, ?, "
                         "?, ?)");
        for (const LayoutLocation& row : rows) {
            insert.Reset();
            int index = 1;
            // The values follow the statement's column order. After the loop the index is 7, the
            // placeholder of PanelVersion.
            for (const int64_t number :
                 {panelSeq, int64_t{row.number}, int64_t{row.type}, int64_t{row.address},
                  int64_t{row.bitOffset}, int64_t{row.bitCount}}) {
                insert.BindInt64(index++, number);
            }
            insert.BindText(index, layout.firmware.c_str(), layout.firmware.size() + 1);
            if (!insert.Prepared() || !insert.Run()) {
                throw GenerationError(layout.source.string() +
                                      ": PanelConfig row: " + sqlite3_errmsg(database));
            }
        }
    }

    CTemplateHandler templates(database);
    CTemplateDataHandler templateData(database);
    for (const TemplateFile& file : data.templates) {
        // Zeroed first, so fields that are not set below hold zeros rather than leftover memory.
        Template entry{};
        entry.Panels_Seq = SeqOf(panelKeys, file.panel);
        entry.IsSystem = 1;
        RequireFits(CopyToField16(entry.TemplateName, file.name), file.name, "name");
        RequireFits(CopyToField16(entry.FirmwareVersion, file.firmware), file.name, "firmware");
        RequireFits(CopyToField16(entry.DateCreated, file.created), file.name, "created");
        RequireFits(CopyToField16(entry.Comment, file.comment), file.name, "comment");
        RequireFits(CopyToField16(entry.Description, file.description), file.name, "description");
        const int64_t templateSeq = templates.Insert(entry);
        Require(templateSeq != 0, templates, file.name);
        // Each template byte becomes a row of its own, with the byte's address as its Number; a
        // template of 500 bytes makes 500 rows.
        for (const TemplateByte& byte : file.bytes) {
            TemplateData row{};
            row.Templates_Seq = templateSeq;
            row.Number = byte.address;
            RequireFits(CopyToField(row.Data, byte.data), file.name, "byte");
            Require(templateData.Insert(row) != 0, templateData, file.name);
        }
    }

    CUserGroupPermissionHandler permissions(database);
    std::vector<std::pair<std::string, int64_t>> keySeqs;
    for (const UserGroupPermission& key : data.permissions) {
        const int64_t seq = permissions.Insert(key);
        Require(seq != 0, permissions, key.Key);
        keySeqs.emplace_back(key.Key, seq);
    }

    CUserGroupsHandler groups(database);
    CUserGroupsUGPsHandler links(database);
    std::vector<std::pair<std::string, int64_t>> groupSeqs;
    for (const ReferenceGroup& group : data.groups) {
        const int64_t groupSeq = groups.Insert(group.group);
        Require(groupSeq != 0, groups, group.group.Name);
        groupSeqs.emplace_back(group.group.Name, groupSeq);
        // Going through the stored permissions rather than the group's own list means that a key
        // named twice in the list still gives one link.
        for (const auto& [key, keySeq] : keySeqs) {
            if (group.allKeys ||
                std::find(group.keys.begin(), group.keys.end(), key) != group.keys.end()) {
                Require(links.Insert({0, groupSeq, keySeq}) != 0, links, key);
            }
        }
    }

    CUserHandler users(database);
    for (const ReferenceUser& reference : data.users) {
        User user = reference.user;
        // Throws when the user names a group that was not stored above.
        user.UserGroups_Seq = SeqOf(groupSeqs, reference.group);
        // Every reference user gets the one password the caller gave, and only its hash goes into
        // the row.
        const std::string stored = security::HashPassword(adminPassword);
        stored.copy(user.Password, sizeof(user.Password) - 1);
        Require(users.Insert(user) != 0, users, user.Name);
    }
}

// Gathers all problems into one exception, so a broken reference can be corrected in one go
// instead of one error per run.
ReferenceData LoadCheckedReference(const fs::path& folder) {
    ReferenceData data = LoadReferenceData(folder);
    const auto problems = CheckReferenceData(data);
    if (!problems.empty()) {
        std::string text = "the reference data breaks its invariants:";
        for (const std::string& problem : problems) {
            text += "\n  " + problem;
        }
        throw GenerationError(text);
    }
    return data;
}

}  // namespace

std::vector<std::string> ReadTableList(const fs::path& listFile) {
    std::vector<std::string> tables;
    for (const TsvRow& row : ReadTsvFile(listFile)) {
        // Ensures that fields[0] exists and refuses lines with more than the table name.
        RequireFieldCount(listFile, row, 1);
        tables.push_back(row.fields[0]);
    }
    return tables;
}

namespace {

void WriteClientDatabase(const ReferenceData& data, const fs::path& schemaFolder,
                         const fs::path& output, std::string_view adminPassword) {
    if (adminPassword.empty()) {
        throw GenerationError("the password of the first user must not be empty");
    }
    // Opened only after the password check, so a refused call creates no partial file.
    NewDatabase database(output);
    CreateTables(database, schemaFolder, schemaFolder / "client_database.list");
    StoreReferenceRows(database.Handle(), data, adminPassword);
    // Must stay the last step: leaving the function earlier discards everything written.
    database.Commit();
}

void WriteExchangeTemplate(const ReferenceData& data, const fs::path& schemaFolder,
                           const fs::path& output) {
    NewDatabase database(output);
    CreateTables(database, schemaFolder, schemaFolder / "exchange_file.list");
    // Only the versions are stored here; the other tables of the exchange list stay empty.
    CMetaDataHandler metadata(database.Handle());
    for (const std::string& version : data.versions) {
        MetaData row{};
        version.copy(row.Version, sizeof(row.Version) - 1);
        Require(metadata.Insert(row) != 0, metadata, "MetaData");
    }
    database.Commit();
}

}  // namespace

void GenerateClientDatabase(const GeneratorSources& sources, const fs::path& output,
                            std::string_view adminPassword) {
    // Checked before the reference is read, so an empty password fails at once and with its own
    // message.
    if (adminPassword.empty()) {
        throw GenerationError("the password of the first user must not be empty");
    }
    WriteClientDatabase(LoadCheckedReference(sources.referenceFolder), sources.schemaFolder, output,
                        adminPassword);
}

void GenerateExchangeTemplate(const GeneratorSources& sources, const fs::path& output) {
    WriteExchangeTemplate(LoadCheckedReference(sources.referenceFolder), sources.schemaFolder,
                          output);
}

// Both files come from the same checked data, but each is committed on its own: if the exchange
// template fails, the new client database is already in place.
void GenerateDatabaseFiles(const GeneratorSources& sources, const fs::path& database,
                           const fs::path& exchange, std::string_view adminPassword) {
    if (adminPassword.empty()) {
        throw GenerationError("the password of the first user must not be empty");
    }
    const ReferenceData data = LoadCheckedReference(sources.referenceFolder);
    WriteClientDatabase(data, sources.schemaFolder, database, adminPassword);
    WriteExchangeTemplate(data, sources.schemaFolder, exchange);
}

std::string MakeRandomPassword(size_t length) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every
    // character is equally likely.
    constexpr unsigned kLimit = 256 / kAlphabet.size() * kAlphabet.size();
    std::string password;
    while (password.size() < length) {
        unsigned char byte = 0;
        const ssize_t got = getrandom(&byte, 1, 0);
        // A signal interrupted the call before it gave a byte, so it is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != 1) {
            throw GenerationError("the system's random source failed");
        }
        if (byte < kLimit) {
            password.push_back(kAlphabet[byte % kAlphabet.size()]);
        }
    }
    return password;
}

}  // namespace corvane::database
