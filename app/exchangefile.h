// The client exchange file ("Client Storage File"): an SQLite file holding the client tables of
// chosen accounts. A file chosen for reading comes from anywhere, so it is opened read-only with
// nothing of it trusted and its tables are checked before a row is read; a file for writing is a
// fresh copy of the shipped empty template that replaces the target only once it is complete.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "abi/records.h"

namespace corvane::app {

inline constexpr char kExchangeFileFilter[] = "Client Storage File (*.csf)";
inline constexpr char kExchangeFileSuffix[] = "csf";

// Why a file cannot serve as an exchange file, in a sentence for the user.
class ExchangeFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One table of the exchange file and the columns the program reads from it. Tables read by
// position must hold exactly these columns in this order; the others need them in any order.
struct ExchangeTable {
    const char* name;
    std::vector<const char*> columns;
    bool readByPosition;
};
const std::vector<ExchangeTable>& ExchangeTables();

// The most tables and indexes an exchange file may hold; a genuine one holds about twenty.
inline constexpr int64_t kMaxExchangeSchemaObjects = 500;

// Why the open file's schema is not an exchange file's (a table or column missing or out of
// order, a view, trigger or virtual table present, more entries than
// kMaxExchangeSchemaObjects); empty when it is one. Bounded in time whatever the file holds.
// Throws ExchangeFileError when the schema cannot be read.
QString ExchangeSchemaProblem(sqlite3* connection);

// A connection to an exchange file, closed with it.
class ExchangeFile {
public:
    // Opens an existing file read-only: no trigger, view or stored function of it can run, and
    // it must pass the engine's quick check and the schema check. Throws ExchangeFileError.
    static ExchangeFile OpenForReading(const std::filesystem::path& path);

    ExchangeFile(ExchangeFile&& other) noexcept;
    ExchangeFile& operator=(ExchangeFile&& other) noexcept;
    ExchangeFile(const ExchangeFile&) = delete;
    ExchangeFile& operator=(const ExchangeFile&) = delete;
    ~ExchangeFile();

    sqlite3* Handle() const { return handle_; }
    // The file holds its protected account texts scrambled (its MetaData holds a row).
    bool HoldsScrambledTexts() const { return scrambled_; }

private:
    ExchangeFile(sqlite3* handle, bool scrambled) : handle_(handle), scrambled_(scrambled) {}

    sqlite3* handle_ = nullptr;
    bool scrambled_ = false;
};

// The file's accounts ordered by Code, with their five protected texts in clear (IsScrambled
// clear) whatever form the file keeps them in. Every text is cut to its record field.
std::vector<Account> ReadExchangeAccounts(const ExchangeFile& file);

// A new exchange file for the export: a byte copy of `templateFile` beside `target`, checked to be
// an empty exchange file and opened for writing. Commit puts it in place of `target`; without a
// commit (or when it fails) nothing is left behind, the copy's journal included, and `target` is
// untouched.
class ExchangeFileWriter {
public:
    // Throws ExchangeFileError when the template is missing or not an empty exchange file, or the
    // copy cannot be made or opened.
    ExchangeFileWriter(const std::filesystem::path& templateFile,
                       const std::filesystem::path& target);
    ~ExchangeFileWriter();
    ExchangeFileWriter(const ExchangeFileWriter&) = delete;
    ExchangeFileWriter& operator=(const ExchangeFileWriter&) = delete;

    sqlite3* Handle() const { return handle_; }
    // Closes the file and renames it over the target. Throws ExchangeFileError.
    void Commit();

private:
    void Close();
    std::filesystem::path PartialJournal() const;

    std::filesystem::path partial_;
    std::filesystem::path target_;
    sqlite3* handle_ = nullptr;
    bool committed_ = false;
};

}  // namespace corvane::app
