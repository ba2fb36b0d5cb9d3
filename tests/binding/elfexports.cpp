/*
 * Lists a shared object's exports by parsing the file itself, without loading the module.
 * ExportedNames goes from the ELF header to the section headers, then to each dynamic symbol table
 * and the string table linked to it. ElfBytesAt checks ranges against the file and ElfValueAt
 * checks them against the bytes read; both throw on a short file.
 */
#include "tests/binding/elfexports.h"

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace corvane::binding::test {

namespace {

// Copies with memcpy because the offset need not be aligned for T, which must be trivially
// copyable.
template <class T>
T ElfValueAt(const std::vector<char>& bytes, std::size_t offset) {
    if (offset + sizeof(T) > bytes.size()) {
        throw std::runtime_error("truncated ELF file");
    }
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// `size` bytes from `offset` of the file. Only the headers and the dynamic symbol and string
// tables are read: a module of a sanitizer build runs to tens of megabytes.
std::vector<char> ElfBytesAt(std::ifstream& in, uint64_t fileSize, uint64_t offset, uint64_t size) {
    // The offset is tested first so that the subtraction cannot wrap; adding offset and size could
    // overflow with damaged headers.
    if (offset > fileSize || size > fileSize - offset) {
        throw std::runtime_error("truncated ELF file");
    }
    std::vector<char> bytes(size);
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        throw std::runtime_error("truncated ELF file");
    }
    return bytes;
}

}  // namespace

std::set<std::string> ExportedNames(const std::filesystem::path& file) {
    const uint64_t fileSize = std::filesystem::file_size(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // A file shorter than the header is read as far as it goes, and ElfValueAt then reports it as
    // truncated.
    const auto header = ElfValueAt<Elf64_Ehdr>(
        ElfBytesAt(in, fileSize, 0, std::min<uint64_t>(fileSize, sizeof(Elf64_Ehdr))), 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        throw std::runtime_error("not a 64-bit ELF file: " + file.string());
    }
    const std::vector<char> sections =
        ElfBytesAt(in, fileSize, header.e_shoff, uint64_t{header.e_shnum} * header.e_shentsize);
    const auto sectionAt = [&](std::size_t index) {
        // Steps by the entry size the file states, which may differ from sizeof(Elf64_Shdr).
        return ElfValueAt<Elf64_Shdr>(sections, index * header.e_shentsize);
    };
    std::set<std::string> names;
    bool found = false;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const auto section = sectionAt(i);
        if (section.sh_type != SHT_DYNSYM) {
            continue;
        }
        found = true;
        const std::vector<char> symbols =
            ElfBytesAt(in, fileSize, section.sh_offset, section.sh_size);
        // For a dynamic symbol table, sh_link is the index of its string table's section.
        const auto stringSection = sectionAt(section.sh_link);
        const std::vector<char> strings =
            ElfBytesAt(in, fileSize, stringSection.sh_offset, stringSection.sh_size);
        for (std::size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.size();
             offset += sizeof(Elf64_Sym)) {
            const auto symbol = ElfValueAt<Elf64_Sym>(symbols, offset);
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            // Drops imports, nameless entries, local symbols and those with hidden, internal or
            // protected visibility.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0 ||
                (binding != STB_GLOBAL && binding != STB_WEAK) ||
                ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT) {
                continue;
            }
            // Keeps the length given to strnlen above zero; a name without a NUL ends with the
            // table.
            if (symbol.st_name >= strings.size()) {
                throw std::runtime_error("bad symbol name in " + file.string());
            }
            const char* name = strings.data() + symbol.st_name;
            names.insert(std::string(name, strnlen(name, strings.size() - symbol.st_name)));
        }
    }
    // Tests the flag and not the set, since a table without exports is a valid, empty result.
    if (!found) {
        throw std::runtime_error("no dynamic symbol table in " + file.string());
    }
    return names;
}

}  // namespace corvane::binding::test
