#include "tests/binding/elfexports.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace corvane::binding::test {

namespace {

template <class T>
T ReadAt(const std::vector<char>& bytes, std::size_t offset) {
    if (offset + sizeof(T) > bytes.size()) {
        throw std::runtime_error("truncated ELF file");
    }
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

}  // namespace

std::set<std::string> ExportedNames(const std::filesystem::path& file) {
    // One read of the whole file: a module of a debug build runs to many megabytes.
    std::vector<char> bytes(std::filesystem::file_size(file));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("cannot read " + file.string());
    }
    const auto header = ReadAt<Elf64_Ehdr>(bytes, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        throw std::runtime_error("not a 64-bit ELF file: " + file.string());
    }
    std::set<std::string> names;
    bool found = false;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const auto section = ReadAt<Elf64_Shdr>(bytes, header.e_shoff + i * header.e_shentsize);
        if (section.sh_type != SHT_DYNSYM) {
            continue;
        }
        found = true;
        const auto strings =
            ReadAt<Elf64_Shdr>(bytes, header.e_shoff + section.sh_link * header.e_shentsize);
        for (std::size_t offset = section.sh_offset;
             offset + sizeof(Elf64_Sym) <= section.sh_offset + section.sh_size;
             offset += sizeof(Elf64_Sym)) {
            const auto symbol = ReadAt<Elf64_Sym>(bytes, offset);
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0 ||
                (binding != STB_GLOBAL && binding != STB_WEAK) ||
                ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT) {
                continue;
            }
            const std::size_t at = strings.sh_offset + symbol.st_name;
            if (at >= bytes.size()) {
                throw std::runtime_error("bad symbol name in " + file.string());
            }
            names.insert(
                std::string(bytes.data() + at, strnlen(bytes.data() + at, bytes.size() - at)));
        }
    }
    if (!found) {
        throw std::runtime_error("no dynamic symbol table in " + file.string());
    }
    return names;
}

}  // namespace corvane::binding::test
