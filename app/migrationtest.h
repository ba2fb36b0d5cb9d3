// The hidden database-migration tests of the Debug menu: they bind the migration module through
// the module loader and hand it a source and a destination database.
#pragma once

#include <stdexcept>

namespace corvane::app {

inline constexpr char kMigratorModule[] = "Migrator";
inline constexpr char kMigratorLoadFailure[] =
    "Failed to load ..\\Installer\\Migration\\Migrator.DLL";

enum class MigrationSource { kS3db, kDb };

// Loads the module (it stays loaded), looks up MDB and calls it with the test's paths; a module
// without MDB ends silently. Throws std::runtime_error(kMigratorLoadFailure) when it cannot be
// loaded.
void RunMigrationTest(MigrationSource source);

}  // namespace corvane::app
