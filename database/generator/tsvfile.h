// The reference data files: one row a line, fields separated by tabs; blank lines and lines that
// begin with '#' are skipped.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::database {

// A fault in a reference or layout file, naming the file and line.
class ReferenceDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

// Throws ReferenceDataError when the file cannot be read.
std::vector<TsvRow> ReadTsvFile(const std::filesystem::path& path);

// Throws ReferenceDataError unless `row` has exactly `count` fields.
void RequireFieldCount(const std::filesystem::path& path, const TsvRow& row, size_t count);

// A whole decimal number in [minimum, maximum]; throws ReferenceDataError naming the place.
int64_t ParseInteger(const std::filesystem::path& path, const TsvRow& row, size_t field,
                     int64_t minimum, int64_t maximum);

[[noreturn]] void FailAt(const std::filesystem::path& path, int line, const std::string& what);

}  // namespace corvane::database
