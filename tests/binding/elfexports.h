// The names a shared object exports: the defined, default-visibility global symbols of its
// dynamic symbol table, read from the file.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace corvane::binding::test {

// Throws std::runtime_error when the file is not a 64-bit ELF object with a dynamic symbol table.
std::set<std::string> ExportedNames(const std::filesystem::path& file);

}  // namespace corvane::binding::test
