// The converter's one operation behind its export: opens the client database, walks the chain
// and turns every failure into a result code (abi/converter.h), so nothing is thrown.
#pragma once

#include <cstdint>
#include <filesystem>

#include "abi/converter.h"

namespace corvane::converter {

// "Corvane2.db" in the folder of the running program; empty when that folder cannot be found.
std::filesystem::path DefaultDatabasePath();

// The database a call uses: the host's path when it gives one, else the default.
std::filesystem::path DatabasePathFor(const ConverterHost* host);

int32_t UpgradeDowngradeImage(float fromVersion, float toVersion, const uint8_t* source,
                              uint8_t* destination, const char* panelName,
                              const ConverterHost* host) noexcept;

}  // namespace corvane::converter
