/*
 * Splits tab-separated files into rows that remember their line number, and offers the checks that
 * loaders apply to those rows. Each failure is thrown as a ReferenceDataError, with path and line
 * once a row is known.
 */
#include "database/generator/tsvfile.h"

#include <charconv>
#include <fstream>

namespace corvane::database {

void FailAt(const std::filesystem::path& path, int line, const std::string& what) {
    throw ReferenceDataError(path.string() + ":" + std::to_string(line) + ": " + what);
}

// Skipped lines still count, so the numbers match what an editor shows.
std::vector<TsvRow> ReadTsvFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ReferenceDataError(path.string() + ": cannot be read");
    }
    std::vector<TsvRow> rows;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // Binary mode leaves the carriage return of Windows line ends in place; without this it
        // would stick to the last field.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (text.empty() || text.front() == '#') {
            continue;
        }
        TsvRow row{line, {}};
        size_t start = 0;
        while (true) {
            const size_t tab = text.find('\t', start);
            // Empty fields are kept: "a", tab, tab, "b" gives three fields. After the last tab the
            // length is clamped to the end of the text.
            row.fields.push_back(text.substr(start, tab - start));
            if (tab == std::string::npos) {
                break;
            }
            start = tab + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void RequireFieldCount(const std::filesystem::path& path, const TsvRow& row, size_t count) {
    if (row.fields.size() != count) {
        FailAt(path, row.line,
               "expected " + std::to_string(count) + " fields, found " +
                   std::to_string(row.fields.size()));
    }
}

// Call RequireFieldCount first: at() throws std::out_of_range for a missing field, not a
// ReferenceDataError. Both bounds are inclusive.
int64_t ParseInteger(const std::filesystem::path& path, const TsvRow& row, size_t field,
                     int64_t minimum, int64_t maximum) {
    const std::string& text = row.fields.at(field);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12x", " 12" and "+12" fail, as does a number too large
    // for int64_t.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        FailAt(path, row.line, "\"" + text + "\" is not a whole number");
    }
    if (value < minimum || value > maximum) {
        FailAt(path, row.line,
               std::to_string(value) + " lies outside " + std::to_string(minimum) + " to " +
                   std::to_string(maximum));
    }
    return value;
}

}  // namespace corvane::database
