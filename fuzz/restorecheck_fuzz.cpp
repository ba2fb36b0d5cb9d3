// A file offered for a restore: any bytes are accepted or refused with a reason, without a crash,
// a hang or a write; nothing stored in the file runs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/databasefiles.h"
#include "fuzz/generateddatabase.h"

namespace {

struct LiveDatabase {
    std::vector<corvane::app::SchemaObject> schema;
    std::optional<QString> version;
};

// The schema and version a live database of this build has.
const LiveDatabase& Live() {
    static const LiveDatabase live = [] {
        sqlite3* connection = corvane::fuzz::GeneratedDatabase();
        return LiveDatabase{corvane::app::ReadSchema(connection),
                            corvane::app::DatabaseVersion(connection)};
    }();
    return live;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const LiveDatabase& live = Live();
    corvane::app::CheckRestoreCandidate(corvane::fuzz::WriteScratchFile("restore.db", data, size),
                                        live.schema, live.version);
    return 0;
}
