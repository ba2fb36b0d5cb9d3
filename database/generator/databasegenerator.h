// Builds the shipped client database and the empty exchange template from the schema and
// reference sources. Only this generator (and the tests) run DDL.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::database {

struct GeneratorSources {
    std::filesystem::path schemaFolder;     // <Table>.sql files and the two table lists
    std::filesystem::path referenceFolder;  // the reference rows
};

// The tables of a list file (client_database.list or exchange_file.list) in creation order.
std::vector<std::string> ReadTableList(const std::filesystem::path& listFile);

// Writes a fresh client database at `output` (replacing one that is there): the schema of every
// table, the reference rows, and the users of the reference with `adminPassword`, stored hashed.
// The file appears only once it is complete. Throws on a broken source, an invariant the
// reference data breaks, an empty password or a database failure.
void GenerateClientDatabase(const GeneratorSources& sources, const std::filesystem::path& output,
                            std::string_view adminPassword);

// Writes the empty exchange template at `output`: the client tables, empty but for MetaData.
void GenerateExchangeTemplate(const GeneratorSources& sources, const std::filesystem::path& output);

// Both of the above from one reading and check of the reference data, as the build makes them.
void GenerateDatabaseFiles(const GeneratorSources& sources, const std::filesystem::path& database,
                           const std::filesystem::path& exchange, std::string_view adminPassword);

// A password of `length` letters and digits from the system's random source, without look-alike
// characters.
std::string MakeRandomPassword(size_t length);

}  // namespace corvane::database
