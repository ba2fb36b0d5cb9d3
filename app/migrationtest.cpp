/*
 * Runs the migration module's MDB function once on fixed test paths and keeps the module loaded
 * afterwards.
 */
#include "app/migrationtest.h"

#include <memory>
#include <vector>

#include "common/platform/moduleloader.h"

namespace corvane::app {
namespace {

using MdbFunction = void (*)(const char* source, const char* destination);

constexpr char kS3dbSource[] = "C:\\Work\\velmar\\Migration_Test\\Source.s3db";
constexpr char kDbSource[] = "C:\\Work\\velmar\\Migration_Test\\Source.db";
constexpr char kDestination[] = "C:\\Work\\velmar\\Migration_Test\\NewMig.db";

}  // namespace

void RunMigrationTest(MigrationSource source) {
    std::unique_ptr<platform::LoadedModule> module;
    try {
        module = platform::LoadedModule::Load(kMigratorModule, platform::ModuleKind::Gui);
    } catch (const platform::ModuleError&) {
        // Callers get one error type with a fixed text; the loader's own error goes no further.
        throw std::runtime_error(kMigratorLoadFailure);
    }
    const auto mdb = module->Function<MdbFunction>("MDB");
    if (mdb != nullptr) {
        mdb(source == MigrationSource::kS3db ? kS3dbSource : kDbSource, kDestination);
    }
    // Kept loaded for the life of the process.
    static std::vector<std::unique_ptr<platform::LoadedModule>> kept;
    // Without this move the local pointer would release the module on return. A module without MDB
    // is kept too.
    kept.push_back(std::move(module));
}

}  // namespace corvane::app
