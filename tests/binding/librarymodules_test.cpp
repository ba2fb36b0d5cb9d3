// Every library module (the protocol libraries, the transport module, the converter) against the
// table of library modules it was built from: exactly the exports the table gives it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/binding/elfexports.h"
#include "tests/binding/modulefolder.h"

namespace corvane::binding::test {
namespace {

struct LibraryModuleRow {
    std::string module;
    std::vector<std::string> exports;
};

const std::vector<LibraryModuleRow> kLibraryModules = {
#include CORVANE_LIBRARY_MODULES_TABLE
};

TEST(LibraryModules, EachExportsExactlyWhatTheTableGivesIt) {
    ASSERT_FALSE(kLibraryModules.empty());
    for (const LibraryModuleRow& row : kLibraryModules) {
        const std::set<std::string> expected(row.exports.begin(), row.exports.end());
        EXPECT_EQ(ExportedNames(BinDir() / (row.module + ".so")), expected) << row.module;
    }
}

}  // namespace
}  // namespace corvane::binding::test
